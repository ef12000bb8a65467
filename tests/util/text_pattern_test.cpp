/*
 * Checks the search patterns, in which "#" stands for any run of characters and "^" for one. A
 * typed pattern is first compiled into a row of literals and markers, and the matcher then works
 * on that form. Fixed examples pin the rules down, and a slow model that tries every placement is
 * compared with the real matcher on many random inputs. Case folding takes part in both steps, so
 * compilePattern and matchPattern have to be given the same flag.
 */
#include "util/text_pattern.h"

#include <gtest/gtest.h>

#include <random>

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

// Two rows show why the search must restart. "ab^d" on "abxabyd" finds "ab" at 0, lets "^" take x
// and meets a where d should be; starting again at 3 it takes y and finds d. In "ZahnZahnarzt" the
// failed attempt at 0 has already read into the second "Zahn", so the restart may not skip what
// was read: the match begins at 4.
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
    // An occurrence that begins inside a failed attempt is tried too.
    {"a match starting inside the first run's occurrence", "Zahn^rzt", "ZahnZahnarzt", false, true},
    {"a match starting one character on", "a^b", "aaxb", false, true},
    {"a match starting inside a run of two", "ab^d", "ababxd", false, true},
    {"a later occurrence of a floating run", "a#b^d", "abxbyd", false, true},
    {"no placement of a floating run fits", "a#b^d", "abxbd", false, false},
};

TEST(MatchPattern, Examples) {
    for (const auto& c : kMatchCases) {
        SCOPED_TRACE(c.name);
        // Both strings are turned into the one-byte form first. In UTF-8 the ü takes two bytes,
        // and "m^ller" could not match "MüLLER" with "^" taking just one.
        const SearchPattern p = compilePattern(platform::ansi(c.pattern), c.ignoreCase);
        EXPECT_EQ(matchPattern(platform::ansi(c.text), &p, c.ignoreCase), c.matches);
    }
}

// The meaning of a pattern, tried the slow way: the runs are placed in order,
// "#" lets the next run float, "^" takes one character (if any) and fixes the
// next run right after it, and every occurrence of every run is tried.
bool placesFrom(std::string_view q, std::string_view t, bool floating) {
    // All runs are placed; whatever text is left does not matter, since a pattern need not reach
    // the end.
    if (q.empty()) {
        return true;
    }
    // q begins with a literal here, because modelMatch drops leading markers and the recursion
    // below passes on what follows a group of markers. The run is therefore not empty.
    std::size_t end = 0;
    while (end < q.size() && q[end] != SearchPattern::kAnySequence &&
           q[end] != SearchPattern::kOneCharacter) {
        ++end;
    }
    const std::string_view run = q.substr(0, end);
    for (std::size_t at = 0; at + run.size() <= t.size(); ++at) {
        // A fixed run may stand at position 0 of the remaining text and nowhere else; a floating
        // one may stand anywhere.
        if ((!floating && at > 0) || t.substr(at, run.size()) != run) {
            continue;
        }
        std::string_view rest = t.substr(at + run.size());
        bool nextFloating = floating;
        std::size_t s = end;
        for (; s < q.size() &&
               (q[s] == SearchPattern::kAnySequence || q[s] == SearchPattern::kOneCharacter);
             ++s) {
            if (q[s] == SearchPattern::kAnySequence) {
                nextFloating = true;
            } else {
                // At the end of the text "^" takes nothing and does not fail, so "a^" matches "a".
                if (!rest.empty()) {
                    rest.remove_prefix(1);
                }
                // The last marker of a group decides. In "a^#b" the "^" drops one character and
                // the "#" then lets b float: "axyb" matches, "ab" does not, because b was the
                // character dropped.
                nextFloating = false;
            }
        }
        // If the rest does not fit, the loop goes on to the next occurrence of this run. For
        // "a#b^d" on "abxbyd" the b at 1 fails, as d would have to be at 3; the b at 3 succeeds
        // with d at 5.
        if (placesFrom(q.substr(s), rest, nextFloating)) {
            return true;
        }
    }
    return false;
}

