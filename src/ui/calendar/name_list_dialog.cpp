/*
 * Runs the two rename dialogs through one dialog class and one editing function; weekdays and
 * months differ in the form, the vector of names and the caption string. The list box shows the
 * names in vector order, so a list index is also the index of the name to change. Renames go into
 * a scratch vector, which reaches the calendar after OK.
 */
#include "ui/calendar/name_list_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "ui/calendar/name_list_box.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kNameListControls = {
    ControlSpec{kIdNameList, ControlKind::ListBox, "", 0, 0, 4, 1},
    ControlSpec{kIdNameEdit, ControlKind::PushButton, "&Edit", 0, 1},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 1, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 2, 1},
};

class NameListDialog final : public platform::DialogProcedure {
public:
    NameListDialog(platform::Services& services, std::vector<std::string>& names, int captionId)
        : m_services(services), m_names(names), m_captionId(captionId) {}

    void init(platform::Controls& controls) override {
        fillNameList(controls, kIdNameList, m_names, [](const std::string& name) { return name; });
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        // A rename request ends here even when nothing is selected or the input is cancelled;
        // other events, OK and Cancel among them, go on to the base class.
        if (isRenameRequest(id, event, kIdNameList, kIdNameEdit)) {
            const int index = selectedName(m_services, controls, kIdNameList, m_names.size());
            if (index >= 0) {
                renameEntry(m_services, controls, kIdNameList, index, m_captionId,
                            m_names[static_cast<std::size_t>(index)]);
            }
            return;
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    platform::Services& m_services;
    // The scratch vector of editNames, not the calendar's own names, so leaving without OK needs
    // no undo.
    std::vector<std::string>& m_names;
    int m_captionId;
};

void editNames(platform::Services& services, calendar::Calendar& calendar,
               CalendarNoticeSink& notices, std::vector<std::string>& names,
               const platform::FormTemplate& form, int captionId) {
    std::vector<std::string> scratch = names;
    NameListDialog dialog(services, scratch, captionId);
    // The whole vectors are compared, so a name changed and then changed back counts as no change.
    if (services.runDialog(form, dialog) != platform::kIdOk || scratch == names) {
        return;
    }
    // `names` refers to the calendar's own vector, so this assignment is the actual edit. It comes
    // before the notice, so that windows redrawing on it find the new names.
    names = std::move(scratch);
    calendar.setModified(true);
    notices.postDateChanged(calendar.currentDate());
}

}  // namespace

const platform::FormTemplate& weekdayNamesForm() {
    static const platform::FormTemplate form{"WTDLG", "Wochentage editieren", 0, kNameListControls};
    return form;
}

const platform::FormTemplate& monthNamesForm() {
    static const platform::FormTemplate form{"MONDLG", "Monate editieren", 0, kNameListControls};
    return form;
}

void editWeekdayNames(platform::Services& services, calendar::Calendar& calendar,
                      CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.weekdayNames(), weekdayNamesForm(), 43);
}

void editMonthNames(platform::Services& services, calendar::Calendar& calendar,
                    CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.monthNames(), monthNamesForm(), 44);
}

}  // namespace ui
