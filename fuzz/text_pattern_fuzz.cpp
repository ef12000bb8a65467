// The text pattern: whether a text matches must agree with a model that tries
// every placement of the pattern's runs (remembered per position, so it stays
// fast on long inputs).
//
// Input: a byte of flags (1: ignore case), the typed pattern as a 32-bit length
// and its bytes, then the text.

#include <vector>

#include "fuzz/fuzz_support.h"
#include "util/text_pattern.h"

namespace {

using util::SearchPattern;

bool isMarker(char c) {
    return c == SearchPattern::kAnySequence || c == SearchPattern::kOneCharacter;
}

// Does q[from..] place in t[at..]? `floating`: the next run may start anywhere.
class Model {
public:
    Model(std::string_view q, std::string_view t)
        : m_q(q), m_t(t), m_memo(2 * (q.size() + 1) * (t.size() + 1), -1) {}

    bool places(std::size_t from, std::size_t at, bool floating) {
        if (from >= m_q.size()) {
            return true;
        }
        signed char& memo = m_memo[((from * (m_t.size() + 1)) + at) * 2 + (floating ? 1 : 0)];
        if (memo >= 0) {
            return memo == 1;
        }
        std::size_t end = from;
        while (end < m_q.size() && !isMarker(m_q[end])) {
            ++end;
        }
        const std::string_view run = m_q.substr(from, end - from);
        bool result = false;
        for (std::size_t p = at; !result && p + run.size() <= m_t.size(); ++p) {
            if (!floating && p > at) {
                break;
            }
            if (m_t.substr(p, run.size()) != run) {
                continue;
            }
            std::size_t next = p + run.size();
            bool nextFloating = floating;
            std::size_t s = end;
            for (; s < m_q.size() && isMarker(m_q[s]); ++s) {
                if (m_q[s] == SearchPattern::kAnySequence) {
                    nextFloating = true;
                } else {
                    next = std::min(next + 1, m_t.size());
                    nextFloating = false;
                }
            }
            result = places(s, next, nextFloating);
        }
        memo = result ? 1 : 0;
        return result;
    }

private:
    std::string_view m_q;
    std::string_view m_t;
    std::vector<signed char> m_memo;
};

std::string upperAz(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool ignoreCase = (in.byte() & 1) != 0;
    const std::string_view typed = in.piece(600);
    const std::string_view text = in.take(1000);
    const SearchPattern pattern = util::compilePattern(typed, ignoreCase);
    fuzz::expect(pattern.items.size() <= util::kMaxPatternLength, "a pattern keeps 255 items");
    const bool match = util::matchPattern(text, &pattern, ignoreCase);

    const std::string t = ignoreCase ? upperAz(text) : std::string(text);
    std::string_view q = pattern.items;
    bool expected = false;
    if (q.find(SearchPattern::kAnySequence) == std::string_view::npos &&
        q.find(SearchPattern::kOneCharacter) == std::string_view::npos) {
        expected = t.find(q) != std::string::npos;
    } else {
        while (!q.empty() && isMarker(q.front())) {
            q.remove_prefix(1);
        }
        expected = Model(q, t).places(0, 0, true);
    }
    fuzz::expect(match == expected, "the matcher agrees with trying every placement");
    return 0;
}
