#include "setup/last_dialog.h"

namespace setup {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr ControlSpec kLastControls[] = {
    {.id = -1, .kind = ControlKind::Icon, .text = "APPICON", .row = 0, .column = 0, .rowSpan = 2},
    {.id = -1, .kind = ControlKind::Static, .text = "Das war's schon!", .row = 0, .column = 1},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Die Installation von Kordavin ist abgeschlossen!",
     .row = 1,
     .column = 1},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Die Dokumentation KORDAVIN.HTM liegt im HTML-Format vor.",
     .row = 2,
     .column = 1},
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Kordavin unterstützt die Windows-Hilfe-Funktion. Bitte machen Sie Gebrauch davon; "
             "außerhalb von Dialogfenstern steht Ihnen Hilfe über F1 oder UMSCHALT+F1 zur "
             "Verfügung!",
     .row = 3,
     .column = 1},
    {.id = platform::kIdOk,
     .kind = ControlKind::DefaultButton,
     .text = "O&k",
     .row = 4,
     .column = 1},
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
