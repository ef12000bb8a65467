// util/whole_number.h
//
// Numbers typed into the dialogs' edit fields. A field holds a whole number when
// it is an optional sign followed by decimal digits, with blanks allowed around
// it; "12a", "1.5", "" and "-" are not whole numbers.

#pragma once
#include <optional>
#include <string_view>

namespace util {

// The number, or nullopt when the text is no whole number or lies outside the
// range of a signed 16-bit value (what every stored field holds).
std::optional<int> readWholeNumber(std::string_view text);

}  // namespace util
