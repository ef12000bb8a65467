/*
 * Answers date questions for a calendar with its own weekend days, names and holiday rules, and
 * moves a current date within its range of years. Plain date arithmetic is passed on to the free
 * functions of the namespace; the class adds the range, the names and the free days. Every holiday
 * question goes through holidayEntries, which keeps the holidays of one year in a cache and
 * rebuilds it when another year is asked for or the rules were opened for editing. A second
 * calendar type also frees the first working day after a holiday that fell on a weekend day.
 */
#include "calendar/calendar.h"

#include <cstdio>
#include <new>

#include "resources/string_table.h"

namespace calendar {

// The base constructor runs only the base reset, even when a SubstituteDayCalendar is being built;
// that class therefore resets again in its own constructor.
Calendar::Calendar(const platform::Clock& clock) : m_clock(clock) {
    Calendar::reset();
}

Calendar::~Calendar() = default;

void Calendar::setToday() {
    const platform::LocalDateTime now = m_clock.now();
    setCurrentDate(now.day, now.month, now.year);
}

DayNumber Calendar::dayNumberOf(int day, int month, int year) const {
    return calendar::dayNumberOf(day, month, year);
}

CalendarDate Calendar::dateOf(DayNumber n) const {
    return calendar::dateOf(n);
}

bool Calendar::yearInRange(int year) const {
    return year >= firstYear() && year <= lastYear();
}

// On false, year keeps its value; nextMonth and prevMonth rely on this to leave the whole date
// unchanged at the ends of the range.
bool Calendar::stepYear(int delta, int& year) const {
    // In 64 bits, so that no delta can overflow on the way to the range test.
    const std::int64_t stepped = static_cast<std::int64_t>(year) + delta;
    if (stepped < firstYear() || stepped > lastYear()) {
        return false;
    }
    year = static_cast<int>(stepped);
    return true;
}

int Calendar::daysInMonth(int month, int year) const {
    return calendar::daysInMonth(month, year);
}

// The year is ignored: the count comes from the header, which is why parseDate can pass 0.
int Calendar::monthCount(int) const {
    return m_header.monthNameCount;
}

// An empty string also stands for a month without a name, as for every month after reset, which
// clears the names but keeps the count at 12.
std::string Calendar::monthName(int month) const {
    if (month < 1 || month > static_cast<int>(m_monthNames.size())) {
        return {};
    }
    return m_monthNames[static_cast<std::size_t>(month) - 1];
}

bool Calendar::isLeapYear(int year) const {
    return calendar::isLeapYear(year);
}

int Calendar::weekday(int day, int month, int year) const {
    return weekdayOf(dayNumberOf(day, month, year));
}

int Calendar::goldenNumber(int year) const {
    return calendar::goldenNumber(year);
}

int Calendar::dayOfYear(int day, int month, int year) const {
    return calendar::dayOfYear(day, month, year);
}

CalendarDate Calendar::dateOfDayOfYear(int n, int year) const {
    return calendar::dateOfDayOfYear(n, year);
}

int Calendar::weekNumber(int day, int month, int year) const {
    return calendar::weekNumber(day, month, year);
}

int Calendar::easterSunday(int year) const {
    return easterSundayOf(year);
}

int Calendar::firstAdvent(int year) const {
    return firstAdventOf(year);
}

// SubstituteDayCalendar has its own version of this test, so callers that mean "not a working day"
// ask here and not isWeekendOrHoliday.
bool Calendar::isFreeDay(int n, int day, int month, int year) const {
    return isWeekendOrHoliday(n, day, month, year);
}

MoonPhaseSet Calendar::moonPhases(int month, int year) const {
    return moonPhasesOf(month, year);
}

int Calendar::holidayDayOfYear(const HolidayRule& rule, int year) const {
    return holidayDayOfYearOf(rule, year);
}

void Calendar::reset() {
    m_weekdayNames.clear();
    m_monthNames.clear();
    m_holidays.clear();
    // Year 0 marks the cache as empty, so the next holidayEntries call builds it from the current
    // rules.
    m_cacheYear = 0;
    for (auto& entry : m_holidayCache) {
        entry.fill(-1);
    }
    m_modified = false;
    setToday();
    m_header.monthNameCount = 12;
    m_header.weekdayNameCount = 7;
    m_header.holidayCount = 0;
    m_gridRows = 6;
    m_loaded = true;
}

bool Calendar::nextMonth(int& month, int& year) const {
    if (month + 1 <= monthCount(year)) {
        ++month;
        return true;
    }
    if (stepYear(1, year)) {
        month = 1;
        return true;
    }
    return false;
}

bool Calendar::prevMonth(int& month, int& year) const {
    if (month - 1 >= 1) {
        --month;
        return true;
    }
    if (stepYear(-1, year)) {
        // Read after the year has stepped, so the month is the last one of the new year.
        month = monthCount(year);
        return true;
    }
    return false;
}

bool Calendar::nextDay(int& day, int& month, int& year) const {
    if (day < daysInMonth(month, year)) {
        ++day;
        return true;
    }
    if (nextMonth(month, year)) {
        day = 1;
        return true;
    }
    return false;
}

bool Calendar::prevDay(int& day, int& month, int& year) const {
    if (day >= 2) {
        --day;
        return true;
    }
    if (prevMonth(month, year)) {
        // The month has already changed here, so its own length counts: 1 March 1992 steps back to
        // 29 February.
        day = daysInMonth(month, year);
        return true;
    }
    return false;
}

// The month is tested before daysInMonth is called, so that function sees only months from 1 to
// the calendar's count.
bool Calendar::isValidDate(int day, int month, int year) const {
    return yearInRange(year) && month >= 1 && month <= monthCount(year) && day >= 1 &&
           day <= daysInMonth(month, year);
}

CalendarDate Calendar::currentCalendarDate() const {
    return dateOf(m_currentDate);
}

void Calendar::setCurrentDate(int day, int month, int year) {
    m_currentDate = dayNumberOf(day, month, year);
}

// A move past either end of the range is dropped as a whole; the date does not stop at the first
// or last day.
void Calendar::moveCurrentDays(int n) {
    const std::int64_t moved = static_cast<std::int64_t>(m_currentDate) + n;
    if (moved >= firstDayNumber() && moved <= lastDayNumber()) {
        m_currentDate = static_cast<DayNumber>(moved);
    }
}

void Calendar::moveCurrentMonth(bool forward) {
    CalendarDate d = currentCalendarDate();
    const bool stepped = forward ? nextMonth(d.month, d.year) : prevMonth(d.month, d.year);
    if (!stepped) {
        return;
    }
    // The day is cut to the new month's length: 31 January 1992 moves to 29 February, and moving
    // back then gives 29 January, not the 31st.
    d.day = std::min(d.day, daysInMonth(d.month, d.year));
    setCurrentDate(d.day, d.month, d.year);
}

void Calendar::moveCurrentYears(int n) {
    CalendarDate d = currentCalendarDate();
    if (stepYear(n, d.year)) {
        // The day is not lowered: dayNumberOf carries 29 February into 1 March.
        setCurrentDate(d.day, d.month, d.year);
    }
}

std::string Calendar::currentDateText() const {
    return dateText(m_currentDate);
}

// The date held so far goes into the parsing as its reference, and it is replaced only when the
// text was understood.
bool Calendar::parseDate(std::string_view text, platform::Services& services) {
    const std::optional<DayNumber> n =
        parseDateText(text, m_monthNames, m_currentDate, monthCount(0));
    if (!n) {
        services.messageBox(
            {resources::loadString(22), {}, platform::Icon::Warning, platform::Buttons::Ok});
        return false;
    }
    m_currentDate = *n;
    return true;
}

void Calendar::buildCache(int year) const {
    for (auto& entry : m_holidayCache) {
        entry.fill(-1);
    }
    // Indexes beyond the 16-bit slots cannot be entered; a file holds at most 32767.
    const std::size_t count = std::min<std::size_t>(m_holidays.size(), 32767);
    for (std::size_t k = 0; k < count; ++k) {
        const int n = holidayDayOfYear(m_holidays[k], year);
        // Results outside 1 to kCacheDays have no place in the cache, so such a rule gives no
        // holiday in this year.
        if (n < 1 || n > kCacheDays) {
            continue;
        }
        // A day's slots fill from the front in rule order, and -1 ends them: rules 2 and 5 on the
        // same day give 2, 5, -1, -1. With all four taken, a further rule for that day is left
        // out.
        for (auto& slot : m_holidayCache[static_cast<std::size_t>(n)]) {
            if (slot == -1) {
                slot = static_cast<std::int16_t>(k);
                break;
            }
        }
    }
    m_cacheYear = year;
}

// Gives rule indexes for day n of the year, inactive rules included, so callers test active
// themselves. Only one year is held: questions that alternate between two years rebuild the cache
// each time.
HolidayEntries Calendar::holidayEntries(int n, int year) const {
    if (year != m_cacheYear || m_cacheYear == 0) {
        buildCache(year);
    }
    if (n < 1 || n > kCacheDays) {
        return {-1, -1, -1, -1};
    }
    return m_holidayCache[static_cast<std::size_t>(n)];
}

bool Calendar::isActiveWeekendDay(int w) const {
    return (w == m_header.weekendDay1 && m_header.weekendDay1Active) ||
           (w == m_header.weekendDay2 && m_header.weekendDay2Active);
}

// n must be the day of the year of the same date, since the weekday is worked out from day, month
// and year but the holidays are looked up by n.
bool Calendar::isWeekendOrHoliday(int n, int day, int month, int year) const {
    if (isActiveWeekendDay(weekday(day, month, year))) {
        return true;
    }
    for (const std::int16_t slot : holidayEntries(n, year)) {
        if (slot == -1) {
            break;
        }
        if (m_holidays[static_cast<std::size_t>(slot)].active) {
            return true;
        }
    }
    return false;
}

bool Calendar::isFreeDayNumber(DayNumber n) const {
    if (n < firstDayNumber() || n > lastDayNumber()) {
        return false;
    }
    const CalendarDate d = dateOf(n);
    return isFreeDay(dayOfYear(d.day, d.month, d.year), d.day, d.month, d.year);
}

// The first active rule in list order gives the name. A day that is free only as a weekend or
// substitute day has none and gives an empty string.
std::string Calendar::holidayNameOf(DayNumber n) const {
    if (!isFreeDayNumber(n)) {
        return {};
    }
    const CalendarDate d = dateOf(n);
    for (const std::int16_t slot : holidayEntries(dayOfYear(d.day, d.month, d.year), d.year)) {
        if (slot == -1) {
            break;
        }
        const HolidayRule& rule = m_holidays[static_cast<std::size_t>(slot)];
        if (rule.active) {
            return rule.name;
        }
    }
    return {};
}

// Appends to the list without clearing it, one line per holiday, such as " 5. 3.: " and the name.
// Inactive holidays are listed too. When memory runs out, the lines added so far stay in the list.
bool Calendar::monthHolidayList(int month, int year, std::vector<std::string>& list) const {
    try {
        const int days = daysInMonth(month, year);
        for (int day = 1; day <= days; ++day) {
            for (const std::int16_t slot : holidayEntries(dayOfYear(day, month, year), year)) {
                if (slot == -1) {
                    break;
                }
                char prefix[40];
                std::snprintf(prefix, sizeof prefix, "%2d.%2d.: ", day, month);
                list.push_back(prefix + m_holidays[static_cast<std::size_t>(slot)].name);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A free day gives 0; otherwise the day itself is counted. With Saturday and Sunday free and no
// holidays, 5 March 1992, a Thursday, is working day 4, since the 1st was a Sunday.
int Calendar::workingDayOfMonth(int day, int month, int year) const {
    if (isFreeDay(dayOfYear(day, month, year), day, month, year)) {
        return 0;
    }
    int count = 0;
    for (int d = 1; d <= day; ++d) {
        if (!isFreeDay(dayOfYear(d, month, year), d, month, year)) {
            ++count;
        }
    }
    return count;
}

// Unlike workingDayOfMonth, a free date still gives the count reached by then: with 1 January a
// holiday and weekends free, Sunday 5 January 1992 gives 2.
int Calendar::workingDaysOfYearUpTo(int day, int month, int year) const {
    const int last = dayOfYear(day, month, year);
    int count = 0;
    for (int n = 1; n <= last; ++n) {
        const CalendarDate d = dateOfDayOfYear(n, year);
        if (!isFreeDay(n, d.day, d.month, d.year)) {
            ++count;
        }
    }
    return count;
}

std::string Calendar::weekdayNameOf(DayNumber n) const {
    if (n < firstDayNumber() || n > lastDayNumber()) {
        return {};
    }
    const auto w = static_cast<std::size_t>(weekdayOf(n));
    return w < m_weekdayNames.size() ? m_weekdayNames[w] : std::string();
}

// The cache is dropped when the reference is handed out, not when the rules change. A holiday
// question asked in between fills it again, so call this anew before further changes.
std::vector<HolidayRule>& Calendar::editHolidays() {
    m_cacheYear = 0;
    return m_holidays;
}

SubstituteDayCalendar::SubstituteDayCalendar(const platform::Clock& clock) : Calendar(clock) {
    SubstituteDayCalendar::reset();
}

// The base reset does not touch the type letter, so it is set here.
void SubstituteDayCalendar::reset() {
    Calendar::reset();
    header().typeLetter = kTypeSubstituteDays;
}

// If Sunday 1 March 1992 is a holiday and Sundays are free, Monday the 2nd becomes free. Tuesday
// does not: the walk back tests isWeekendOrHoliday, which does not count Monday's substitute day,
// and ends there.
bool SubstituteDayCalendar::isFreeDay(int n, int day, int month, int year) const {
    if (isWeekendOrHoliday(n, day, month, year)) {
        return true;
    }
    // Walk back over the free days just before the date; a holiday on an active
    // weekend day among them makes this first working day free.
    int d = day;
    int m = month;
    int y = year;
    while (prevDay(d, m, y)) {
        // The day of the year is worked out anew at each step, because the walk can cross from
        // January into the year before.
        const int k = dayOfYear(d, m, y);
        if (!isWeekendOrHoliday(k, d, m, y)) {
            return false;
        }
        // A holiday on an ordinary weekday earns no substitute, but the walk goes on past it: with
        // holidays on Sunday and Monday, Tuesday is free.
        if (isActiveWeekendDay(weekday(d, m, y))) {
            for (const std::int16_t slot : holidayEntries(k, y)) {
                if (slot == -1) {
                    break;
                }
                if (holidays()[static_cast<std::size_t>(slot)].active) {
                    return true;
                }
            }
        }
    }
    return false;
}

// An unknown type letter gives a null pointer, which the caller must test for before using the
// calendar.
std::unique_ptr<Calendar> makeCalendar(char typeLetter, const platform::Clock& clock) {
    switch (typeLetter) {
        case kTypeCalendar:
            return std::make_unique<Calendar>(clock);
        case kTypeSubstituteDays:
            return std::make_unique<SubstituteDayCalendar>(clock);
        default:
            return nullptr;
    }
}

}  // namespace calendar
