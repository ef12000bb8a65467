/*
 * Lets the user pick the two weekend days and whether each is active. The dialog works on a copy
 * of the calendar header: init fills the controls from it and an OK click reads them back into it.
 * After the dialog closes with OK, editWeekend compares the four weekend values with the live
 * header and stores them if one differs. A weekday is stored as its index in the calendar's list
 * of names, which is also its index in the drop-down lists.
 */
#include "ui/calendar/weekend_dialog.h"

#include <array>

#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kWeekendControls = {
    ControlSpec{-1, ControlKind::Static, "Sa&mstag", 0, 0},
    ControlSpec{kIdWeekendDay1, ControlKind::DropDownList, "", 0, 1},
    ControlSpec{kIdWeekendDay1Active, ControlKind::CheckBox, "Ak&tiv", 0, 2},
    ControlSpec{-1, ControlKind::Static, "So&nntag", 1, 0},
    ControlSpec{kIdWeekendDay2, ControlKind::DropDownList, "", 1, 1},
    ControlSpec{kIdWeekendDay2Active, ControlKind::CheckBox, "Akt&iv", 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 2, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 2, 2},
};

class WeekendDialog final : public platform::DialogProcedure {
public:
    WeekendDialog(const calendar::Calendar& calendar, calendar::CalendarHeader& weekend)
        : m_calendar(calendar), m_weekend(weekend) {}

    void init(platform::Controls& controls) override {
        fill(controls, kIdWeekendDay1, m_weekend.weekendDay1);
        fill(controls, kIdWeekendDay2, m_weekend.weekendDay2);
        controls.setChecked(kIdWeekendDay1Active, m_weekend.weekendDay1Active);
        controls.setChecked(kIdWeekendDay2Active, m_weekend.weekendDay2Active);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        // The controls are read before the base class gets the click, and for OK alone, so Cancel
        // leaves the copy as it was.
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            // A day the file named outside the weekday list stays as it was
            // unless the user picks one.
            read(controls, kIdWeekendDay1, m_weekend.weekendDay1);
            read(controls, kIdWeekendDay2, m_weekend.weekendDay2);
            m_weekend.weekendDay1Active = controls.isChecked(kIdWeekendDay1Active);
            m_weekend.weekendDay2Active = controls.isChecked(kIdWeekendDay2Active);
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    void fill(platform::Controls& controls, int id, int selected) const {
        controls.clearItems(id);
        for (const auto& name : m_calendar.weekdayNames()) {
            controls.addItem(id, name);
        }
        const int count = controls.itemCount(id);
        // With seven names a stored day of 9 selects nothing (-1). read() then skips the list, the
        // 9 survives an OK, and editWeekend sees no change in it.
        controls.setSelectedIndex(id, selected >= 0 && selected < count ? selected : -1);
    }

    static void read(const platform::Controls& controls, int id, std::uint8_t& day) {
        const int index = controls.selectedIndex(id);
        if (index >= 0) {
            // The header keeps the day in one byte, so indexes up to 255 fit.
            day = static_cast<std::uint8_t>(index);
        }
    }

    const calendar::Calendar& m_calendar;
    // The copy held by editWeekend, which must outlive the dialog; of its fields only the four
    // weekend ones are touched here.
    calendar::CalendarHeader& m_weekend;
};

}  // namespace

const platform::FormTemplate& weekendForm() {
    static const platform::FormTemplate form{"WEDLG", "Wochenende festlegen", 0, kWeekendControls};
    return form;
}

void editWeekend(platform::Services& services, calendar::Calendar& calendar,
                 CalendarNoticeSink& notices) {
    calendar::CalendarHeader edited = calendar.header();
    WeekendDialog dialog(calendar, edited);
    if (services.runDialog(weekendForm(), dialog) != platform::kIdOk) {
        return;
    }
    calendar::CalendarHeader& header = calendar.header();
    // OK without a change must not mark the calendar modified or make the windows redraw.
    if (edited.weekendDay1 == header.weekendDay1 &&
        edited.weekendDay1Active == header.weekendDay1Active &&
        edited.weekendDay2 == header.weekendDay2 &&
        edited.weekendDay2Active == header.weekendDay2Active) {
        return;
    }
    // The four fields are copied one by one, so the rest of the live header is never overwritten
    // from the copy taken before the dialog ran.
    header.weekendDay1 = edited.weekendDay1;
    header.weekendDay1Active = edited.weekendDay1Active;
    header.weekendDay2 = edited.weekendDay2;
    header.weekendDay2Active = edited.weekendDay2Active;
    calendar.setModified(true);
    notices.postDateChanged(calendar.currentDate());
}

}  // namespace ui
