// SEEKTXTDLG: "Text suchen", the text to look for ("&Zu suchender Text:", edit
// 101, up to 255 characters) and "&Groß- und Kleinschreibung unterscheiden"
// (check box 102), "O&k", "&Abbrechen" and "&Hilfe" (help context 509). It
// always opens empty, with the box cleared.

#pragma once
#include <optional>
#include <string>

#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kSearchText = 101;
inline constexpr int kSearchCase = 102;
inline constexpr int kSearchHelp = 509;
inline constexpr int kSearchTextLimit = 255;

const platform::FormTemplate& searchForm();

struct SearchRequest {
    std::string text;  // ANSI, as typed
    bool ignoreCase = true;
};

// The request at OK; nullopt after Cancel.
std::optional<SearchRequest> askSearchText(platform::Services& services);

}  // namespace ui
