// util/byte_finder.h
//
// Looks for a plain run (a text pattern without markers) in stored text bytes
// as they read once each byte is put through `toCompared` (character set and
// case folding), without making the compared text first. Horspool's shifts are
// taken from the last byte of the window, so most bytes of a text are never
// looked at. The run and the table must outlive the finder.

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace util {

class ByteFinder {
public:
    ByteFinder(std::string_view run, const std::array<char, 256>& toCompared)
        : m_run(run), m_toCompared(toCompared) {
        const std::size_t m = m_run.size();
        std::array<std::size_t, 256> shiftOfCompared;
        shiftOfCompared.fill(m);
        for (std::size_t j = 0; j + 1 < m; ++j) {
            shiftOfCompared[static_cast<std::uint8_t>(m_run[j])] = m - 1 - j;
        }
        for (std::size_t b = 0; b < m_shift.size(); ++b) {
            m_shift[b] = shiftOfCompared[static_cast<std::uint8_t>(m_toCompared[b])];
        }
    }

    // Whether the run occurs in the `length` bytes at `text` (an empty run does).
    [[nodiscard]] bool occursIn(const std::uint8_t* text, std::size_t length) const {
        const std::size_t m = m_run.size();
        if (m == 0) {
            return true;
        }
        if (m > length) {
            return false;
        }
        const char last = m_run[m - 1];
        for (std::size_t at = 0; at + m <= length;) {
            const std::uint8_t tail = text[at + m - 1];
            if (m_toCompared[tail] == last) {
                std::size_t j = m - 1;
                while (j > 0 && m_toCompared[text[at + j - 1]] == m_run[j - 1]) {
                    --j;
                }
                if (j == 0) {
                    return true;
                }
            }
            at += m_shift[tail];
        }
        return false;
    }

private:
    std::string_view m_run;
    const std::array<char, 256>& m_toCompared;
    std::array<std::size_t, 256> m_shift{};
};

}  // namespace util
