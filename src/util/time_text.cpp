/*
 * Turns minutes after midnight into HH:MM text and typed text back into minutes. readTime finds
 * the hour run and the separator behind it, then has wholeNumber judge each half, so the tolerance
 * for odd forms lies mostly in the splitting. parseTime only adds the message and passes the
 * result on unchanged.
 */
#include "util/time_text.h"

#include "util/messages.h"

namespace util {
namespace {

constexpr int kBadTimeString = 1003;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number as the old run time's number reader takes it: an optional sign
// and at least one digit, nothing else. Values far outside any time are refused
// rather than overflowing.
std::optional<int> wholeNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        // The bound is tested after each digit, so value is at most 100000 before this step and
        // 1000009 after it, which fits an int.
        value = value * 10 + (text[i] - '0');
        if (value > 100000) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ') {
            kept += c;
        }
    }
    return kept;
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return value >= 0 && value < 10 ? "0" + text : text;
}

}  // namespace

std::string formatTime(int minutes) {
    if (minutes == kNoTime) {
        return {};
    }
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

std::optional<int> readTime(std::string_view text) {
    if (text.empty()) {
        return kNoTime;
    }
    std::size_t start = 0;
    while (start < text.size() && !isDigit(text[start]) && text[start] != '-') {
        ++start;
    }
    // A "-" stays in the run: "8-30" is all hour part with no separator left and is refused, and
    // "-8:00" gives -8, which the range check refuses.
    std::size_t end = start;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '-')) {
        ++end;
    }
    const std::string_view hourPart = text.substr(start, end - start);
    std::size_t separator = end;
    if (separator < text.size() && text[separator] == ' ') {
        // Blanks are ignored, unless they are all that separates two numbers.
        std::size_t next = separator;
        while (next < text.size() && text[next] == ' ') {
            ++next;
        }
        // "8 : 05" moves the separator on to the colon. In "8  00" it stays at the first blank and
        // withoutBlanks drops the second. It also stays in "8 ", where wholeNumber refuses the
        // empty minute part.
        if (next < text.size() && !isDigit(text[next])) {
            separator = next;
        }
    }
    if (separator >= text.size()) {
        return std::nullopt;  // no minute part
    }
    const std::optional<int> hour = wholeNumber(hourPart);
    const std::optional<int> minute = wholeNumber(withoutBlanks(text.substr(separator + 1)));
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59 ||
        *minute % 5 != 0) {
        return std::nullopt;
    }
    return *hour * 60 + *minute;
}

std::optional<int> parseTime(platform::Services& services, std::string_view text) {
    const std::optional<int> minutes = readTime(text);
    // The empty text gives kNoTime, which is a value and not nullopt, so it raises no message.
    if (!minutes) {
        attentionMessage(services, kBadTimeString, platform::Icon::Error);
    }
    return minutes;
}

}  // namespace util
