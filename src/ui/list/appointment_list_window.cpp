/*
 * Keeps a list of appointment lines in step with a selection and runs the list's commands on the
 * marked lines. Commands change the book, not the list: they store copies, and the list changes
 * when the book's notifications arrive. Additions wait in m_pending until flush() puts them in,
 * either from a posted call or because a method is about to read the list; removals are carried
 * out at once. The selection, the list's lines and m_widths run parallel, index for index, so
 * whatever changes one has to change the other two at the same place.
 */
#include "ui/list/appointment_list_window.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "appointments/list_line.h"
#include "appointments/store_appointment.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "ui/calendar/date_dialog.h"
#include "ui/followup/planning_commands.h"
#include "ui/followup/preview_dialog.h"
#include "util/messages.h"

namespace ui {
namespace {

namespace ap = appointments;
namespace r = resources;
using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kListWindowControls = {
    ControlSpec{kListHeaderId, ControlKind::Painted, "", 0, 0},
    ControlSpec{kListBoxId, ControlKind::LineList, "", 1, 0},
};

// Additions up to this many go in one by one, as they come; more are sorted in
// at once.
constexpr std::size_t kBatchThreshold = 32;
constexpr int kOpeningCaption = 1804;  // "Liste öffnen"

}  // namespace

const platform::FormTemplate& listWindowForm() {
    static const platform::FormTemplate form{"KDTERMWIN", "", kListWindowHelp, kListWindowControls};
    return form;
}

// The header is given shownCurrent(), not currentAppointment(), so that painting it does not put
// collected additions in.
AppointmentListWindow::AppointmentListWindow(ListWindowContext& context, std::string title,
                                             ap::AppointmentSelection selection)
    : HelpWindow(context.help),
      m_context(context),
      m_title(std::move(title)),
      m_selection(std::move(selection)),
      m_header(context.book.calendar, [this] { return shownCurrent(); }) {
    m_list.setOwner(this);
    reloadLines();
}

AppointmentListWindow::~AppointmentListWindow() {
    *m_alive = false;
    // The members are destroyed after this body, so the list must not be able to call back into a
    // window that is already going away.
    m_list.setOwner(nullptr);
}

// --- lines -------------------------------------------------------------------

void AppointmentListWindow::reloadLines() {
    // Makes every line anew from the selection, when the window is created and after a step to
    // another period. measureAll() comes last because it reads the lines back from the list.
    std::vector<std::string> lines;
    lines.reserve(m_selection.size());
    for (const auto& a : m_selection.items()) {
        lines.push_back(
            ap::listLine(a, m_selection.listKind, m_context.departments, m_context.book.areas));
    }
    m_list.setTabStops(ap::listTabStops(m_selection.listKind));
    m_list.setLines(std::move(lines));
    measureAll();
}

void AppointmentListWindow::measureAll() {
    // Gives m_widths one entry per line again. The single widths are kept so that removing a line
    // need not measure the others.
    m_widths.resize(m_list.lines().size());
    int widest = 0;
    for (std::size_t i = 0; i < m_widths.size(); ++i) {
        m_widths[i] = m_list.lineWidth(m_list.lines()[i]);
        widest = std::max(widest, m_widths[i]);
    }
    m_widestLine = widest;
    m_list.setExtent(m_widestLine);
}

void AppointmentListWindow::widenTo(int width) {
    // Only ever grows the extent; appointmentRemoved() and the full measurements are what make it
    // smaller.
    if (width > m_widestLine) {
        m_widestLine = width;
        m_list.setExtent(width);
    }
}

// The selection decides the place, and the line and its width go in at that same index. Each call
// marks its own line alone, so after several calls the last one put in is marked.
void AppointmentListWindow::insertOne(const ap::Appointment& a) {
    const std::size_t at = m_selection.insert(a);
    std::string line =
        ap::listLine(a, m_selection.listKind, m_context.departments, m_context.book.areas);
    const int width = m_list.lineWidth(line);
    m_list.insertLine(static_cast<int>(at), std::move(line));
    m_widths.insert(m_widths.begin() + static_cast<std::ptrdiff_t>(at), width);
    widenTo(width);
    m_list.selectOnly(static_cast<int>(at));
}

void AppointmentListWindow::flush() {
    if (m_pending.empty()) {
        return;
    }
    std::vector<ap::Appointment> pending;
    // Emptied before anything is put in: a call of flush() that comes back here while the list is
    // changing finds nothing to do and cannot insert the same additions twice.
    pending.swap(m_pending);
    try {
        // 32 additions still go in singly; with 33 the selection takes them all at once and the
        // lines are merged in a single pass.
        if (pending.size() <= kBatchThreshold) {
            for (const auto& a : pending) {
                insertOne(a);
            }
        } else {
            // As if each had gone in by itself: every one put at its place, the
            // last one marked.
            const std::int32_t lastRecord = pending.back().recordNumber;
            std::vector<std::int32_t> added;
            added.reserve(pending.size());
            for (const auto& a : pending) {
                added.push_back(a.recordNumber);
            }
            // mergeLines() looks record numbers up with a binary search, which needs them sorted.
            std::sort(added.begin(), added.end());
            // The old order has to be noted before insertAll(), because afterwards old and new
            // appointments stand mixed in the selection.
            std::vector<std::int32_t> before;
            before.reserve(m_selection.size());
            for (const auto& a : m_selection.items()) {
                before.push_back(a.recordNumber);
            }
            m_selection.insertAll(std::move(pending));
            mergeLines(before, added);
            // The row of the last addition is known only now, after all have found their places,
            // so it is looked up by record number.
            m_list.selectOnly(static_cast<int>(m_selection.indexOfRecord(lastRecord)));
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_context.services);
    }
    repaintHeader();
}

// Walks the new selection with `next` pointing at the first old line not yet used. With before {7,
// 3}, added {5} and the selection now 7, 5, 3: 7 equals before[0] and takes its old line, 5
// differs from before[1] and is made new, 3 equals before[1] and takes its old line.
void AppointmentListWindow::mergeLines(const std::vector<std::int32_t>& before,
                                       const std::vector<std::int32_t>& added) {
    // The lines there were keep their order among the new ones; only the new
    // ones are made and measured, so a burst into a long list costs little more
    // than the moves. A record among both (never sent by the book) is made anew
    // with everything else.
    std::vector<std::string> old = m_list.releaseLines();
    std::vector<int> oldWidths;
    oldWidths.swap(m_widths);
    std::vector<std::string> lines;
    std::vector<int> widths;
    lines.reserve(m_selection.size());
    widths.reserve(m_selection.size());
    int widest = 0;
    std::size_t next = 0;
    for (const auto& a : m_selection.items()) {
        // An old line is reused only if its record is not among the added ones. The two size
        // checks keep `next` inside the released lines and widths.
        if (next < before.size() && a.recordNumber == before[next] &&
            !std::binary_search(added.begin(), added.end(), a.recordNumber) && next < old.size() &&
            next < oldWidths.size()) {
            lines.push_back(std::move(old[next]));
            widths.push_back(oldWidths[next]);
            ++next;
            widest = std::max(widest, widths.back());
            continue;
        }
        // The record was there before but is made anew, so its old line is passed over; otherwise
        // `next` would stay on it and no later old line would match.
        if (next < before.size() && a.recordNumber == before[next]) {
            ++next;
        }
        lines.push_back(
            ap::listLine(a, m_selection.listKind, m_context.departments, m_context.book.areas));
        widths.push_back(m_list.lineWidth(lines.back()));
        widest = std::max(widest, widths.back());
    }
    m_list.setLines(std::move(lines));
    m_widths = std::move(widths);
    m_widestLine = widest;
    m_list.setExtent(widest);
}

void AppointmentListWindow::postFlush() {
    // One posted call serves a whole burst: further additions only join m_pending while it is
    // outstanding.
    if (m_flushPosted) {
        return;
    }
    m_flushPosted = true;
    // The window may be gone when the posted call runs. It holds the only shared pointer, so the
    // weak one has expired by then and `this` is not touched.
    std::weak_ptr<bool> alive = m_alive;
    m_context.services.post([this, alive] {
        if (alive.expired()) {
            return;
        }
        // Cleared before flush(), so that an addition arriving from then on posts a new call.
        m_flushPosted = false;
        flush();
    });
}

// --- what others read -----------------------------------------------------------

const ap::AppointmentSelection& AppointmentListWindow::selection() {
    // The reading methods put the collected additions in first. What they return by reference is
    // the window's own data and changes with the next insertion or removal.
    flush();
    return m_selection;
}

platform::LineList& AppointmentListWindow::list() {
    flush();
    return m_list;
}

const std::vector<std::string>& AppointmentListWindow::lineTexts() {
    flush();
    return m_list.lines();
}

// The pointer leads into m_selection and holds only until the selection changes; copy the
// appointment before storing anything.
const ap::Appointment* AppointmentListWindow::currentAppointment() {
    flush();
    const int row = m_list.current();
    // A negative row means there is no current line; the upper check keeps the index inside the
    // selection.
    if (row < 0 || static_cast<std::size_t>(row) >= m_selection.size()) {
        return nullptr;
    }
    return &m_selection[static_cast<std::size_t>(row)];
}

const ap::Appointment* AppointmentListWindow::shownCurrent() const {
    // What the list shows now: additions not yet put in are not in sight either,
    // and putting them in at every paint would slow a long run down.
    const int row = m_list.current();
    if (row < 0 || static_cast<std::size_t>(row) >= m_selection.size()) {
        return nullptr;
    }
    return &m_selection[static_cast<std::size_t>(row)];
}

// Does not flush by itself, being const. Callers flush first, since putting additions in
// afterwards would shift the rows returned here.
std::vector<int> AppointmentListWindow::markedRowsOrCurrent() const {
    std::vector<int> rows = m_list.markedRows();
    if (rows.empty() && m_list.current() >= 0) {
        rows.push_back(m_list.current());
    }
    return rows;
}

// Returns copies, so a command can store them one after the other while the notifications take
// lines out of the list and add others.
std::vector<ap::Appointment> AppointmentListWindow::markedAppointments() {
    flush();
    std::vector<ap::Appointment> marked;
    for (const int row : markedRowsOrCurrent()) {
        marked.push_back(m_selection[static_cast<std::size_t>(row)]);
    }
    return marked;
}

std::vector<std::string> AppointmentListWindow::markedLineTexts() {
    flush();
    std::vector<std::string> lines;
    for (const int row : markedRowsOrCurrent()) {
        lines.push_back(m_list.lines()[static_cast<std::size_t>(row)]);
    }
    return lines;
}

// --- the window -------------------------------------------------------------------

void AppointmentListWindow::init(platform::Controls& controls) {
    // Set from here until closing(); the methods that use it test for null because the list can
    // change outside that time.
    m_controls = &controls;
    // The lines were measured before a view could do it.
    measureAll();
    controls.setFocus(kListBoxId);
}

void AppointmentListWindow::closing(platform::Controls&) {
    // With the focus still here the list's menu commands are enabled, and they must not stay so
    // for a window that is closing. Without the focus, lineListFocus() has already dealt with
    // them.
    if (m_list.hasFocus()) {
        enableGroups(false);
    }
    m_controls = nullptr;
}

void AppointmentListWindow::activated(bool active) {
    if (active && m_controls != nullptr) {
        m_controls->setFocus(kListBoxId);
    }
}

platform::PaintedControl* AppointmentListWindow::paintedControl(int id) {
    return id == kListHeaderId ? &m_header : nullptr;
}

platform::LineList* AppointmentListWindow::lineList(int id) {
    return id == kListBoxId ? &m_list : nullptr;
}

bool AppointmentListWindow::key(platform::Controls&, platform::Key key,
                                platform::Modifiers modifiers) {
    return helpKey(key, modifiers);
}

void AppointmentListWindow::repaintHeader() {
    if (m_controls != nullptr) {
        m_controls->repaint(kListHeaderId);
    }
}

// Stepping needs a period, so its commands stay disabled for a list over all dates. stepPeriod()
// keeps the period kind, so they need no new decision after a step.
void AppointmentListWindow::enableGroups(bool enable) {
    m_context.frameMenu.enableCommands(platform::CommandGroup::List, enable);
    m_context.frameMenu.enableCommands(
        platform::CommandGroup::ListPeriod,
        enable && ap::listPeriodKind(m_selection) != ap::PeriodKind::All);
}

// --- events of the list -------------------------------------------------------------

void AppointmentListWindow::lineSelectionChanged(platform::LineList&) {
    repaintHeader();
}

void AppointmentListWindow::lineDoubleClicked(platform::LineList&) {
    editCurrent();
}

bool AppointmentListWindow::lineListKey(platform::LineList&, platform::Key key,
                                        platform::Modifiers modifiers) {
    using platform::Key;
    // Shift is not tested here, so Shift+Enter edits too. With Tab it chooses the direction: Tab
    // steps forward, Shift+Tab back. With Ctrl or Alt both keys go on to helpKey().
    if (key == Key::Enter && !modifiers.control && !modifiers.alt) {
        editCurrent();
        return true;
    }
    if (key == Key::Tab && !modifiers.control && !modifiers.alt) {
        stepPeriod(!modifiers.shift);
        return true;
    }
    return helpKey(key, modifiers);
}

void AppointmentListWindow::lineListFocus(platform::LineList&, bool focused) {
    enableGroups(focused);
}

// True means the command was dealt with here, even if it found nothing to work on and beeped
// itself; false leaves the beep to the frame, so the user hears only one.
bool AppointmentListWindow::menuCommand(int id) {
    switch (id) {
        case r::kCmdEditAppointment:
            editCurrent();
            return true;
        case r::kCmdChangeDate:
            changeDateOfMarked();
            return true;
        case r::kCmdPlanList:
            planMarked();
            return true;
        case r::kCmdPlanPreview:
            previewCurrent();
            return true;
        case r::kCmdPreviousPeriod:
            stepPeriod(false);
            return true;
        case r::kCmdNextPeriod:
            stepPeriod(true);
            return true;
        case r::kCmdDelete:
            deleteMarked();
            return true;
        case r::kCmdCopy:
            return copyMarked(false);
        case r::kCmdCut:
            return copyMarked(true);
        case r::kCmdPrintList:
            return runListHook(m_context.hooks.printList);
        case r::kCmdExportIcal:
            return runListHook(m_context.hooks.exportList);
        default:
            return false;  // the frame beeps
    }
}

bool AppointmentListWindow::copyMarked(bool cut) {
    // Nothing marked gives false without a beep here. Once the hook has been called the result is
    // true, whatever the hook returned.
    if (!m_context.hooks.copyToClipboard || markedAppointments().empty()) {
        return false;
    }
    // Cut deletes only what the clipboard took.
    if (m_context.hooks.copyToClipboard(*this) && cut) {
        deleteMarked();
    }
    return true;
}

bool AppointmentListWindow::runListHook(const std::function<void(AppointmentListWindow&)>& hook) {
    if (!hook) {
        return false;
    }
    hook(*this);
    return true;
}

// --- the commands -----------------------------------------------------------------

void AppointmentListWindow::editCurrent() {
    const ap::Appointment* current = currentAppointment();
    if (current == nullptr || !m_context.hooks.editAppointment) {
        m_context.services.beep();
        return;
    }
    // Edited as a copy: the hook may change it freely, and storing it can alter the selection that
    // `current` points into. If the hook returns false, nothing is stored.
    ap::Appointment copy = *current;
    if (m_context.hooks.editAppointment(copy)) {
        ap::storeAppointment(m_context.book, copy);
    }
}

void AppointmentListWindow::changeDateOfMarked() {
    std::vector<ap::Appointment> marked = markedAppointments();
    if (marked.empty()) {
        m_context.services.beep();
        return;
    }
    const calendar::DayNumber date = askDate(m_context.services, m_context.book.calendar,
                                             m_context.notices, platform::ansi("Datum eingeben:"));
    // A date of 0 means that none was given; no appointment has been touched yet.
    if (date == 0) {
        return;
    }
    for (ap::Appointment& copy : marked) {
        copy.date = date;
        // The copies are to be stored under the new date, so a deletion request must not go along
        // with them.
        copy.deleteRequested = false;
        if (!ap::storeAppointment(m_context.book, copy)) {
            break;  // what was stored stays stored
        }
    }
}

bool AppointmentListWindow::deleteMarked() {
    std::vector<ap::Appointment> marked = markedAppointments();
    if (marked.empty()) {
        m_context.services.beep();
        return false;
    }
    // Remembered before the first deletion, because the removals move the current line.
    const int position = m_list.current() >= 0 ? m_list.current() : 0;
    bool ok = true;
    for (ap::Appointment& copy : marked) {
        copy.deleteRequested = true;
        // The first failure ends the run; appointments deleted before it stay deleted, and the
        // lines are still put in order below.
        if (!ap::storeAppointment(m_context.book, copy)) {
            ok = false;
            break;
        }
    }
    // Additions that came in meanwhile must be in the list before its count is used.
    flush();
    if (m_list.count() > 0) {
        // Keeps the mark near where it was. With five lines and the last one, row 4, deleted, four
        // are left and min(4, 3) marks row 3. An empty list gets no mark.
        m_list.selectOnly(std::min(position, m_list.count() - 1));
    }
    repaintHeader();
    return ok;
}

void AppointmentListWindow::planMarked() {
    std::vector<ap::Appointment> marked = markedAppointments();
    if (marked.empty()) {
        m_context.services.beep();
        return;
    }
    // The planning run works on the copies; what it stores reaches this list through
    // appointmentAdded(), like any other addition.
    PlanningContext planning{m_context.services, m_context.book, m_context.notices};
    planFromList(planning, marked);
}

void AppointmentListWindow::previewCurrent() {
    const ap::Appointment* current = currentAppointment();
    if (current == nullptr) {
        m_context.services.beep();
        return;
    }
    showPreview(m_context.services, m_context.book.calendar, *current);
}

void AppointmentListWindow::stepPeriod(bool forward) {
    // The collected additions were matched against the old period. Left waiting, they would be put
    // into the new period's selection.
    flush();
    const auto period =
        ap::steppedPeriod(m_context.book.calendar, m_context.services, m_selection, forward);
    if (!period) {
        return;
    }
    // Kind and number are read now because the title below still needs them after m_selection has
    // been replaced.
    const ap::ListKind kind = m_selection.listKind;
    const std::int16_t number = ap::listScopeNumber(m_selection);
    // Filled aside, so that if fillSelection() returns false the window keeps its old period,
    // lines and title. The period kind is copied over by hand, as it is not among the arguments.
    ap::AppointmentSelection next;
    next.periodKind = m_selection.periodKind;
    const auto progress = m_context.services.beginProgress(resources::loadString(kOpeningCaption));
    if (!ap::fillSelection(m_context.book.book, kind, number, period->from, period->to, next,
                           progress.get())) {
        return;
    }
    m_selection = std::move(next);
    m_title = ap::listTitle(m_context.book.calendar, m_selection.periodKind, period->from, kind,
                            number, m_context.departments, m_context.book.areas);
    // Without controls only m_title changes, and title() hands it out when asked.
    if (m_controls != nullptr) {
        m_context.windows.setTitle(*this, m_title);
    }
    reloadLines();
    repaintHeader();
}

// --- notifications --------------------------------------------------------------------

void AppointmentListWindow::appointmentAdded(const ap::Appointment& added) {
    // Every addition to the book is announced here, also those outside this list's scope; they are
    // dropped before anything is copied.
    if (!ap::matchesSelection(added, m_selection)) {
        return;
    }
    try {
        m_pending.push_back(added);
        // Cleared in the list's own copy, so that a command storing it again does not delete the
        // appointment by accident.
        m_pending.back().deleteRequested = false;
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_context.services);
        return;
    }
    // Makes sure the addition shows up even if nothing reads the list.
    postFlush();
}

