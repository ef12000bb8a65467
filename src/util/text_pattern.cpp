#include "util/text_pattern.h"

#include <vector>

#include "util/text_utils.h"

namespace util {
namespace {

constexpr char kAny = SearchPattern::kAnySequence;
constexpr char kOne = SearchPattern::kOneCharacter;

bool isMarker(char c) {
    return c == kAny || c == kOne;
}

// The pattern after its leading markers, cut into segments: a segment is a run
// with the runs fixed behind it by "^" (each "^" one character between them);
// "#" between two runs starts a new, floating segment. Trailing markers demand
// nothing and are dropped.
struct Piece {
    std::size_t offset;  // from the start of its segment
    std::string_view run;
};
struct Segment {
    std::size_t skip = 0;    // characters the segment must stay behind the one before
    std::size_t length = 0;  // from its first to the end of its last run
    std::vector<Piece> pieces;
};

std::vector<Segment> segmentsOf(std::string_view q) {
    std::vector<Segment> segments;
    std::size_t s = 0;
    std::size_t skip = 0;
    bool floating = true;
    while (s < q.size()) {
        std::size_t end = s;
        while (end < q.size() && !isMarker(q[end])) {
            ++end;
        }
        const std::string_view run = q.substr(s, end - s);
        if (floating) {
            segments.push_back({skip, 0, {}});
        } else {
            segments.back().length += skip;
        }
        Segment& segment = segments.back();
        segment.pieces.push_back({segment.length, run});
        segment.length += run.size();
        skip = 0;
        floating = false;
        for (s = end; s < q.size() && isMarker(q[s]); ++s) {
            if (q[s] == kAny) {
                floating = true;
            } else {
                ++skip;
                floating = false;
            }
        }
    }
    return segments;
}

bool segmentAt(std::string_view t, std::size_t at, const Segment& segment) {
    for (const Piece& piece : segment.pieces) {
        if (t.compare(at + piece.offset, piece.run.size(), piece.run) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

SearchPattern compilePattern(std::string_view typed, bool ignoreCase) {
    const std::string text = ignoreCase ? upperText(typed) : std::string(typed);
    SearchPattern pattern;
    pattern.ignoreCase = ignoreCase;
    for (std::size_t i = 0; i < text.size() && pattern.items.size() < kMaxPatternLength; ++i) {
        const char c = text[i];
        if (c == '#' && i + 1 < text.size() && (text[i + 1] == '#' || text[i + 1] == '^')) {
            pattern.items.push_back(text[i + 1]);
            ++i;
        } else if (c == '#') {
            pattern.items.push_back(kAny);
        } else if (c == '^') {
            pattern.items.push_back(kOne);
        } else {
            pattern.items.push_back(c);
        }
    }
    return pattern;
}

bool matchPattern(std::string_view text, const SearchPattern* pattern, bool ignoreCase) {
    if (pattern == nullptr) {
        return true;
    }
    std::string t = ignoreCase ? upperText(text) : std::string(text);
    const std::string& p = pattern->items;
    if (p.find(kAny) == std::string::npos && p.find(kOne) == std::string::npos) {
        return t.find(p) != std::string::npos;
    }
    std::size_t lead = 0;
    while (lead < p.size() && isMarker(p[lead])) {
        ++lead;
    }
    // Every placement is tried: each segment goes to the first place at which it
    // fits behind the one before. An earlier end never leaves less room for the
    // segments after it, so the first places are as good as any.
    std::size_t from = 0;
    for (const Segment& segment : segmentsOf(std::string_view(p).substr(lead))) {
        std::size_t at = from + segment.skip;
        while (at + segment.length <= t.size() && !segmentAt(t, at, segment)) {
            ++at;
        }
        if (at + segment.length > t.size()) {
            return false;
        }
        from = at + segment.length;
    }
    return true;
}

}  // namespace util
