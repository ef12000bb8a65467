// calendar/calendar.h
//
// The loaded calendar definition: weekday and month names, the weekend, the
// holidays and the program's one current date, with the date, holiday and moon
// operations on top. Type letter G is a Calendar; type letter E is a
// SubstituteDayCalendar, where a holiday on an active weekend day makes the next
// working day free as well.
//
// The virtual operations keep the order of the old object's method table so that
// a reader can match them up; apart from monthCount and the current date they
// give the same result for every calendar and delegate to date.h, moon.h and
// holiday_rule.h.
//
// The holiday cache holds the holidays of one year (up to four per day, in list
// order); asking for another year rebuilds it. Anything that changes the holiday
// list goes through editHolidays(), which drops the cache.
//
// Loading and saving are in calendar_file.h. Destroying a Calendar writes
// nothing: whoever owns it calls saveCalendar(ask = true) first when modified().

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "calendar/holiday_rule.h"
#include "calendar/moon.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace calendar {

inline constexpr char kTypeCalendar = 'G';
inline constexpr char kTypeSubstituteDays = 'E';

// The first 75 bytes of a calendar file, and the same record in memory. The
// signature (length byte 65, 64 characters, 1Ah) is fixed and not held here.
struct CalendarHeader {
    char typeLetter = kTypeCalendar;
    std::uint8_t weekdayNameCount = 7;
    std::uint8_t monthNameCount = 12;
    std::int16_t holidayCount = 0;
    std::uint8_t weekendDay1 = 5;  // the "Samstag" of the weekend dialog
    bool weekendDay1Active = true;
    std::uint8_t weekendDay2 = 6;  // the "Sonntag"; also the last day of a listed week
    bool weekendDay2Active = true;
    friend bool operator==(const CalendarHeader&, const CalendarHeader&) = default;
};

inline constexpr int kCacheDays = 386;
inline constexpr int kCacheSlots = 4;
// Indexes into holidays(), -1 = empty; filled from the first slot.
using HolidayEntries = std::array<std::int16_t, kCacheSlots>;

class Calendar {
public:
    // The clock gives today's date to setToday and reset; it must outlive the calendar.
    // A new calendar is reset: no names, no holidays, today as current date.
    explicit Calendar(const platform::Clock& clock);
    virtual ~Calendar();
    Calendar(const Calendar&) = delete;
    Calendar& operator=(const Calendar&) = delete;

    // ---- virtual operations, in the old slot order ----
    virtual void setToday();
    [[nodiscard]] virtual bool isLoaded() const { return m_loaded; }
    [[nodiscard]] virtual DayNumber dayNumberOf(int day, int month, int year) const;
    [[nodiscard]] virtual CalendarDate dateOf(DayNumber n) const;
    [[nodiscard]] virtual int firstYear() const { return kFirstYear; }
    [[nodiscard]] virtual int lastYear() const { return kLastYear; }
    [[nodiscard]] virtual DayNumber firstDayNumber() const { return kFirstDayNumber; }
    [[nodiscard]] virtual DayNumber lastDayNumber() const { return kLastDayNumber; }
    [[nodiscard]] virtual bool yearInRange(int year) const;
    // year += delta when the result is in range; false (unchanged) otherwise.
    virtual bool stepYear(int delta, int& year) const;
    [[nodiscard]] virtual int daysInMonth(int month, int year) const;
    // The number of month names (12); the year is not used.
    [[nodiscard]] virtual int monthCount(int year) const;
    // 1 = January; empty text outside 1..monthCount.
    [[nodiscard]] virtual std::string monthName(int month) const;
    [[nodiscard]] virtual bool isLeapYear(int year) const;
    [[nodiscard]] virtual int weekday(int day, int month, int year) const;
    [[nodiscard]] virtual int goldenNumber(int year) const;
    [[nodiscard]] virtual int dayOfYear(int day, int month, int year) const;
    [[nodiscard]] virtual CalendarDate dateOfDayOfYear(int dayOfYear, int year) const;
    [[nodiscard]] virtual int weekNumber(int day, int month, int year) const;
    // Days of the year.
    [[nodiscard]] virtual int easterSunday(int year) const;
    [[nodiscard]] virtual int firstAdvent(int year) const;
    // A weekend day with its flag set, or a day with an active holiday. The day of
    // the year must match the date (callers have both at hand).
    [[nodiscard]] virtual bool isFreeDay(int dayOfYear, int day, int month, int year) const;
    [[nodiscard]] virtual MoonPhaseSet moonPhases(int month, int year) const;
    // 0 when the rule does not fall in the year.
    [[nodiscard]] virtual int holidayDayOfYear(const HolidayRule& rule, int year) const;
    // Clears names, holidays and the cache, modified := false, today as current
    // date, 12 months, 7 weekdays, 6 grid rows, loaded := true. The type letter
    // and weekend stay as they are.
    virtual void reset();

    // ---- date stepping (false and unchanged at the ends of the range) ----
    bool nextMonth(int& month, int& year) const;
    bool prevMonth(int& month, int& year) const;
    bool nextDay(int& day, int& month, int& year) const;
    bool prevDay(int& day, int& month, int& year) const;
    [[nodiscard]] bool isValidDate(int day, int month, int year) const;

