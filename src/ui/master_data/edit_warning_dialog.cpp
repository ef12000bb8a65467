// EDITWARNUNG: the warning before the department or area list is edited.

#include "ui/master_data/edit_warning_dialog.h"

#include <array>

namespace ui {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

// Runs a fixed warning form with a plain DialogProcedure and reduces the dialog's result to a yes
// or no, which decides whether editMasterData goes on to the list dialog.
constexpr std::array kControls = {
    ControlSpec{kEditWarningIcon, ControlKind::Icon, "EXCLAMATION", 0, 0, 2, 1},
    ControlSpec{kEditWarningTitle, ControlKind::Static, "Achtung! ", 0, 1, 1, 2},
    ControlSpec{kEditWarningText, ControlKind::Static,
                "Bitte führen Sie unbedingt zunächst eine Datensicherung durch, denn "
                "Änderungen können nicht wieder rückgängig gemacht werden!",
                1, 1, 1, 2},
    ControlSpec{platform::kIdCancel, ControlKind::DefaultButton, "&Abbrechen", 2, 1},
    ControlSpec{platform::kIdOk, ControlKind::PushButton, "O&k", 2, 2},
};

}  // namespace

const platform::FormTemplate& editWarningForm() {
    static const platform::FormTemplate form{"EDITWARNUNG", "Stammdaten ändern", 0, kControls};
    return form;
}

// Only kIdOk counts as consent; on any other result editMasterData returns before it closes the
// views, so a refused warning leaves the open windows alone.
bool confirmMasterDataEditing(platform::Services& services) {
    platform::DialogProcedure procedure;
    return services.runDialog(editWarningForm(), procedure) == platform::kIdOk;
}

}  // namespace ui
