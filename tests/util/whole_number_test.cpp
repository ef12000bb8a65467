/*
 * Checks that readDigits accepts nothing but digits, up to a length the caller passes in, and
 * answers nullopt for everything else, including empty text.
 */
#include "util/whole_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ReadDigits, OnlyDigitsUpToTheLengthGiven) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t maxDigits;
        std::optional<int> value;
    };
    // Length counts characters, not value, so "007" uses up all three digits. Nine digits is the
    // ceiling whatever maxDigits says: 999999999 fits a 32-bit int, while some ten-digit numbers
    // would not.
    const Case cases[] = {
        {"one digit", "7", 3, 7},
        {"leading zeros count as digits", "007", 3, 7},
        {"as long as allowed", "720", 3, 720},
        {"one digit too many", "1000", 3, std::nullopt},
        {"empty", "", 3, std::nullopt},
        {"a sign", "-5", 3, std::nullopt},
        {"a plus sign", "+5", 3, std::nullopt},
        {"a blank inside", "1 2", 5, std::nullopt},
        {"a blank around", " 12", 5, std::nullopt},
        {"a letter behind", "4a", 5, std::nullopt},
        {"five digits above a 16-bit value", "40000", 5, 40000},
        {"nine digits", "999999999", 9, 999999999},
        {"ten digits never, whatever is allowed", "1000000000", 12, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::readDigits(c.text, c.maxDigits), c.value);
    }
}

}  // namespace
