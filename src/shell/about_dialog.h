// resources/forms_shell.h
//
// The dialogs of the application shell: the about box UEBERDLG.

#pragma once
#include "platform/forms.h"

namespace resources {

// UEBERDLG, caption "Über Kordavin": icon "0Ueberico", the product line with the
// version, the button "O&k" (1). It has no help topic of its own.
inline constexpr int kAboutIcon = 101;
inline constexpr int kAboutProduct = 102;
const platform::FormTemplate& aboutForm();

}  // namespace resources
