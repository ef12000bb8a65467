// ui/proposed_file_name.h
//
// The file name that a save dialog proposes for what a list window holds.

#pragma once
#include <string>
#include <string_view>

namespace ui {

// The list's title (ANSI) with each character of `replaced` and each control
// character as "-", without blanks and dots in front or blanks at the end
// ("Kordavin" when nothing is left), and then `extension`.
[[nodiscard]] std::string proposedFileName(std::string_view listTitle, std::string_view replaced,
                                           std::string_view extension);

}  // namespace ui
