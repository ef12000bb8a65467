// LASTDLG: the closing words of the installation, with the program's icon.
//
// setup/last_dialog.h. The dialog has no caption; it names the documentation's
// file and its format (the manual is HTML) and says where help is to be had.

#pragma once
#include "platform/forms.h"
#include "platform/services.h"

namespace setup {

[[nodiscard]] const platform::FormTemplate& lastForm();

void showLastDialog(platform::Services& services);

}  // namespace setup
