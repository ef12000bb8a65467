// UEBERDLG: the about box.

#pragma once
#include "platform/forms.h"
#include "platform/services.h"

namespace shell {

// UEBERDLG, caption "Über Kordavin": icon "0Ueberico", the product line with the
// version, the button "O&k" (1). It has no help topic of its own.
inline constexpr int kAboutIcon = 101;
inline constexpr int kAboutProduct = 102;
const platform::FormTemplate& aboutForm();

// Shows the about box until the user closes it.
void showAboutDialog(platform::Services& services);

}  // namespace shell
