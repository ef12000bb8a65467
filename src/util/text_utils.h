// util/text_utils.h
//
// Byte-wise text helpers. Texts are ANSI bytes; the program compares names after
// turning only the letters a to z into capitals, so umlauts keep their case.

#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace util {

// The text with a to z changed to A to Z; every other byte is left as it is.
inline std::string upperText(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// True when the first n bytes of both blocks are equal.
inline bool sameBytes(const void* a, const void* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n) == 0;
}

}  // namespace util
