/*
 * Carries out the behaviour common to the calendar windows, around a content control that the
 * derived class supplies. A button or key that moves the date changes the calendar first and then
 * posts a notice; dateChanged applies the day and asks for the repaint. Nothing is repainted
 * before init, after closing or while minimised, so restoring the window repaints it once.
 */
#include "ui/calendar/calendar_window.h"

#include "platform/charset.h"
#include "ui/calendar/navigation.h"

namespace ui {

// The form is kept by reference and the icon and suffix as views, so all three must outlive the
// window.
CalendarWindow::CalendarWindow(CalendarWindowContext& context, const platform::FormTemplate& form,
                               std::string_view icon, std::string_view titleSuffix, int contentId,
                               std::unique_ptr<CalendarContent> content)
    : platform::HelpWindow(context.help),
      m_context(context),
      m_form(form),
      m_icon(icon),
      m_titleSuffix(titleSuffix),
      m_contentId(contentId),
      m_content(std::move(content)) {
    m_content->setDateHandler(
        [this](calendar::DayNumber day) { m_context.notices.postDateChanged(day); });
}

std::string CalendarWindow::title() const {
    // The file's name only: a minimised or narrowed window still shows which
    // calendar and which window it is; the path is the title's tip. The path
    // is UTF-8, the title ANSI.
    const std::string& path = calendar().fileName();
    // "/a/b.kal" gives "b.kal"; without a slash, npos + 1 wraps to 0 and the whole name stays.
    // With type letter G and suffix "K)", which brings the closing bracket, the title is "b.kal
    // (G-K)".
    std::string text = platform::utf8ToAnsi(path.substr(path.find_last_of('/') + 1));
    text += " (";
    text += calendar().typeLetter();
    text += '-';
    text += m_titleSuffix;
    return text;
}

std::string CalendarWindow::titleTip() const {
    return platform::utf8ToAnsi(calendar().fileName());
}

void CalendarWindow::init(platform::Controls& controls) {
    m_controls = &controls;
}

void CalendarWindow::command(platform::Controls&, int id, platform::ControlEvent event) {
    if (event != platform::ControlEvent::Clicked) {
        return;
    }
    // In help mode the day and month buttons and the date entry show the
    // window's topic instead of acting.
    const bool helpButton = id == kIdDayBack || id == kIdDayForward || id == kIdMonthBack ||
                            id == kIdMonthForward || id == kIdChangeDate;
    if (helpButton && contextHelp().helpMode()) {
        contextHelp().showHelp(helpContext());
        return;
    }
    const calendar::DayNumber before = calendar().currentDate();
    if (id == kIdChangeDate) {
        if (enterDate(m_context.services, calendar())) {
            postCurrentDate();
        }
        return;
    }
    // The date is compared because a button may leave it where it was, and then no notice goes
    // out.
    if (navigationButton(calendar(), id) && calendar().currentDate() != before) {
        postCurrentDate();
    }
}

bool CalendarWindow::key(platform::Controls&, platform::Key key, platform::Modifiers modifiers) {
    return contextHelp().documentAreaKey(key, modifiers);
}

void CalendarWindow::minimisedChanged(bool minimised) {
    // A repeated report must not reach the frame's icon switch a second time.
    if (minimised == m_minimised) {
        return;
    }
    m_minimised = minimised;
    m_context.frameMenu.iconSwitch(minimised);
    if (!minimised) {
        // Notices that came while minimised did not redraw.
        redrawContent();
    }
}

void CalendarWindow::closing(platform::Controls&) {
    // A window closed while minimised still has its icon switch on, so it is taken back here.
    if (m_minimised) {
        m_context.frameMenu.iconSwitch(false);
        m_minimised = false;
    }
    m_controls = nullptr;
}

platform::PaintedControl* CalendarWindow::paintedControl(int id) {
    return id == m_contentId ? m_content.get() : nullptr;
}

void CalendarWindow::dateChanged(calendar::DayNumber day) {
    if (!calendar::dayNumberInRange(day)) {
        return;
    }
    // Sets the day on this window's own calendar, so windows showing different calendars move
    // together. Nothing is posted from here, which keeps notices from circulating.
    calendar().setCurrentDayNumber(day);
    redrawContent();
}

void CalendarWindow::calendarEdited(const calendar::Calendar& edited) {
    if (!showsCalendar(edited)) {
        return;
    }
    // Forget first: the grid rebuilds only for a different month, so an edit within the same month
    // would otherwise keep the old holidays. The virtual dateChanged then lets a derived window
    // refresh its extra controls too.
    m_content->forget();
    dateChanged(calendar().currentDate());
}

void CalendarWindow::redrawContent() {
    if (m_controls != nullptr && !m_minimised) {
        m_controls->repaint(m_contentId);
    }
}

void CalendarWindow::postCurrentDate() {
    m_context.notices.postDateChanged(calendar().currentDate());
}

}  // namespace ui
