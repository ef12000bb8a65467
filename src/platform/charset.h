// platform/charset.h
//
// Texts live in memory as Windows-1252 ("ANSI") bytes, as the files and the
// clipboard expect. The OEM set is code page 850. Both conversions between ANSI
// and OEM are fixed 256-entry tables, byte for byte. Unicode (UTF-8) appears only
// at the boundaries: source literals, the terminal, and Qt.

#pragma once
#include <string>
#include <string_view>

namespace platform {

char ansiToOem(char c);
char oemToAnsi(char c);
std::string ansiToOem(std::string_view ansi);
std::string oemToAnsi(std::string_view oem);

// UTF-8 to Windows-1252; a character that Windows-1252 cannot hold becomes "?".
std::string utf8ToAnsi(std::string_view utf8);
std::string ansiToUtf8(std::string_view ansi);

// The one way a source literal with characters outside ASCII becomes an ANSI text:
// ansi("Kordavin für Windows").
inline std::string ansi(std::string_view utf8) {
    return utf8ToAnsi(utf8);
}

}  // namespace platform
