/*
 * Runs a modal dialog that uses the shared calendar's current date as its working value instead of
 * keeping one of its own. askDate remembers that date, lets DateDialog move it through the grid,
 * the navigation buttons or typed entry, reads the result and then puts the date back. Input
 * arrives on two paths, the grid's handlers and command(), and both close the dialog through
 * finish(), which records the date before the dialog ends.
 */
#include "ui/calendar/date_dialog.h"

#include <array>
#include <string>

#include "platform/charset.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/navigation.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr auto kDateDialogControls = withNavigation(
    ControlSpec{kIdGrid, ControlKind::Painted, "", 0, 0, 1, 2},
    std::array{kChangeDateFullRow,
               ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 6, 0, 1, 2},
               ControlSpec{kIdCancel, ControlKind::PushButton, "Abbrechen", 7, 0, 1, 2}});

class DateDialog final : public platform::DialogProcedure {
public:
    DateDialog(platform::Services& services, calendar::Calendar& calendar,
               CalendarNoticeSink& notices)
        : m_services(services), m_calendar(calendar), m_notices(notices), m_grid(calendar) {
        // Both handlers capture this, so the dialog must stay at the same address for as long as
        // its grid can call them.
        m_grid.setDateHandler([this](calendar::DayNumber day) {
            m_notices.postDateChanged(day);
            repaintGrid();
        });
        m_grid.setAcceptHandler([this] { finish(platform::kIdOk); });
    }

    void init(platform::Controls& controls) override {
        m_controls = &controls;
        controls.setFocus(kIdGrid);
    }

    void command(platform::Controls&, int id, platform::ControlEvent event) override {
        if (id == kIdGrid && event == platform::ControlEvent::DoubleClicked) {
            finish(platform::kIdOk);
            return;
        }
        // The double click is dealt with above, before this filter; from here on a command is a
        // plain click.
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        if (id == platform::kIdOk || id == platform::kIdCancel) {
            finish(id);
            return;
        }
        if (id == kIdChangeDate) {
            if (enterDate(m_services, m_calendar)) {
                m_notices.postDateChanged(m_calendar.currentDate());
                repaintGrid();
            }
            return;
        }
        // A navigation button can leave the date where it was; comparing with the former date
        // saves a pointless redraw.
        const calendar::DayNumber before = m_calendar.currentDate();
        if (navigationButton(m_calendar, id) && m_calendar.currentDate() != before) {
            repaintGrid();
        }
    }

    platform::PaintedControl* paintedControl(int id) override {
        return id == kIdGrid ? &m_grid : nullptr;
    }

    // The date at the moment of OK; the current date if the dialog was ended by
    // the window system without passing through the procedure.
    [[nodiscard]] calendar::DayNumber chosen() const {
        return m_ended ? m_chosen : m_calendar.currentDate();
    }

private:
    void repaintGrid() {
        // m_controls is null until init() has run, so a date change before that repaints nothing.
        if (m_controls != nullptr) {
            m_controls->repaint(kIdGrid);
        }
    }

    // A double click may arrive both as a click pair and as a double-click
    // event; the dialog ends once.
    void finish(int result) {
        if (m_ended || m_controls == nullptr) {
            return;
        }
        // Set before end(), so that a second request arriving while the dialog closes is ignored.
        // The date is stored here as well, because the calendar may move afterwards.
        m_ended = true;
        m_chosen = result == platform::kIdOk ? m_calendar.currentDate() : 0;
        m_controls->end(result);
    }

    platform::Services& m_services;
    calendar::Calendar& m_calendar;
    CalendarNoticeSink& m_notices;
    CalendarGrid m_grid;
    platform::Controls* m_controls = nullptr;
    bool m_ended = false;
    calendar::DayNumber m_chosen = 0;
};

}  // namespace

const platform::FormTemplate& dateDialogForm() {
    static const platform::FormTemplate form{"DATEDLG", "Datum", 0, kDateDialogControls};
    return form;
}

calendar::DayNumber askDate(platform::Services& services, calendar::Calendar& calendar,
                            CalendarNoticeSink& notices, std::string_view prompt) {
    const calendar::DayNumber remembered = calendar.currentDate();
    const std::string caption = platform::ansiToUtf8(prompt);
    const platform::FormTemplate& base = dateDialogForm();
    const platform::FormTemplate form{base.name, caption, base.helpContext, base.controls};

    DateDialog dialog(services, calendar, notices);
    const int result = services.runDialog(form, dialog);
    // Must be read before the date is put back below: chosen() can fall back on the calendar's
    // current date, which would then be the remembered one.
    const calendar::DayNumber chosen = result == platform::kIdOk ? dialog.chosen() : 0;

    if (calendar.currentDate() != remembered) {
        calendar.setCurrentDayNumber(remembered);
        notices.postDateChanged(remembered);
    }
    return chosen;
}

}  // namespace ui