bool modelMatch(std::string_view text, const SearchPattern& p) {
    std::string_view q = p.items;
    // Leading markers demand nothing, not even one character for "^", because the first run may
    // float anyway. A pattern of markers alone becomes empty and matches any text.
    while (!q.empty() && (q.front() == SearchPattern::kAnySequence ||
                          q.front() == SearchPattern::kOneCharacter)) {
        q.remove_prefix(1);
    }
    return placesFrom(q, text, true);
}

TEST(MatchPattern, AgreesWithTryingEveryPlacement) {
    // The seed is fixed, and the standard lays down the numbers mt19937 yields, so a failing pair
    // comes up again on the next run.
    std::mt19937 random(20);
    // Few letters and short lengths make near misses and repeated runs frequent. The x in the
    // texts cannot occur in a pattern, so it can be covered only by a wildcard or stand outside
    // the match.
    const std::string letters = "ab#^";
    for (int i = 0; i < 20000; ++i) {
        std::string typed;
        const int patternLength = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < patternLength; ++k) {
            typed += letters[random() % letters.size()];
        }
        std::string text;
        const int textLength = static_cast<int>(random() % 10);
        for (int k = 0; k < textLength; ++k) {
            text += "abx"[random() % 3];
        }
        // Model and matcher read the same compiled items, so this compares matching alone; how
        // typed text is compiled is checked by the CompilePattern tests.
        const SearchPattern p = compilePattern(typed, false);
        ASSERT_EQ(matchPattern(text, &p, false), modelMatch(text, p))
            << "pattern " << typed << " text " << text;
    }
}

TEST(MatchPattern, NoPatternMatchesEverything) {
    // A null pattern means no filter: everything matches, even an empty text.
    EXPECT_TRUE(matchPattern("anything", nullptr, false));
    EXPECT_TRUE(matchPattern("", nullptr, true));
}

TEST(CompilePattern, MarkersAndEscapes) {
    // A "#" before "#" or "^" makes that character a literal; before anything else, or at the very
    // end, it is the wildcard. So "##" gives '#', "#^" gives '^', and the last "#" a marker. The
    // eleven typed characters become ten items less the escapes' extra signs, in the order listed.
    const SearchPattern p = compilePattern("a#b^c##d#^e#", false);
    const std::string expected{
        'a', SearchPattern::kAnySequence, 'b', SearchPattern::kOneCharacter, 'c', '#', 'd', '^',
        'e', SearchPattern::kAnySequence};
    EXPECT_EQ(p.items, expected);
    EXPECT_FALSE(p.ignoreCase);
}

TEST(CompilePattern, FoldsOnlyAtoZ) {
    const SearchPattern p = compilePattern(platform::ansi("müßig"), true);
    // The pattern is stored already folded, so matching has to fold the text alone. The bytes of ü
    // and ß stay as they are.
    EXPECT_EQ(p.items, platform::ansi("MüßIG"));
    EXPECT_TRUE(p.ignoreCase);
}

TEST(CompilePattern, KeepsAtMost255Items) {
    // A pattern that is too long is cut, not refused; the 45 characters beyond the limit are
    // dropped without notice.
    const SearchPattern p = compilePattern(std::string(300, 'x'), false);
    EXPECT_EQ(p.items.size(), util::kMaxPatternLength);
}

TEST(MatchPattern, RestartsEndOnLongTexts) {
    // Each restart drops the first run; a long text of near misses must still end.
    const SearchPattern p = compilePattern("ab^d", false);
    std::string text;
    // Each "abxx" is a near miss: "ab" fits, "^" takes the first x, and the second x stands where
    // d should be. That makes 2000 failed attempts over 8000 characters.
    for (int i = 0; i < 2000; ++i) {
        text += "abxx";
    }
    EXPECT_FALSE(matchPattern(text, &p, false));
    // The one match lies at the very end, so the restarts must neither stop early nor jump over
    // it.
    EXPECT_TRUE(matchPattern(text + "abzd", &p, false));
}

}  // namespace
