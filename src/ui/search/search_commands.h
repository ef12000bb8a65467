// ui/search/search_commands.h
//
// Command 110 "&Suchen...": SEEKTXTDLG, then every stored appointment whose
// text matches the typed pattern ("#" any sequence, "^" one character,
// util/text_pattern.h) as an appointment list of its own. The list keeps the
// pattern in its selection, so an appointment stored later that matches it
// comes into the open list. No hit: "Keine Termine gefunden!".

#pragma once
#include <string>
#include <string_view>

#include "ui/list/list_window_context.h"

namespace ui {

// "Gesamt - \"text\"", where a text of more than 20 characters shows its
// first 17 and "...". ANSI.
std::string searchListTitle(std::string_view typed);

void searchTextCommand(ListWindowContext& context);

}  // namespace ui
