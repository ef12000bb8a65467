// LOESCHABT, LOESCHBEREICH: the questions of a deletion.

#include "ui/master_data/delete_question_dialog.h"

#include <array>
#include <string>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"

namespace ui {
namespace {

constexpr std::array kDepartmentControls = {
    ControlSpec{kDeleteItemName, ControlKind::Static, "", 0, 0, 1, 3},
    ControlSpec{kDeleteAffected, ControlKind::Radio, "&Betroffene Bereiche löschen", 1, 0, 1, 3},
    ControlSpec{kReassignAffected, ControlKind::Radio, "&Deren Abteilung ändern", 2, 0, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 3, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 2},
};

// The area's question differs only in the texts of its radios.
constexpr auto kAreaControls =
    withText(withText(kDepartmentControls, kDeleteAffected, "&Betroffene Termine löschen"),
             kReassignAffected, "&Deren Bereich ändern");

// The result is true when the affected items get another one.
class DeleteQuestionProcedure final : public ResultDialog<bool> {
public:
    // The name is copied, so the procedure does not depend on the caller's text staying alive
    // until init shows it.
    DeleteQuestionProcedure(platform::HelpViewer& help, std::string_view name)
        : ResultDialog(help, kDeleteQuestionHelp), m_name(name) {}

    void init(platform::Controls& c) override {
        c.setText(kDeleteItemName, m_name);
        // Deletion is the preset: O&k without touching the radios answers that the affected items
        // go too.
        c.setChecked(kDeleteAffected, true);
        c.setChecked(kReassignAffected, false);
        c.setFocus(kDeleteAffected);
    }

private:
    std::optional<bool> accept(platform::Controls& c) override {
        // Always gives a value, so O&k is never refused here. False stands for deletion, the only
        // other radio.
        return c.isChecked(kReassignAffected);
    }

    std::string m_name;
};

// Common path of both questions. The forms differ, but their control ids are the same, so one
// procedure serves either of them.
appointments::Affected ask(platform::Services& services, const platform::FormTemplate& form,
                           std::string_view name) {
    DeleteQuestionProcedure procedure(services.help(), name);
    const std::optional<bool> reassign = askResult(services, form, procedure);
    // Tests whether there is an answer, not what it is: an empty result is a cancelled dialog,
    // while a present false means delete. Mixing the two up would turn a cancel into a deletion.
    if (!reassign) {
        return appointments::Affected::Cancel;
    }
    return *reassign ? appointments::Affected::Reassign : appointments::Affected::Delete;
}

}  // namespace

const platform::FormTemplate& deleteDepartmentForm() {
    static const platform::FormTemplate form{"LOESCHABT", "Abteilung löschen", kDeleteQuestionHelp,
                                             kDepartmentControls};
    return form;
}

const platform::FormTemplate& deleteAreaForm() {
    // The area table is the department table with two radio texts replaced; a control added there
    // appears here too.
    static const platform::FormTemplate form{"LOESCHBEREICH", "Bereich löschen",
                                             kDeleteQuestionHelp, kAreaControls};
    return form;
}

// Only asks and reports the answer; nothing is deleted or reassigned here.
appointments::Affected DeletionDialogs::askDepartment(std::string_view name) {
    return ask(m_services, deleteDepartmentForm(), name);
}

appointments::Affected DeletionDialogs::askArea(std::string_view name) {
    return ask(m_services, deleteAreaForm(), name);
}

}  // namespace ui
