#include "platform/charset.h"

#include <gtest/gtest.h>

namespace {

using platform::ansi;

struct OemCase {
    const char* name;
    const char* utf8;
    unsigned char oem;
};

const OemCase kOemCases[] = {
    {"small a umlaut", "ä", 0x84},   {"small u umlaut", "ü", 0x81},   {"sharp s", "ß", 0xE1},
    {"capital A umlaut", "Ä", 0x8E}, {"capital O umlaut", "Ö", 0x99}, {"section sign", "§", 0xF5},
    {"plain letter", "A", 0x41},
};

TEST(Charset, AnsiToOemByTable) {
    for (const auto& c : kOemCases) {
        SCOPED_TRACE(c.name);
        const std::string a = ansi(c.utf8);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(platform::ansiToOem(a[0])), c.oem);
        EXPECT_EQ(platform::oemToAnsi(static_cast<char>(c.oem)), a[0]);
    }
}

TEST(Charset, EveryLatinOneCharacterSurvivesTheOemRoundTrip) {
    // Code page 850 holds all of 0xA0..0xFF, so those bytes must come back unchanged.
    for (int b = 0xA0; b <= 0xFF; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(platform::oemToAnsi(platform::ansiToOem(c)), c) << "byte " << b;
    }
}

TEST(Charset, CharactersWithoutOemEqualBecomePlainOnes) {
    // Typographic quotes have no place in code page 850.
    EXPECT_EQ(platform::ansiToOem(ansi("„x“")), "\"x\"");
    // A box-drawing line of the OEM set comes back as a plain dash.
    EXPECT_EQ(platform::oemToAnsi(std::string(1, static_cast<char>(0xC4))), "-");
}

TEST(Charset, EveryAnsiByteSurvivesUtf8) {
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(platform::utf8ToAnsi(platform::ansiToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Charset, Utf8ToAnsi) {
    EXPECT_EQ(ansi("Kordavin für Windows"), "Kordavin f\xFCr Windows");
    EXPECT_EQ(ansi("€"), "\x80");
    EXPECT_EQ(ansi("Ω"), "?");                         // not in Windows-1252
    EXPECT_EQ(ansi("a😀b"), "a?b");                     // four-byte sequence
    EXPECT_EQ(platform::utf8ToAnsi("\xC3"), "?");      // cut sequence
    EXPECT_EQ(platform::utf8ToAnsi("\x80x"), "?x");    // stray continuation byte
    EXPECT_EQ(platform::utf8ToAnsi("\xC3(x"), "?(x");  // bad continuation
}

}  // namespace
