#include "setup/last_dialog.h"

#include "resources/string_table.h"
#include "setup/setup_strings.h"

namespace setup {

const platform::FormTemplate& lastForm() {
    // Made on first use, from the texts of the string table. The texts span five
    // columns, so that the button in the middle one keeps the size of a button.
    using platform::ControlKind;
    using platform::ControlSpec;
    using resources::utf8String;
    static const ControlSpec controls[] = {
        {.id = -1,
         .kind = ControlKind::Icon,
         .text = "APPICON",
         .row = 0,
         .column = 0,
         .rowSpan = 2},
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kLastDone),
         .row = 0,
         .column = 1,
         .columnSpan = 5},
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kLastCompleted),
         .row = 1,
         .column = 1,
         .columnSpan = 5},
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kLastDocumentation),
         .row = 2,
         .column = 1,
         .columnSpan = 5},
        // One sentence on two lines, as the old static control wrapped it.
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kLastHelpFirstLine),
         .row = 3,
         .column = 1,
         .columnSpan = 5},
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kLastHelpSecondLine),
         .row = 4,
         .column = 1,
         .columnSpan = 5},
        {.id = platform::kIdOk,
         .kind = ControlKind::DefaultButton,
         .text = utf8String(strings::kOkButton),
         .row = 5,
         .column = 3},
    };
    // No caption: the old template had none.
    static const platform::FormTemplate form{
        .name = "LASTDLG", .caption = "", .helpContext = 0, .controls = controls};
    return form;
}

void showLastDialog(platform::Services& services) {
    platform::DialogProcedure dialog;
    services.runDialog(lastForm(), dialog);
}

}  // namespace setup
