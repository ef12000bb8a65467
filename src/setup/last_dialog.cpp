#include "setup/last_dialog.h"

namespace setup {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

// The texts span five columns, so that the button in the middle one keeps the
// size of a button.
constexpr ControlSpec kLastControls[] = {
    {.id = -1, .kind = ControlKind::Icon, .text = "APPICON", .row = 0, .column = 0, .rowSpan = 2},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Das war's schon!",
     .row = 0,
     .column = 1,
     .columnSpan = 5},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Die Installation von Kordavin ist abgeschlossen!",
     .row = 1,
     .column = 1,
     .columnSpan = 5},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Die Dokumentation KORDAVIN.HTM liegt im HTML-Format vor.",
     .row = 2,
     .column = 1,
     .columnSpan = 5},
    // One sentence on two lines, as the old static control wrapped it.
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Kordavin unterstützt die Windows-Hilfe-Funktion. Bitte machen Sie Gebrauch davon;",
     .row = 3,
     .column = 1,
     .columnSpan = 5},
    {.id = -1,
     .kind = ControlKind::Static,
     .text =
         "außerhalb von Dialogfenstern steht Ihnen Hilfe über F1 oder UMSCHALT+F1 zur Verfügung!",
     .row = 4,
     .column = 1,
     .columnSpan = 5},
    {.id = platform::kIdOk,
     .kind = ControlKind::DefaultButton,
     .text = "O&k",
     .row = 5,
     .column = 3},
};

constexpr platform::FormTemplate kLastForm{
    .name = "LASTDLG", .caption = "", .helpContext = 0, .controls = kLastControls};

}  // namespace

const platform::FormTemplate& lastForm() {
    return kLastForm;
}

void showLastDialog(platform::Services& services) {
    platform::DialogProcedure dialog;
    services.runDialog(kLastForm, dialog);
}

}  // namespace setup
