#include "util/text_pattern.h"

namespace util {
namespace {

constexpr char kAny = SearchPattern::kAnySequence;
constexpr char kOne = SearchPattern::kOneCharacter;

bool isMarker(char c) {
    return c == kAny || c == kOne;
}

// Only a to z are folded, so umlauts and ß are compared as typed.
std::string upperAz(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// One pass over the runs of `q` (which starts with a literal) against `t`.
// Returns whether every run was placed; `t` is left shortened as far as the pass
// came, and emptied when even the first run is missing.
bool placeRuns(std::string_view q, std::string& t) {
    bool ok = true;
    bool floating = true;
    bool firstRun = true;
    std::size_t s = 0;
    while (s < q.size() && ok) {
        std::size_t end = s;
        while (end < q.size() && !isMarker(q[end])) {
            ++end;
        }
        const std::string_view run = q.substr(s, end - s);
        s = end;
        const std::size_t found = t.find(run);
        ok = found != std::string::npos && (floating || found == 0);
        if (firstRun && !ok) {
            t.clear();
        }
        firstRun = false;
        if (!ok) {
            break;
        }
        t.erase(0, found + run.size());
        while (s < q.size() && isMarker(q[s])) {
            if (q[s] == kAny) {
                floating = true;
            } else {
                if (!t.empty()) {
                    t.erase(0, 1);
                }
                floating = false;
            }
            ++s;
        }
    }
    return ok;
}

}  // namespace

SearchPattern compilePattern(std::string_view typed, bool ignoreCase) {
    const std::string text = ignoreCase ? upperAz(typed) : std::string(typed);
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
    std::string t = ignoreCase ? upperAz(text) : std::string(text);
    const std::string& p = pattern->items;
    if (p.find(kAny) == std::string::npos && p.find(kOne) == std::string::npos) {
        return t.find(p) != std::string::npos;
    }
    std::size_t lead = 0;
    while (lead < p.size() && isMarker(p[lead])) {
        ++lead;
    }
    const std::string_view q = std::string_view(p).substr(lead);
    if (q.empty()) {
        return true;
    }
    // Each failed pass has removed at least the first run from t (or emptied it),
    // so the restarts end.
    for (;;) {
        const bool ok = placeRuns(q, t);
        if (ok || t.empty()) {
            return ok;
        }
    }
}

}  // namespace util
