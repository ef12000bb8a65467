// LOESCHABT, LOESCHBEREICH: the questions of a deletion.

#include "ui/master_data/delete_question_dialog.h"

#include <array>
#include <string>

#include "platform/context_help.h"

namespace ui {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kDepartmentControls = {
    ControlSpec{kDeleteItemName, ControlKind::Static, "", 0, 0, 1, 3},
    ControlSpec{kDeleteAffected, ControlKind::Radio, "&Betroffene Bereiche löschen", 1, 0, 1, 3},
    ControlSpec{kReassignAffected, ControlKind::Radio, "&Deren Abteilung ändern", 2, 0, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 3, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 2},
};

constexpr std::array kAreaControls = {
    ControlSpec{kDeleteItemName, ControlKind::Static, "", 0, 0, 1, 3},
    ControlSpec{kDeleteAffected, ControlKind::Radio, "&Betroffene Termine löschen", 1, 0, 1, 3},
    ControlSpec{kReassignAffected, ControlKind::Radio, "&Deren Bereich ändern", 2, 0, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 3, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 2},
};

class DeleteQuestionProcedure final : public platform::HelpDialog {
public:
    DeleteQuestionProcedure(platform::HelpViewer& help, std::string_view name)
        : HelpDialog(help, kDeleteQuestionHelp), m_name(name) {}

    void init(platform::Controls& c) override {
        c.setText(kDeleteItemName, m_name);
        c.setChecked(kDeleteAffected, true);
        c.setChecked(kReassignAffected, false);
        c.setFocus(kDeleteAffected);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            m_reassign = c.isChecked(kReassignAffected);
        }
        HelpDialog::command(c, id, event);
    }

    [[nodiscard]] bool reassign() const { return m_reassign; }

private:
    std::string m_name;
    bool m_reassign = false;
};

appointments::Affected ask(platform::Services& services, const platform::FormTemplate& form,
                           std::string_view name) {
    DeleteQuestionProcedure procedure(services.help(), name);
    if (services.runDialog(form, procedure) != platform::kIdOk) {
        return appointments::Affected::Cancel;
    }
    return procedure.reassign() ? appointments::Affected::Reassign : appointments::Affected::Delete;
}

}  // namespace

const platform::FormTemplate& deleteDepartmentForm() {
    static const platform::FormTemplate form{"LOESCHABT", "Abteilung löschen", kDeleteQuestionHelp,
                                             kDepartmentControls};
    return form;
}

const platform::FormTemplate& deleteAreaForm() {
    static const platform::FormTemplate form{"LOESCHBEREICH", "Bereich löschen",
                                             kDeleteQuestionHelp, kAreaControls};
    return form;
}

appointments::Affected DeletionDialogs::askDepartment(std::string_view name) {
    return ask(m_services, deleteDepartmentForm(), name);
}

appointments::Affected DeletionDialogs::askArea(std::string_view name) {
    return ask(m_services, deleteAreaForm(), name);
}

}  // namespace ui
