/*
 * Converts between dates and day numbers, derives weekday, day of the year and ISO week, and
 * writes and reads date text. dayNumberOf and dateOf are inverses that count years from 1 March,
 * which puts the leap day at the end of the year. The arithmetic does not check its dates, so
 * parseDateText calls isValidDate before dayNumberOf. No state is kept between calls.
 */
#include "calendar/date.h"

#include <charconv>
#include <cstdio>

#include "util/text_utils.h"

namespace calendar {

namespace {

// Division rounding towards minus infinity, so that the formulas below hold for
// day numbers and years before their epochs too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division rounds towards zero, so -1 / 4 is 0; a remainder with differing signs takes one
    // more off and gives -1.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// Worked in 64 bits: a damaged record can hold any 32-bit day number, and every
// one of them must give its date (years up to about +-5.9 million) without
// overflowing on the way.
DayNumber dayNumberOf(int day, int month, int year) {
    // January and February count as months 10 and 11 of the year before. 5 March 1992 has m = 0,
    // cy = 19, ya = 92 and gives 693960 + 33603 + 0 + 5 + 1721119 = 2448687.
    std::int64_t m = month;
    std::int64_t y = year;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const std::int64_t cy = floorDiv(y, 100);
    const std::int64_t ya = y - 100 * cy;
    return static_cast<DayNumber>(floorDiv(146097 * cy, 4) + (1461 * ya) / 4 + (153 * m + 2) / 5 +
                                  day + 1721119);
}

// Undoes dayNumberOf step by step: century, year, month, day, with `j` and `d` reused for the
// remainders. 2448687 gives y = 19, j = 92, d = 5 as the day of the March year and m = 0, so 5
// March 1992.
CalendarDate dateOf(DayNumber n) {
    std::int64_t j = static_cast<std::int64_t>(n) - 1721119;
    const std::int64_t y = floorDiv(4 * j - 1, 146097);
    j = 4 * j - 1 - 146097 * y;
    std::int64_t d = j / 4;
    j = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * j;
    d = (d + 4) / 4;
    const std::int64_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    CalendarDate date;
    date.day = static_cast<int>((d + 5) / 5);
    date.year = static_cast<int>(100 * y + j);
    if (m < 10) {
        date.month = static_cast<int>(m + 3);
    } else {
        date.month = static_cast<int>(m - 9);
        date.year += 1;
    }
    return date;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    switch (month) {
        case 2:
            return isLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

int weekdayOf(DayNumber n) {
    // Day numbers of the valid range are positive, so % gives 0..6.
    const int w = n % 7;
    return w < 0 ? w + 7 : w;
}

int weekdayOf(int day, int month, int year) {
    return weekdayOf(dayNumberOf(day, month, year));
}

// Months are added up at 30.6 days each, and `base` removes the offset. January and February count
// as months 14 and 15, so the leap day matters only from March on: 1 March gives 122 + 1 - 63 =
// 60, in a leap year 61.
int dayOfYear(int day, int month, int year) {
    int k = 13;
    int base = 428;
    if (month >= 3) {
        k = 1;
        base = 63 - (isLeapYear(year) ? 1 : 0);
    }
    return ((month + k) * 306) / 10 + day - base;
}

CalendarDate dateOfDayOfYear(int n, int year) {
    const int leap = isLeapYear(year) ? 1 : 0;
    const int b = n - leap;
    CalendarDate date;
    date.year = year;
    // With the leap day taken off, up to 59 means January or February. Day 60 of a leap year has b
    // = 59, s = 488 and q = 15, so 29 February.
    if (b <= 59) {
        const int s = n + 428;
        const int q = (s * 10) / 306;
        date.month = q - 13;
        date.day = s - (q * 306) / 10;
    } else {
        const int s = b + 63;
        const int q = (s * 10) / 306 - 1;
        date.month = q;
        date.day = s - ((q + 1) * 306) / 10;
    }
    // On 31 January, 31 March and 31 August the division comes out even and lands on day 0 of the
    // next month: day 31 gives s = 459, q = 15.
    if (date.day == 0) {
        date.day = 31;
        date.month -= 1;
    }
    return date;
}

int weekNumber(int day, int month, int year) {
    int d = 1;
    while (weekdayOf(d, 1, year) != kThursday) {
        ++d;
    }
    // `d` is the first Thursday, 1..7, so week 1 starts on d - 3 January, possibly in the old
    // year. For 1992 d = 2, which gives 30 December 1991.
    const DayNumber mondayOfWeek1 = dayNumberOf(1, 1, year) + (d - 3) - 1;
    const DayNumber monday = dayNumberOf(day, month, year) - weekdayOf(day, month, year);
    // Earlier days belong to the last week of the previous year: 1 January 1993, a Friday, gets
    // week 53 of 1992.
    if (monday < mondayOfWeek1) {
        return weekNumber(31, 12, year - 1);
    }
    int w = (monday - mondayOfWeek1) / 7 + 1;
    // A week 53 whose Thursday falls in the next year is that year's week 1, as for 31 December
    // 1991, a Tuesday.
    if (w == 53 && weekdayOf(31, 12, year) < kThursday) {
        w = 1;
    }
    return w;
}

bool isValidDate(int day, int month, int year, int monthCount) {
    return yearInRange(year) && month >= 1 && month <= monthCount && day >= 1 &&
           day <= daysInMonth(month, year);
}

std::string dateTextOf(int day, int month, int year) {
    // The widths are minimums: three ints of up to 11 characters, two dots and the closing zero
    // need 36 bytes.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%2d.%2d.%5d", day, month, year);
    return buffer;
}

std::string dateText(DayNumber n) {
    const CalendarDate d = dateOf(n);
    return dateTextOf(d.day, d.month, d.year);
}

DayNumber todayDayNumber(const platform::Clock& clock) {
    const platform::LocalDateTime now = clock.now();
    return dayNumberOf(now.day, now.month, now.year);
}

namespace {

// The remaining text of a typed date, consumed from the front.
class DateTokens {
public:
    explicit DateTokens(std::string_view text) : m_rest(text) {}

    [[nodiscard]] bool empty() const { return m_rest.empty(); }
    [[nodiscard]] bool textFollowed() const { return m_textFollowed; }
    [[nodiscard]] bool startsWithNumber() const {
        return !m_rest.empty() && (isNumberChar(m_rest.front()));
    }

    // The longest run of digits and "-", then one separator if text remains.
    // nullopt when the run is empty or no valid integer. textFollowed() tells
    // whether anything stood after the run, the separator included.
    std::optional<int> number() {
        std::size_t n = 0;
        while (n < m_rest.size() && isNumberChar(m_rest[n])) {
            ++n;
        }
        const std::string_view token = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        m_textFollowed = !m_rest.empty();
        if (m_textFollowed) {
            m_rest.remove_prefix(1);
        }
        if (token.empty()) {
            return std::nullopt;
        }
        int value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // A "-" belongs to the run, so "1-2" is one token that from_chars does not read to its
        // end, and it is refused.
        if (error != std::errc() || end != token.data() + token.size()) {
            return std::nullopt;
        }
        return value;
    }

    // Leading blanks removed; the text up to the first blank (which is dropped
    // too), or the whole rest.
    std::string_view word() {
        while (!m_rest.empty() && m_rest.front() == ' ') {
            m_rest.remove_prefix(1);
        }
        const std::size_t blank = m_rest.find(' ');
        std::string_view w = m_rest;
        if (blank == std::string_view::npos) {
            m_rest = {};
        } else {
            w = m_rest.substr(0, blank);
            m_rest.remove_prefix(blank + 1);
        }
        return w;
    }

private:
    static bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }
    std::string_view m_rest;
    bool m_textFollowed = false;
};

std::optional<int> monthByName(std::string_view word, const std::vector<std::string>& monthNames) {
    // An empty word names no month (it would be "contained" in every name).
    if (word.empty()) {
        return std::nullopt;
    }
    const std::string upperWord = util::upperText(word);
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        // The first name that contains the word anywhere wins: "ju" finds Juni before Juli,
        // "ember" finds September.
        if (util::upperText(monthNames[i]).find(upperWord) != std::string::npos) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DayNumber> parseDateText(std::string_view text,
                                       const std::vector<std::string>& monthNames,
                                       DayNumber current, int monthCount) {
    constexpr std::size_t kMaxText = 40;
    DateTokens tokens(text.substr(0, kMaxText));
    const CalendarDate now = dateOf(current);
    if (monthCount < 0) {
        monthCount = static_cast<int>(monthNames.size());
    }

    const std::optional<int> day = tokens.number();
    if (!day || !tokens.textFollowed()) {
        return std::nullopt;
    }
    std::optional<int> month;
    if (tokens.startsWithNumber()) {
        month = tokens.number();
    } else {
        month = monthByName(tokens.word(), monthNames);
    }
    if (!month) {
        return std::nullopt;
    }
    // Only the year may be left out: "1.2" takes it from `current`, while a day alone has been
    // refused above.
    int year = now.year;
    if (!tokens.empty()) {
        const std::optional<int> y = tokens.number();
        if (!y || tokens.textFollowed()) {
            return std::nullopt;
        }
        year = *y;
        if (year >= 80 && year <= 99) {
            year += 1900;
        } else if (year >= 1 && year <= 79) {
            year += 2000;
        }
    }
    // dayNumberOf would turn 31.2 into a day in March, so the date is checked first. This also
    // refuses years such as 0 or 100, which the century rule leaves as typed.
    if (!isValidDate(*day, *month, year, monthCount)) {
        return std::nullopt;
    }
    return dayNumberOf(*day, *month, year);
}

}  // namespace calendar
