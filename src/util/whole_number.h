// util/whole_number.h
//
// Numbers typed into the dialogs' edit fields. A field holds a whole number when
// it is an optional sign followed by decimal digits, with blanks allowed around
// it; "12a", "1.5", "" and "-" are not whole numbers.

#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace util {

// The number, or nullopt when the text is no whole number or lies outside the
// range of a signed 16-bit value (what every stored field holds).
std::optional<int> readWholeNumber(std::string_view text);

// The number of a text that is 1 to maxDigits decimal digits and nothing else
// (no sign, no blanks), or nullopt. maxDigits is at most 9, so it fits an int.
std::optional<int> readDigits(std::string_view text, std::size_t maxDigits);

}  // namespace util
