#include "util/text_pattern.h"

#include <gtest/gtest.h>

#include "platform/charset.h"

namespace {

using util::compilePattern;
using util::matchPattern;
using util::SearchPattern;

struct MatchCase {
    const char* name;
    const char* pattern;  // UTF-8, as typed
    const char* text;     // UTF-8
    bool ignoreCase;
    bool matches;
};

const MatchCase kMatchCases[] = {
    {"plain text found inside", "abc", "xxabcyy", false, true},
    {"plain text with other case, case kept", "abc", "xABCy", false, false},
    {"plain text with other case, case ignored", "abc", "xABCy", true, true},
    {"plain text mixed case, case ignored", "abc", "aBc", true, true},
    {"any-sequence: nothing between", "a#c", "ac", false, true},
    {"any-sequence: one between", "a#c", "abc", false, true},
    {"any-sequence: runs apart", "a#c", "xxabyyc", false, true},
    {"any-sequence: wrong order", "a#c", "ca", false, false},
    {"one-character: one between", "a^c", "abc", false, true},
    {"one-character: after a leading character", "a^c", "xaxc", false, true},
    {"one-character: nothing between", "a^c", "ac", false, false},
    {"one-character: two between", "a^c", "abbc", false, false},
    {"one-character after a run", "ab^d", "abxd", false, true},
    {"one-character found through the restart", "ab^d", "abxabyd", false, true},
    {"one-character: missing character", "ab^d", "abd", false, false},
    {"trailing one-character demands nothing", "a^", "a", false, true},
    {"escaped hash is a literal", "##", "a#b", false, true},
    {"escaped hash needs the hash", "##", "ab", false, false},
    {"escaped caret is a literal", "#^", "x^y", false, true},
    {"escaped caret needs the caret", "#^", "xy", false, false},
    {"single hash at the end is a wildcard", "ab#", "abz", false, true},
    {"only wildcards match any text", "^#", "", false, true},
    {"only wildcards match a long text", "^^#", "xyz", false, true},
    {"leading hash is ignored", "#bc", "abcd", false, true},
    {"leading hash, run missing", "#bc", "acbd", false, false},
    {"folding leaves umlauts: Müller", "müller", "Herr Müller", true, true},
    {"folding leaves umlauts: MüLLER", "müller", "MüLLER", true, true},
    {"folding leaves umlauts: MÜLLER", "müller", "MÜLLER", true, false},
    {"wildcard pattern with case ignored", "m^ller", "MüLLER", true, true},
};

TEST(MatchPattern, Examples) {
    for (const auto& c : kMatchCases) {
        SCOPED_TRACE(c.name);
        const SearchPattern p = compilePattern(platform::ansi(c.pattern), c.ignoreCase);
        EXPECT_EQ(matchPattern(platform::ansi(c.text), &p, c.ignoreCase), c.matches);
    }
}

TEST(MatchPattern, NoPatternMatchesEverything) {
    EXPECT_TRUE(matchPattern("anything", nullptr, false));
    EXPECT_TRUE(matchPattern("", nullptr, true));
}

TEST(CompilePattern, MarkersAndEscapes) {
    const SearchPattern p = compilePattern("a#b^c##d#^e#", false);
    const std::string expected{
        'a', SearchPattern::kAnySequence, 'b', SearchPattern::kOneCharacter, 'c', '#', 'd', '^',
        'e', SearchPattern::kAnySequence};
    EXPECT_EQ(p.items, expected);
    EXPECT_FALSE(p.ignoreCase);
}

TEST(CompilePattern, FoldsOnlyAtoZ) {
    const SearchPattern p = compilePattern(platform::ansi("müßig"), true);
    EXPECT_EQ(p.items, platform::ansi("MüßIG"));
    EXPECT_TRUE(p.ignoreCase);
}

TEST(CompilePattern, KeepsAtMost255Items) {
    const SearchPattern p = compilePattern(std::string(300, 'x'), false);
    EXPECT_EQ(p.items.size(), util::kMaxPatternLength);
}

TEST(MatchPattern, RestartsEndOnLongTexts) {
    // Each restart drops the first run; a long text of near misses must still end.
    const SearchPattern p = compilePattern("ab^d", false);
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "abxx";
    }
    EXPECT_FALSE(matchPattern(text, &p, false));
    EXPECT_TRUE(matchPattern(text + "abzd", &p, false));
}

}  // namespace
