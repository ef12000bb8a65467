/*
 * Lets the user edit the holiday list on a private copy and commits it in one step. editHolidays
 * makes the copy and runs HolidayListDialog, whose commands change the copy and the list box side
 * by side, so that a list box index is also the vector index. Only after OK, and only if
 * sameHolidays finds a difference, is the copy moved into the calendar and the dependent state
 * brought up to date. Cancel therefore needs no undo.
 */
#include "ui/calendar/holiday_list_dialog.h"

#include <array>
#include <new>
#include <vector>

#include "platform/context_help.h"
#include "ui/calendar/holiday_rule_dialog.h"
#include "ui/calendar/name_list_box.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kHolidaysControls = {
    ControlSpec{kIdHolidayNames, ControlKind::ListBox, "", 0, 0, 7, 1},
    ControlSpec{kIdHolidayEdit, ControlKind::PushButton, "&Edit", 0, 1},
    ControlSpec{kIdHolidayAdd, ControlKind::PushButton, "H&inzufügen", 1, 1},
    ControlSpec{kIdHolidayDelete, ControlKind::PushButton, "&Löschen", 2, 1},
    ControlSpec{kIdHolidayRule, ControlKind::PushButton, "La&ge", 3, 1},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 4, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 5, 1},
    ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 6, 1},
};

constexpr int kHolidayNameCaption = 45;

// Holds a reference to the caller's vector, which must outlive the dialog and already carries the
// edits when the dialog returns.
class HolidayListDialog final : public platform::HelpDialog {
public:
    HolidayListDialog(platform::Services& services, calendar::Calendar& calendar,
                      std::vector<calendar::HolidayRule>& holidays)
        : HelpDialog(services.help(), kHolidayDialogHelp),
          m_services(services),
          m_calendar(calendar),
          m_holidays(holidays) {}

    void init(platform::Controls& controls) override {
        fillNameList(controls, kIdHolidayNames, m_holidays,
                     [](const calendar::HolidayRule& holiday) { return holiday.name; });
    }

    // Commands other than the four list operations, OK, Cancel and Help among them, are left to
    // the base class.
    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        const bool clicked = event == platform::ControlEvent::Clicked;
        if (isRenameRequest(id, event, kIdHolidayNames, kIdHolidayEdit)) {
            rename(controls);
        } else if (id == kIdHolidayAdd && clicked) {
            insert(controls);
        } else if (id == kIdHolidayDelete && clicked) {
            remove(controls);
        } else if (id == kIdHolidayRule && clicked) {
            editRule(controls);
        } else {
            HelpDialog::command(controls, id, event);
        }
    }

private:
    // The selected index, or -1 after a beep when nothing is selected.
    int selection(const platform::Controls& controls) {
        return selectedName(m_services, controls, kIdHolidayNames, m_holidays.size());
    }

    void rename(platform::Controls& controls) {
        const int index = selection(controls);
        // A negative index means that selection() has already beeped, so nothing more is reported
        // here.
        if (index >= 0) {
            renameEntry(m_services, controls, kIdHolidayNames, index, kHolidayNameCaption,
                        m_holidays[static_cast<std::size_t>(index)].name);
        }
    }

    // Before the selected entry; at the end when nothing or the last entry is
    // selected, so that an empty list can be filled and the list can grow at its end.
    void insert(platform::Controls& controls) {
        // With three entries, selecting index 1 inserts at 1, while selecting index 2 or nothing
        // inserts at 3. In an empty list the index becomes 0. The selection is read directly
        // rather than through selection(), because having none is allowed here and must not beep.
        const int count = static_cast<int>(m_holidays.size());
        int index = controls.selectedIndex(kIdHolidayNames);
        if (index < 0 || index >= count - 1) {
            index = count;
        }
        calendar::HolidayRule fresh;
        fresh.active = false;
        fresh.fromYear = 0;
        fresh.toYear = 0;
        fresh.kind = 0;  // no kind: never placed on a day
        fresh.value = 0;
        fresh.reserved = 0;
        fresh.weekday = 0;
        fresh.name = " ";
        // The vector and the list box take the entry at the same index; if they differed, later
        // commands would act on the wrong holiday.
        m_holidays.insert(m_holidays.begin() + index, fresh);
        controls.insertItem(kIdHolidayNames, index, fresh.name);
        controls.setSelectedIndex(kIdHolidayNames, index);
    }

    void remove(platform::Controls& controls) {
        const int index = selection(controls);
        if (index < 0) {
            return;
        }
        m_holidays.erase(m_holidays.begin() + index);
        controls.removeItem(kIdHolidayNames, index);
        const int count = static_cast<int>(m_holidays.size());
        // The entry that moved up is selected, or the new last one: deleting index 2 of three
        // selects 1. Deleting the only entry gives -1, no selection.
        controls.setSelectedIndex(kIdHolidayNames, index < count ? index : count - 1);
    }

    void editRule(platform::Controls& controls) {
        const int index = selection(controls);
        if (index < 0) {
            return;
        }
        // The result can be ignored: the list box shows only names, which the rule dialogs do not
        // change, and a cancelled edit leaves the entry as it was.
        editHolidayRule(m_services, m_calendar, m_holidays[static_cast<std::size_t>(index)]);
    }

    platform::Services& m_services;
    calendar::Calendar& m_calendar;
    std::vector<calendar::HolidayRule>& m_holidays;
};

// Compares position by position, so the same holidays in another order count as different. The
// name is compared separately from the encoded record.
bool sameHolidays(const std::vector<calendar::HolidayRule>& a,
                  const std::vector<calendar::HolidayRule>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name ||
            calendar::encodeHolidayRecord(a[i]) != calendar::encodeHolidayRecord(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

const platform::FormTemplate& holidaysForm() {
    static const platform::FormTemplate form{"FTDLG", "Feiertage editieren", kHolidayDialogHelp,
                                             kHolidaysControls};
    return form;
}

void editHolidays(platform::Services& services, calendar::Calendar& calendar,
                  CalendarNoticeSink& notices) {
    std::vector<calendar::HolidayRule> copy;
    try {
        copy = calendar.holidays();
    } catch (const std::bad_alloc&) {
        return;  // out of memory: the command ends without a dialog
    }
    HolidayListDialog dialog(services, calendar, copy);
    // The comparison runs only after OK; an OK without a real change leaves the calendar
    // unmodified and sends no notice.
    if (services.runDialog(holidaysForm(), dialog) != platform::kIdOk ||
        sameHolidays(copy, calendar.holidays())) {
        return;
    }
    // The copy is given up here, so the count is taken from the calendar's own list. The cache is
    // dropped because it was built from the former rules, and the notice comes last so that its
    // receivers find everything updated.
    calendar.editHolidays() = std::move(copy);
    calendar.header().holidayCount = static_cast<std::int16_t>(calendar.holidays().size());
    calendar.clearHolidayCache();
    calendar.setModified(true);
    notices.postCalendarEdited(calendar);
}

}  // namespace ui
