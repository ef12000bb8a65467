// util/text_pattern.h
//
// The pattern language of the text search: "#" stands for any sequence of
// characters, "^" for exactly one; "##" and "#^" are the characters themselves.
// Upper-case folding, when asked for, changes only the letters a to z, so umlauts
// and ß are compared as they are.

#pragma once
#include <string>
#include <string_view>

namespace util {

// The compiled text: literal bytes, with kAnySequence and kOneCharacter as the two
// markers (a text of at most 255 bytes, as the selection of a result list keeps it).
struct SearchPattern {
    static constexpr char kAnySequence = '\0';
    static constexpr char kOneCharacter = '\1';
    std::string items;
    bool ignoreCase = false;
    friend bool operator==(const SearchPattern&, const SearchPattern&) = default;
};

inline constexpr std::size_t kMaxPatternLength = 255;

SearchPattern compilePattern(std::string_view typed, bool ignoreCase);

// No pattern (nullptr) matches every text. A pattern without markers matches
// where it occurs anywhere in the text. Otherwise (leading markers left out) the
// text matches when its literal runs can be placed in order: "^" fixes the next
// run one character further on, "#" lets it float, and markers after the last run
// demand nothing. Every placement counts, also one that begins inside an
// occurrence of a run that led nowhere.
bool matchPattern(std::string_view text, const SearchPattern* pattern, bool ignoreCase);

}  // namespace util
