// CHARSETDLG: the character set in which texts are stored, "A&SCII" (the DOS
// set, radio 101) or "A&NSI" (radio 102), with three lines of explanation
// (help context 504).

#pragma once
#include <optional>

#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kCharsetAscii = 101;
inline constexpr int kCharsetAnsi = 102;
inline constexpr int kCharsetHelp = 504;

const platform::FormTemplate& charsetForm();

// The set the user confirmed (true: ASCII), or nullopt after "&Abbruch".
std::optional<bool> askCharacterSet(platform::Services& services, bool asciiStorage);

}  // namespace ui
