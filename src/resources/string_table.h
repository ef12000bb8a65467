// resources/string_table.h
//
// The program's string table: every resource string by its number. The entries
// are UTF-8 source text, grouped by subsystem in strings_*.inc; loadString gives
// the ANSI text that the rest of the program works with.

#pragma once
#include <span>
#include <string>
#include <string_view>

namespace resources {

struct StringEntry {
    int id;
    std::string_view text;  // UTF-8
};

// Every entry, in the order of the .inc files.
std::span<const StringEntry> stringEntries();

// The UTF-8 text of string `id` as it stands in the table (for callers that
// work in UTF-8, such as kdwtool's terminal); empty when there is no such string.
std::string_view utf8String(int id);

// The ANSI text of string `id`, cut to `maxLength` bytes when maxLength >= 0;
// empty when there is no such string.
std::string loadString(int id, int maxLength = -1);

// The ANSI text of string `id` with its first "%s" or "%d" replaced by `value`
// (ANSI too); the text as it is when it has neither.
std::string loadStringWith(int id, std::string_view value);

}  // namespace resources
