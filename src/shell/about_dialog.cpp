/*
 * Keeps the about box as constant data and runs it through the services; the reference from
 * aboutForm stays valid for the whole run.
 */
#include "shell/about_dialog.h"

namespace shell {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

// The icon covers rows 0 and 1 of column 0, so the text starts in column 1 and the button sits
// below both in row 2.
constexpr ControlSpec kAboutControls[] = {
    {.id = kAboutIcon,
     .kind = ControlKind::Icon,
     .text = "0Ueberico",
     .row = 0,
     .column = 0,
     .rowSpan = 2},
    {.id = kAboutProduct,
     .kind = ControlKind::Static,
     .text = "Kordavin Version 1.10",
     .row = 0,
     .column = 1,
     .columnSpan = 2},
    {.id = platform::kIdOk,
     .kind = ControlKind::DefaultButton,
     .text = "O&k",
     .row = 2,
     .column = 1},
};

constexpr platform::FormTemplate kAboutForm{
    .name = "UEBERDLG", .caption = "Über Kordavin", .helpContext = 0, .controls = kAboutControls};

}  // namespace

const platform::FormTemplate& aboutForm() {
    return kAboutForm;
}

void showAboutDialog(platform::Services& services) {
    platform::DialogProcedure about;  // "O&k" ends it
    services.runDialog(aboutForm(), about);
}

}  // namespace shell
