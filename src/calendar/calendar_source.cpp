/*
 * Collects the statements in a Source and builds the Calendar only after the last line, so a bad
 * line never leaves a half-filled calendar. parseCalendarSource cuts and trims the lines,
 * parseLine handles one statement, and parseHoliday takes over for holiday lines. Helpers report a
 * bad value as nullopt; the parsers return an error text, empty for success, to which the line
 * number is added. Statements may come in any order, and a repeated one replaces the earlier,
 * except that holidays add up.
 */
#include "calendar/calendar_source.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "calendar/date.h"
#include "platform/charset.h"

namespace calendar {
namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

// The text after the first `n` words, without leading and trailing blanks.
std::string_view restAfterWords(std::string_view line, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
    }
    std::string_view rest = line.substr(at);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    return rest;
}

// The whole text must be one integer within min..max: "12x", an empty text and a value too big for
// int give nullopt. from_chars accepts a minus but no plus, so a leading plus is skipped by hand
// and "+39" gives 39.
std::optional<int> number(std::string_view text, int min, int max) {
    int value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

// "-" for none, else a year of the calendar's range.
std::optional<std::int16_t> yearLimit(std::string_view text) {
    // 0 stands for no limit. It lies outside 1582..2399, so a typed 0 is refused and cannot pass
    // for one.
    if (text == "-") {
        return 0;
    }
    const auto year = number(text, kFirstYear, kLastYear);
    return year ? std::optional<std::int16_t>(static_cast<std::int16_t>(*year)) : std::nullopt;
}

// "d.m" as the day of a common year.
std::optional<int> commonYearDay(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view monthText = text.substr(dot + 1);
    if (!monthText.empty() && monthText.back() == '.') {
        monthText.remove_suffix(1);
    }
    const auto month = number(monthText, 1, 12);
    if (!month) {
        return std::nullopt;
    }
    constexpr int kCommonYear = 1991;
    // The month is read first because it bounds the day. In a common year 29.2 is refused; 3.10
    // gives 336 + 3 - 63 = day 276.
    const auto day = number(text.substr(0, dot), 1, daysInMonth(*month, kCommonYear));
    if (!day) {
        return std::nullopt;
    }
    return dayOfYear(*day, *month, kCommonYear);
}

std::optional<bool> state(std::string_view text) {
    if (text == "active") {
        return true;
    }
    if (text == "inactive") {
        return false;
    }
    return std::nullopt;
}

// `rule` is filled while the words are checked, so after an error it is partly set and the caller
// must drop it.
std::string parseHoliday(std::string_view line, HolidayRule& rule) {
    const auto w = splitWords(line);
    // Word 0 is the keyword and word 7 the start of the name, so eight words also make sure that a
    // name is there.
    if (w.size() < 8) {
        return "holiday needs: state kind value weekday from to name";
    }
    const auto active = state(w[1]);
    if (!active) {
        return "state must be active or inactive";
    }
    rule.active = *active;
    if (w[2].size() != 1) {
        return "unknown kind";
    }
    rule.kind = w[2][0];
    std::optional<int> value;
    switch (rule.kind) {
        case kFixedDate:
        case kWeekdayOnOrAfter:
            value = commonYearDay(w[3]);
            break;
        case kEasterRelative:
        case kAdventRelative:
            value = number(w[3], -366, 366);
            break;
        case kLeapDay:
            value = w[3] == "-" ? std::optional<int>(0) : std::nullopt;
            break;
        default:
            return "unknown kind";
    }
    if (!value) {
        return "bad value for this kind";
    }
    rule.value = static_cast<std::int16_t>(*value);
    if (rule.kind == kWeekdayOnOrAfter) {
        const auto weekday = number(w[4], 0, 6);
        if (!weekday) {
            return "kind W needs a weekday 0..6";
        }
        rule.weekday = static_cast<std::uint8_t>(*weekday);
    } else if (w[4] != "-") {
        return "only kind W takes a weekday";
    }
    const auto from = yearLimit(w[5]);
    const auto to = yearLimit(w[6]);
    if (!from || !to) {
        return "years must be - or 1582..2399";
    }
    // Compared only when both are set: with 1990 and "-" the open end is 0, and 1990 > 0 would
    // refuse a valid rule.
    if (*from != 0 && *to != 0 && *from > *to) {
        return "from year after to year";
    }
    rule.fromYear = *from;
    rule.toYear = *to;
    // Cut from the line itself, not joined from `w`, so blanks inside the name survive. The length
    // is checked after the conversion because it must fit one byte in the file and counts
    // single-byte characters: ß takes two bytes in UTF-8 but one in ANSI.
    rule.name = platform::utf8ToAnsi(restAfterWords(line, 7));
    if (rule.name.size() > 255) {
        return "name longer than 255 characters";
    }
    return {};
}

// What the statements have given so far. Type 0, an empty list or an unset weekend means that the
// statement has not been seen. Of the header in `weekend` only the four weekend fields are used.
struct Source {
    char type = 0;
    std::vector<std::string> weekdays;
    std::vector<std::string> months;
    std::optional<CalendarHeader> weekend;
    std::vector<HolidayRule> holidays;
};

std::string parseLine(std::string_view line, Source& source) {
    const auto w = splitWords(line);
    const std::string_view key = w[0];
    if (key == "type") {
        if (w.size() != 2 || (w[1] != "G" && w[1] != "E")) {
            return "type must be G or E";
        }
        source.type = w[1][0];
    } else if (key == "weekdays" || key == "months") {
        auto& names = key == "weekdays" ? source.weekdays : source.months;
        const std::size_t expected = key == "weekdays" ? 7 : 12;
        if (w.size() != expected + 1) {
            return std::string(key) + " needs " + std::to_string(expected) + " names";
        }
        names.clear();
        for (std::size_t i = 1; i < w.size(); ++i) {
            names.push_back(platform::utf8ToAnsi(w[i]));
        }
    } else if (key == "weekend") {
        // Each of these lines tests the word count before it indexes `w`, so a short statement
        // ends in the error below instead of a read past the end.
        const auto day1 = w.size() == 5 ? number(w[1], 0, 6) : std::nullopt;
        const auto day2 = w.size() == 5 ? number(w[3], 0, 6) : std::nullopt;
        const auto on1 = w.size() == 5 ? state(w[2]) : std::nullopt;
        const auto on2 = w.size() == 5 ? state(w[4]) : std::nullopt;
        if (!day1 || !day2 || !on1 || !on2) {
            return "weekend needs: day active|inactive day active|inactive";
        }
        CalendarHeader h;
        h.weekendDay1 = static_cast<std::uint8_t>(*day1);
        h.weekendDay1Active = *on1;
        h.weekendDay2 = static_cast<std::uint8_t>(*day2);
        h.weekendDay2Active = *on2;
        source.weekend = h;
    } else if (key == "holiday") {
        HolidayRule rule;
        std::string error = parseHoliday(line, rule);
        if (!error.empty()) {
            return error;
        }
        // The header keeps the count as a signed 16-bit number, so 32767 holidays fit and the next
        // one is refused.
        if (source.holidays.size() >=
            static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            return "too many holidays";
        }
        source.holidays.push_back(std::move(rule));
    } else {
        return "unknown statement " + std::string(key);
    }
    return {};
}

}  // namespace

