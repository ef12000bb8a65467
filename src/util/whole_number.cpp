/*
 * Two number readers that share no state. Both go digit by digit and give nullopt at the first
 * other character, but readWholeNumber first trims blanks, takes a sign and bounds the value,
 * while readDigits bounds the length.
 */
#include "util/whole_number.h"

#include <cstdint>
#include <limits>

namespace util {

std::optional<int> readWholeNumber(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // 32768 itself must pass here because the sign is applied later: "-32768" is valid, while
        // "32768" fails the range check below.
        if (value > 32768) {
            return std::nullopt;  // stops the sum long before it could overflow
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> readDigits(std::string_view text, std::size_t maxDigits) {
    // The limit of 9 holds even for a larger maxDigits: 999999999 fits a 32-bit int, ten digits
    // may not.
    if (text.empty() || text.size() > maxDigits || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace util
