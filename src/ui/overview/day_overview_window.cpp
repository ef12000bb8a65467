// KDUeberWin: the day overview window and its form.

#include "ui/overview/day_overview_window.h"

#include <algorithm>
#include <array>
#include <optional>

#include "appointments/appointment_selection.h"
#include "appointments/store_appointment.h"
#include "calendar/date.h"
#include "resources/menu_table.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "util/time_text.h"

namespace ui {

using platform::ControlKind;
using platform::ControlSpec;

namespace {

constexpr int kTimeLabelString = 73;  // "Zeit"
constexpr std::size_t kNameLength = 14;

// The header strip spans the window, the name strip lies left of the grid; no
// gaps, so that the strips line up with the grid's columns and rows.
constexpr std::array<ControlSpec, 3> kOverviewControls = {{
    ControlSpec{kIdOverviewHeader, ControlKind::Painted, "", 0, 0, 1, 2},
    ControlSpec{kIdOverviewNames, ControlKind::Painted, "", 1, 0},
    ControlSpec{kIdOverviewGrid, ControlKind::Painted, "", 1, 1, 1, 1, 0, true},
}};
constexpr platform::FormTemplate kOverviewForm{"KDUeberWin", "", kOverviewHelp, kOverviewControls};

int onGrid(int minutes) {
    return std::clamp(minutes, 0, 1440) / 5 * 5;
}

}  // namespace

const platform::FormTemplate& dayOverviewForm() {
    return kOverviewForm;
}

std::pair<int, int> overviewRange(int start, int end) {
    start = onGrid(start);
    end = onGrid(end);
    if (start == end) {
        start = 0;
        end = 1440;
    }
    if (end == 1440) {
        end = 1435;
    }
    // A start of 24:00 only comes from a value off the settings' range; the last
    // slot of the day is the latest a column can begin.
    start = std::min(start, 1435);
    return {start, end};
}

DayOverviewWindow::DayOverviewWindow(OverviewContext& context, calendar::DayNumber date)
    : HelpWindow(context.help),
      m_context(context),
      m_date(date),
      m_grid(*this, context.services, context.book.areas) {
    // The range is known before the window is laid out, so that it opens as
    // wide as the day (the appointments follow in init).
    applyRange(date);
}

DayOverviewWindow::~DayOverviewWindow() = default;

const platform::FormTemplate& DayOverviewWindow::form() const {
    return kOverviewForm;
}

std::string DayOverviewWindow::title() const {
    return calendar::dateText(m_date);
}

void DayOverviewWindow::init(platform::Controls& controls) {
    m_controls = &controls;
    showDate(m_date);
}

void DayOverviewWindow::closing(platform::Controls&) {
    // The commands are this window's only while it has them switched on.
    if (m_groupEnabled) {
        enableGroup(false);
    }
    m_controls = nullptr;
}

platform::PaintedControl* DayOverviewWindow::paintedControl(int id) {
    switch (id) {
        case kIdOverviewHeader:
            return &m_header;
        case kIdOverviewNames:
            return &m_names;
        case kIdOverviewGrid:
            return &m_grid;
        default:
            return nullptr;
    }
}

void DayOverviewWindow::command(platform::Controls&, int id, platform::ControlEvent event) {
    if (id == kIdOverviewGrid && event == platform::ControlEvent::DoubleClicked) {
        editAtCaret();
    }
}

void DayOverviewWindow::activated(bool active) {
    // The commands follow the active window; the grid has the focus while the
    // window is active, and its focus switches them as well.
    enableGroup(active);
    if (active && m_controls != nullptr) {
        m_controls->setFocus(kIdOverviewGrid);
    }
}

void DayOverviewWindow::enableGroup(bool enable) {
    m_groupEnabled = enable;
    m_context.frameMenu.enableCommands(platform::CommandGroup::Overview, enable);
}

bool DayOverviewWindow::menuCommand(int id) {
    switch (id) {
        case resources::kCmdEditAppointment:
            editAtCaret();
            return true;
        case resources::kCmdPreviousDay:
            stepDay(-1);
            return true;
        case resources::kCmdNextDay:
            stepDay(1);
            return true;
        default:
            return false;
    }
}

void DayOverviewWindow::showDate(calendar::DayNumber date) {
    m_date = date;
    m_context.windows.setTitle(*this, title());
    applyRange(date);
    // One range query on the date index; the copies live only for the marking.
    appointments::AppointmentSelection day;
    if (!m_context.book.book.queryByDate(date, date, day)) {
        // What the query collected before it failed is not shown: the grid stays
        // cleared rather than show part of the day as free.
        return;
    }
    for (const appointments::Appointment& a : day.items()) {
        m_grid.mark(a, true);
    }
}

std::pair<int, int> DayOverviewWindow::rangeOf(calendar::DayNumber date) const {
    return overviewRange(
        settings::dayStartFor(m_context.book.calendar, m_context.book.workingHours, date),
        settings::dayEndFor(m_context.book.calendar, m_context.book.workingHours, date));
}

void DayOverviewWindow::applyRange(calendar::DayNumber date) {
    const auto [start, end] = rangeOf(date);
    m_dayStart = start;
    m_dayEnd = end;
    m_grid.showDay(date, start, end);
}

void DayOverviewWindow::followRange() {
    // Date changes come at every step in a calendar window: the day is read
    // again only when they changed what it shows.
    if (rangeOf(m_date) == std::make_pair(m_dayStart, m_dayEnd)) {
        return;
    }
    showDate(m_date);
    repaintWindow();
}

void DayOverviewWindow::dateChanged(calendar::DayNumber) {
    followRange();
}

void DayOverviewWindow::calendarEdited(const calendar::Calendar& calendar) {
    if (&calendar == &m_context.book.calendar) {
        followRange();
    }
}

void DayOverviewWindow::workingHoursChanged() {
    followRange();
}

void DayOverviewWindow::stepDay(int days) {
    const calendar::DayNumber next = m_date + days;
    if (!calendar::dayNumberInRange(next)) {
        m_context.services.beep();
        return;
    }
    showDate(next);
    repaintWindow();
}

void DayOverviewWindow::repaintWindow() {
    if (m_controls != nullptr) {
        m_controls->repaint(kIdOverviewHeader);
        m_controls->repaint(kIdOverviewNames);
        m_controls->repaint(kIdOverviewGrid);
    }
}

void DayOverviewWindow::appointmentRemoved(const appointments::Appointment& old) {
    markChange(old, false);
}

void DayOverviewWindow::appointmentAdded(const appointments::Appointment& added) {
    markChange(added, true);
}

void DayOverviewWindow::markChange(const appointments::Appointment& a, bool occupied) {
    if (a.date != m_date) {
        return;
    }
    m_grid.mark(a, occupied);
    if (m_controls != nullptr) {
        m_controls->repaint(kIdOverviewGrid);
    }
}

bool DayOverviewWindow::findAt(const master_data::Area& area, int minute,
                               std::optional<appointments::Appointment>& found) {
    using appointments::IndexKind;
    appointments::AppointmentBook& book = m_context.book.book;
    if (!book.useAreaIndex()) {
        return false;
    }
    const appointments::Key built =
        appointments::areaKey(area.number, m_date, static_cast<std::int16_t>(minute), 0);
    const std::string wanted(reinterpret_cast<const char*>(built.data()), built.size());
    std::string key = wanted;
    std::int32_t recordNumber = 0;
    bool hit = false;
    // A hit whose key begins with the first `length` bytes of the wanted one.
    const auto matches = [&](std::size_t length) {
        return hit && key.size() >= length && key.compare(0, length, wanted, 0, length) == 0;
    };
    appointments::Appointment a;
    const auto readFound = [&] {
        a.recordNumber = recordNumber;
        return book.readAppointment(a);
    };
    if (!book.seekKey(IndexKind::Area, recordNumber, key, hit)) {
        return false;
    }
    // Area, date and start (the first 8 bytes) equal: an appointment starts here.
    if (matches(8)) {
        if (!readFound()) {
            return false;
        }
        found = a;
        return true;
    }
    // Otherwise only the closest earlier start of the same area and day counts.
    if (!book.previousEntry(IndexKind::Area, recordNumber, key, hit)) {
        return false;
    }
    if (matches(6)) {
        if (!readFound()) {
            return false;
        }
        if (a.date == m_date && a.area == area.number && a.start + a.duration > minute) {
            found = a;
        }
    }
    return true;
}

void DayOverviewWindow::editAtCaret() {
    const OverviewGrid::Cell cell = m_grid.caretCell();
    const int rows = static_cast<int>(m_grid.rows().size());
    if (cell.minute > m_dayEnd || cell.row < 0 || cell.row >= rows) {
        m_context.services.beep();
        return;
    }
    // The row's own copy of its area: the row stands for it even if the list has
    // changed since the window was made.
    const master_data::Area area = m_grid.rows()[static_cast<std::size_t>(cell.row)].area;
    std::optional<appointments::Appointment> found;
    if (!findAt(area, cell.minute, found)) {
        return;  // the user gave up an index or file step: abandoned silently
    }
    appointments::Appointment a;
    if (found) {
        a = *found;
    } else {
        a.department = area.department;
        a.area = area.number;
        a.date = m_date;
        a.start = static_cast<std::int16_t>(cell.minute);
        a.duration = area.normalDuration;
    }
    if (!m_context.editAppointment || !m_context.editAppointment(a)) {
        return;
    }
    // The notices of the store bring this and every other view up to date.
    appointments::storeAppointment(m_context.book, a);
}

const OverviewMetrics& DayOverviewWindow::metrics(const platform::TextMeasure& font) {
    if (!m_metrics.measured()) {
        m_metrics = measureOverview(font, m_grid.rows());
    }
    return m_metrics;
}

void DayOverviewWindow::gridScrolled(bool horizontally, bool vertically) {
    if (m_controls == nullptr) {
        return;
    }
    if (horizontally) {
        m_controls->repaint(kIdOverviewHeader);
    }
    if (vertically) {
        m_controls->repaint(kIdOverviewNames);
    }
}

void DayOverviewWindow::gridFocusChanged(bool focused) {
    enableGroup(focused);
}

bool DayOverviewWindow::gridHelpKey(platform::Key key, platform::Modifiers modifiers) {
    return helpKey(key, modifiers);
}

void DayOverviewWindow::paintHeader(platform::Canvas& canvas) {
    const OverviewMetrics& m = metrics(canvas);
    canvas.drawText(0, 0, resources::loadString(kTimeLabelString) + ":");
    const int right = canvas.bounds().right;
    int minute = m_grid.position(platform::ScrollAxis::Horizontal) * 5 + m_dayStart;
    int x = m.labelWidth;
    // To the first full hour at or after the left edge; the range is on the
    // 5-minute grid, so both loops end.
    while (minute % 60 != 0 && minute <= m_dayEnd) {
        minute += 5;
        x += m.columnWidth;
    }
    while (minute <= m_dayEnd && x - 3 * m.columnWidth < right) {
        const std::string label = util::formatTime(minute);
        canvas.drawText(x - canvas.textWidth(label) / 2, 0, label);
        minute += 60;
        x += 12 * m.columnWidth;
    }
}

void DayOverviewWindow::paintNames(platform::Canvas& canvas) {
    const OverviewMetrics& m = metrics(canvas);
    const int bottom = canvas.bounds().bottom;
    const auto& rows = m_grid.rows();
    int y = 0;
    for (std::size_t r = static_cast<std::size_t>(m_grid.position(platform::ScrollAxis::Vertical));
         r < rows.size() && y + m.lineHeight <= bottom; ++r, y += m.lineHeight) {
        const std::string& name = rows[r].area.name;
        canvas.drawText(0, y, std::string_view(name).substr(0, kNameLength));
    }
}

platform::Rect DayOverviewWindow::Strip::preferredSizeIn(const platform::TextMeasure& font) const {
    const OverviewMetrics m = measureOverview(font);
    return {0, 0, m.labelWidth, m.lineHeight + m_extraHeight};
}

std::unique_ptr<DayOverviewWindow> makeDayOverviewWindow(OverviewContext& context,
                                                         calendar::DayNumber date) {
    return std::make_unique<DayOverviewWindow>(context, date);
}

}  // namespace ui