    // ---- the current date ----
    [[nodiscard]] DayNumber currentDate() const { return m_currentDate; }
    [[nodiscard]] CalendarDate currentCalendarDate() const;
    void setCurrentDate(int day, int month, int year);
    void setCurrentDayNumber(DayNumber n) { m_currentDate = n; }
    // Nothing changes when the result would leave the range.
    void moveCurrentDays(int n);
    // One month on or back; the day is lowered to the new month's length.
    void moveCurrentMonth(bool forward);
    // Same day and month; 29 February in a common year becomes 1 March.
    void moveCurrentYears(int n);
    [[nodiscard]] std::string currentDateText() const;
    // A typed date becomes the current date; otherwise "Datum ungültig!" and false.
    bool parseDate(std::string_view text, platform::Services& services);

    // ---- holidays and working days ----
    // The four slots of a day (1..386) of `year`; rebuilds the cache for another year.
    [[nodiscard]] HolidayEntries holidayEntries(int dayOfYear, int year) const;
    // False outside the valid range.
    [[nodiscard]] bool isFreeDayNumber(DayNumber n) const;
    // Name of the first active holiday of a free day; empty for a plain weekend
    // day, a substitute day or a working day.
    [[nodiscard]] std::string holidayNameOf(DayNumber n) const;
    // Appends "dd.mm.: name" for each holiday of each day of the month (inactive
    // ones too), in day and list order. False if out of memory.
    bool monthHolidayList(int month, int year, std::vector<std::string>& list) const;
    // Ordinal of the date among the month's working days; 0 for a free day.
    [[nodiscard]] int workingDayOfMonth(int day, int month, int year) const;
    // Working days from 1 January through the date.
    [[nodiscard]] int workingDaysOfYearUpTo(int day, int month, int year) const;

    // ---- names ----
    [[nodiscard]] const std::vector<std::string>& weekdayNames() const { return m_weekdayNames; }
    std::vector<std::string>& weekdayNames() { return m_weekdayNames; }
    [[nodiscard]] const std::vector<std::string>& monthNames() const { return m_monthNames; }
    std::vector<std::string>& monthNames() { return m_monthNames; }
    // Empty text for a day number outside the valid range.
    [[nodiscard]] std::string weekdayNameOf(DayNumber n) const;

    [[nodiscard]] const std::vector<HolidayRule>& holidays() const { return m_holidays; }
    // For changing the list: drops the cache, so hold the reference only for the edit.
    std::vector<HolidayRule>& editHolidays();
    // The year the cache describes; 0 = none.
    [[nodiscard]] int cacheYear() const { return m_cacheYear; }
    void clearHolidayCache() { m_cacheYear = 0; }

    // ---- the rest of the definition ----
    // The counts are updated from the lists when the file is written.
    [[nodiscard]] const CalendarHeader& header() const { return m_header; }
    CalendarHeader& header() { return m_header; }
    [[nodiscard]] char typeLetter() const { return m_header.typeLetter; }
    [[nodiscard]] bool isActiveWeekendDay(int weekday) const;

    // The path the calendar was loaded from, UTF-8 as the file system gives it.
    [[nodiscard]] const std::string& fileName() const { return m_fileName; }
    void setFileName(std::string name) { m_fileName = std::move(name); }
    [[nodiscard]] int gridRows() const { return m_gridRows; }
    void setGridRows(int rows) { m_gridRows = rows; }
    [[nodiscard]] bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    void setLoaded(bool loaded) { m_loaded = loaded; }

    [[nodiscard]] const platform::Clock& clock() const { return m_clock; }

protected:
    // isFreeDay of the plain calendar, for the substitute-day rule.
    [[nodiscard]] bool isWeekendOrHoliday(int dayOfYear, int day, int month, int year) const;

private:
    void buildCache(int year) const;

    const platform::Clock& m_clock;
    bool m_modified = false;
    CalendarHeader m_header;
    std::string m_fileName;
    int m_gridRows = 6;
    DayNumber m_currentDate = 0;
    std::vector<std::string> m_weekdayNames;
    std::vector<std::string> m_monthNames;
    std::vector<HolidayRule> m_holidays;
    // Rebuilt lazily by the const lookups, hence mutable.
    mutable std::array<HolidayEntries, kCacheDays + 1> m_holidayCache{};  // index 1..386
    mutable int m_cacheYear = 0;
    bool m_loaded = false;
};

class SubstituteDayCalendar : public Calendar {
public:
    explicit SubstituteDayCalendar(const platform::Clock& clock);
    // Free by the plain rule, or the first working day after a run of free days
    // that holds an active holiday on an active weekend day.
    [[nodiscard]] bool isFreeDay(int dayOfYear, int day, int month, int year) const override;
    // The plain reset, then type letter E.
    void reset() override;
};

// A reset calendar of the class the type letter selects (G or E); nullptr for
// another letter.
std::unique_ptr<Calendar> makeCalendar(char typeLetter, const platform::Clock& clock);

}  // namespace calendar
