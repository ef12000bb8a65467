// EDITWARNUNG: the warning "Stammdaten ändern" before a master list is edited,
// with the exclamation icon; "&Abbrechen" is the default button.

#pragma once
#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kEditWarningTitle = 101;  // "Achtung! "
inline constexpr int kEditWarningText = 102;
inline constexpr int kEditWarningIcon = 103;

const platform::FormTemplate& editWarningForm();

// True when the user chose O&k; anything else ends the command.
bool confirmMasterDataEditing(platform::Services& services);

}  // namespace ui
