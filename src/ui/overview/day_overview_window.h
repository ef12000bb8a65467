// KDUeberWin: the day overview window ("Übersicht", command 131, help context 50).
//
// One day at a glance: a row per area, a column per five minutes of the day's
// working range, and in each occupied cell the symbol of the area. Above the
// grid the hour labels, left of it the area names; both follow the grid's
// scrolling. Tab and Shift+Tab (commands 133 and 132) step the day, Enter or a
// double click (command 106) edits the appointment under the caret or makes a
// new one at that time and area.
//
// The window keeps itself current from the stored changes (it is a
// BookListener, so closeViews closes it): opening and every day step read the
// day through one range query on the date index; painting reads nothing. It
// follows edits of the calendar's free days and of the working hours too (it is
// a CalendarNoticeListener): when the day's range changes, the day is read again.
//
// The working range is that of the settings for the day (dayStartFor /
// dayEndFor), put on the 5-minute grid within 0..1440 once more here, so that a
// value from elsewhere can never keep the label loop from ending; equal start
// and end show the whole day, an end of 24:00 becomes 23:55.

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "platform/context_help.h"
#include "platform/document_window.h"
#include "platform/frame_menu.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"
#include "ui/overview/overview_grid.h"

namespace ui {

inline constexpr int kOverviewHelp = 50;
inline constexpr int kIdOverviewHeader = 301;  // "Zeit:" and the hour labels (painted)
inline constexpr int kIdOverviewNames = 302;   // the area names (painted)
inline constexpr int kIdOverviewGrid = 303;    // the grid pane (painted, scrolls)

// The form of the window; its name is the old window class name.
const platform::FormTemplate& dayOverviewForm();

// The displayed range of a day from its raw working hours: on the 5-minute grid
// within 0..1440, equal start and end as 0..1440, then an end of 1440 as 1435.
[[nodiscard]] std::pair<int, int> overviewRange(int start, int end);

// Edits a copy of an appointment (EDITTERM); true when the user confirmed.
using AppointmentEditor = std::function<bool(appointments::Appointment&)>;

// What an overview window needs of the program; all of it outlives the window.
struct OverviewContext {
    platform::Services& services;
    platform::ContextHelp& help;
    platform::FrameMenu& frameMenu;   // the overview command group
    platform::WindowSystem& windows;  // the title follows the day
    appointments::BookContext book;   // book, the frame as listener, areas, calendar, hours
    AppointmentEditor editAppointment;
};

class DayOverviewWindow final : public platform::HelpWindow,
                                public appointments::BookListener,
                                public CalendarNoticeListener,
                                public platform::CommandWindow,
                                private OverviewGridOwner {
public:
    DayOverviewWindow(OverviewContext& context, calendar::DayNumber date);
    ~DayOverviewWindow() override;

    // platform::DocumentWindow
    [[nodiscard]] const platform::FormTemplate& form() const override;
    // The date as dateText shows it.
    [[nodiscard]] std::string title() const override;
    [[nodiscard]] std::string_view iconName() const override { return "0UEBERICO"; }
    void init(platform::Controls& controls) override;
    void command(platform::Controls& controls, int id, platform::ControlEvent event) override;
    void activated(bool active) override;
    void closing(platform::Controls& controls) override;
    platform::PaintedControl* paintedControl(int id) override;

    // appointments::BookListener: the day's cells follow every stored change.
    void appointmentRemoved(const appointments::Appointment& old) override;
    void appointmentAdded(const appointments::Appointment& added) override;
    void closeViews() override {}

    // CalendarNoticeListener: a change of the free days (the weekend dialog tells
    // it as a date change, the holidays as a calendar edit) or of the working
    // hours gives the day its new working range at once; the window shows no
    // calendar of its own.
    void dateChanged(calendar::DayNumber day) override;
    [[nodiscard]] bool showsCalendar(const calendar::Calendar&) const override { return false; }
    void calendarEdited(const calendar::Calendar& calendar) override;
    void workingHoursChanged() override;

    // platform::CommandWindow: 106, 132 and 133.
    bool menuCommand(int id) override;

    // Steps the day by d (+1, -1); beeps at the end of the calendar's range.
    void stepDay(int days) override;
    // Edits the appointment under the caret, or a new one at its time and area;
    // beeps outside the working range and below the last area.
    void editAtCaret() override;

    [[nodiscard]] calendar::DayNumber date() const { return m_date; }
    [[nodiscard]] int dayStart() const { return m_dayStart; }
    [[nodiscard]] int dayEnd() const { return m_dayEnd; }
    [[nodiscard]] OverviewGrid& grid() { return m_grid; }
    [[nodiscard]] const OverviewMetrics& metrics() const { return m_metrics; }

private:
    // The strips outside the grid, drawn in the window's coordinates: as wide as
    // the area names, a line high (the header a pixel more, for its rule).
    class Strip final : public platform::PaintedControl {
    public:
        using Painter = void (DayOverviewWindow::*)(platform::Canvas&);
        Strip(DayOverviewWindow& window, Painter painter, int extraHeight)
            : m_window(window), m_painter(painter), m_extraHeight(extraHeight) {}
        void paint(platform::Canvas& canvas) override { (m_window.*m_painter)(canvas); }
        [[nodiscard]] platform::Rect preferredSizeIn(
            const platform::TextMeasure& font) const override;
        [[nodiscard]] bool takesFocus() const override { return false; }

    private:
        DayOverviewWindow& m_window;
        Painter m_painter;
        int m_extraHeight;
    };

    void showDate(calendar::DayNumber date);
    // The day's working range into the window and the grid; the rows cleared.
    void applyRange(calendar::DayNumber date);
    // The displayed range of the day from the settings and the calendar as they are.
    [[nodiscard]] std::pair<int, int> rangeOf(calendar::DayNumber date) const;
    // The day shown again when its range is no longer the one shown.
    void followRange();
    void paintHeader(platform::Canvas& canvas);
    void paintNames(platform::Canvas& canvas);
    void repaintWindow();
    // A stored change on the shown day: its cells marked or cleared.
    void markChange(const appointments::Appointment& a, bool occupied);
    void enableGroup(bool enable);
    // The appointment under the caret's cell in the area index: one that starts
    // there, else the closest earlier start if it still runs at that minute.
    // False when an index or file step was given up.
    bool findAt(const master_data::Area& area, int minute,
                std::optional<appointments::Appointment>& found);

    // OverviewGridOwner
    const OverviewMetrics& metrics(const platform::TextMeasure& font) override;
    void gridScrolled(bool horizontally, bool vertically) override;
    void gridFocusChanged(bool focused) override;
    bool gridHelpKey(platform::Key key, platform::Modifiers modifiers) override;

    OverviewContext& m_context;
    calendar::DayNumber m_date;
    OverviewMetrics m_metrics;
    int m_dayStart = 0;
    int m_dayEnd = 1435;
    OverviewGrid m_grid;
    Strip m_header{*this, &DayOverviewWindow::paintHeader, 1};
    Strip m_names{*this, &DayOverviewWindow::paintNames, 0};
    platform::Controls* m_controls = nullptr;
    bool m_groupEnabled = false;  // this window last enabled the overview commands
};

// A new window for the frame to open; the frame keeps it until it is closed.
std::unique_ptr<DayOverviewWindow> makeDayOverviewWindow(OverviewContext& context,
                                                         calendar::DayNumber date);

}  // namespace ui