void AppointmentListWindow::appointmentRemoved(const ap::Appointment& old) {
    const auto inPending =
        std::find_if(m_pending.begin(), m_pending.end(),
                     [&](const ap::Appointment& a) { return a.recordNumber == old.recordNumber; });
    // Still waiting means it has no line yet, so dropping it from m_pending is all there is to do.
    if (inPending != m_pending.end()) {
        m_pending.erase(inPending);
        return;
    }
    const std::ptrdiff_t at = m_selection.indexOfRecord(old.recordNumber);
    // The record is not in this list.
    if (at < 0) {
        return;
    }
    const int row = static_cast<int>(at);
    // Decided before the width is erased. With widths 40, 90 and 60, removing the 90 makes 60 the
    // new extent, while removing the 40 leaves 90 and saves the search.
    const bool widest = m_widths[static_cast<std::size_t>(at)] >= m_widestLine;
    // Line, width and appointment go from the same index, which keeps the three sequences
    // parallel.
    m_list.removeLine(row);
    m_widths.erase(m_widths.begin() + at);
    m_selection.removeAt(static_cast<std::size_t>(at));
    if (widest) {
        m_widestLine = m_widths.empty() ? 0 : *std::max_element(m_widths.begin(), m_widths.end());
        m_list.setExtent(m_widestLine);
    }
    repaintHeader();
}

}  // namespace ui