std::unique_ptr<Calendar> parseCalendarSource(std::string_view utf8, const platform::Clock& clock,
                                              std::string& error) {
    Source source;
    int lineNumber = 0;
    std::size_t at = 0;
    // With <= the empty piece after a final newline still gets a turn and is skipped as blank;
    // `at` then becomes size + 1 and ends the loop.
    while (at <= utf8.size()) {
        std::size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        const std::string_view line = restAfterWords(utf8.substr(at, end - at), 0);
        at = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string problem = parseLine(line, source);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return nullptr;
        }
    }
    // parseLine has checked the list lengths, so a list that is not empty has its 7 or 12 names. A
    // calendar without holidays is accepted.
    if (source.type == 0 || source.weekdays.empty() || source.months.empty() || !source.weekend) {
        error = "type, weekdays, months and weekend are all needed";
        return nullptr;
    }
    std::unique_ptr<Calendar> cal = makeCalendar(source.type, clock);
    // Only the weekend fields and the count are set; the rest of the header stays as makeCalendar
    // left it.
    CalendarHeader& header = cal->header();
    header.weekendDay1 = source.weekend->weekendDay1;
    header.weekendDay1Active = source.weekend->weekendDay1Active;
    header.weekendDay2 = source.weekend->weekendDay2;
    header.weekendDay2Active = source.weekend->weekendDay2Active;
    // Taken before the list is moved away below, after which its size can no longer be relied on.
    header.holidayCount = static_cast<std::int16_t>(source.holidays.size());
    cal->weekdayNames() = std::move(source.weekdays);
    cal->monthNames() = std::move(source.months);
    cal->editHolidays() = std::move(source.holidays);
    return cal;
}

}  // namespace calendar
