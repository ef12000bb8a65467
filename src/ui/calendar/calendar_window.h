// ui/calendar/calendar_window.h
//
// What the three calendar windows share: the title (calendar file, type letter
// and the kind's suffix), the navigation buttons under the content, the keys
// passed on to the main frame, the minimised state reported to the frame's icon
// switch, and the reaction to the calendar notices. A window never saves
// anything; closing it leaves the calendar as it is.
//
// Every change of the current date made here is posted as the date-changed
// notice to all windows (this one included), and each window redraws when the
// notice arrives; the window does not redraw on its own.

#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/context_help.h"
#include "ui/calendar/calendar_content.h"
#include "ui/calendar/calendar_notice_sink.h"
#include "ui/calendar/calendar_window_context.h"

namespace ui {

class CalendarWindow : public platform::HelpWindow, public CalendarNoticeListener {
public:
    ~CalendarWindow() override = default;

    // "FILE (G-K)": the calendar's file name, " (", the type letter, "-", the suffix.
    [[nodiscard]] std::string title() const override;
    [[nodiscard]] std::string titleTip() const override;
    // The grid or the text, so that the arrow keys and Page Up/Down work at once.
    [[nodiscard]] int initialFocus() const override { return m_contentId; }
    [[nodiscard]] const platform::FormTemplate& form() const override { return m_form; }
    [[nodiscard]] std::string_view iconName() const override { return m_icon; }

    void init(platform::Controls& controls) override;
    void command(platform::Controls& controls, int id, platform::ControlEvent event) override;
    // Keys the controls left go to the main frame's document area.
    bool key(platform::Controls& controls, platform::Key key,
             platform::Modifiers modifiers) override;
    void minimisedChanged(bool minimised) override;
    void closing(platform::Controls& controls) override;
    platform::PaintedControl* paintedControl(int id) override;

    // CalendarNoticeListener
    void dateChanged(calendar::DayNumber day) override;
    [[nodiscard]] bool showsCalendar(const calendar::Calendar& calendar) const override {
        return &calendar == &m_context.calendar;
    }
    void calendarEdited(const calendar::Calendar& calendar) override;

    [[nodiscard]] bool isMinimised() const { return m_minimised; }
    [[nodiscard]] int contentId() const { return m_contentId; }
    [[nodiscard]] CalendarContent& content() const { return *m_content; }

protected:
    CalendarWindow(CalendarWindowContext& context, const platform::FormTemplate& form,
                   std::string_view icon, std::string_view titleSuffix, int contentId,
                   std::unique_ptr<CalendarContent> content);

    [[nodiscard]] CalendarWindowContext& context() const { return m_context; }
    [[nodiscard]] calendar::Calendar& calendar() const { return m_context.calendar; }
    // The controls between init and closing; nullptr otherwise.
    [[nodiscard]] platform::Controls* controls() const { return m_controls; }
    // Redraws the content unless the window is minimised.
    void redrawContent();
    // Tells every window about the current date.
    void postCurrentDate();

private:
    CalendarWindowContext& m_context;
    const platform::FormTemplate& m_form;
    std::string_view m_icon;
    std::string_view m_titleSuffix;
    int m_contentId;
    std::unique_ptr<CalendarContent> m_content;
    platform::Controls* m_controls = nullptr;
    bool m_minimised = false;
};

}  // namespace ui
