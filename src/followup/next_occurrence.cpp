#include "followup/next_occurrence.h"

#include <algorithm>
#include <array>

#include "calendar/calendar.h"
#include "calendar/holiday_rule.h"

namespace followup {
namespace {

using calendar::Calendar;
using calendar::DayNumber;

struct Ymd {
    int day;
    int month;
    int year;
};

class Engine {
public:
    Engine(const Calendar& cal, const RecurrenceRule& rule)
        : m_cal(cal),
          m_rule(rule),
          m_mode(rule.holidayMode()),
          m_p1(rule.p1()),
          m_p2(rule.p2()),
          m_p3(rule.p3()) {}

    // The candidate of one step, without the search past free days of Skip. A
    // nested look one period further goes through here with nested = true and
    // never nests again, so the call depth stays at two.
    DayNumber candidate(DayNumber base, bool nested) const {
        if (!calendar::dayNumberInRange(base)) {
            return 0;
        }
        const calendar::CalendarDate date = m_cal.dateOf(base);
        const Ymd b{date.day, date.month, date.year};
        switch (static_cast<RuleKind>(m_rule.kind())) {
            case RuleKind::EveryNDays:
                return everyNDays(base);
            case RuleKind::EveryNWorkingDays:
                return everyNWorkingDays(base);
            case RuleKind::MonthlyOnDay:
                return monthlyOnDay(base, b, nested);
            case RuleKind::MonthlyOnWorkingDay:
                return monthlyOnWorkingDay(b);
            case RuleKind::MonthlyInWeek:
                return monthlyInWeek(base, b, nested);
            case RuleKind::MonthlyOnWeekday:
                return monthlyOnWeekday(base, b, nested);
            case RuleKind::Yearly:
                return yearly(base, b, nested);
            case RuleKind::Weekly:
                return weekly(b);
            case RuleKind::DateAndWeekday:
                return dateAndWeekday(base, b, nested);
            case RuleKind::RelativeToHoliday:
                return relativeToHoliday(base, b);
            case RuleKind::None:
                break;
        }
        return 0;
    }

    [[nodiscard]] bool skips() const {
        return m_mode == static_cast<std::int16_t>(HolidayMode::Skip);
    }
    [[nodiscard]] bool isFree(DayNumber n) const { return m_cal.isFreeDayNumber(n); }

private:
    DayNumber adjust(DayNumber h) const { return skips() ? h : moveOffFreeDay(m_cal, h, m_mode); }

    static bool validWeekday(int w) { return w >= 0 && w <= 6; }

    // Intervals of days, months and weeks are at least one. With less, a rule from
    // a file written elsewhere would give its base again or a date before it, and
    // whoever follows it from date to date would never get on.
    [[nodiscard]] bool hasInterval() const { return m_p1 >= 1; }

    bool stepMonths(int times, int& month, int& year) const {
        for (int i = 0; i < times; ++i) {
            if (!m_cal.nextMonth(month, year)) {
                return false;
            }
        }
        return true;
    }

    DayNumber nestedFromNextMonth(const Ymd& b) const {
        int month = b.month;
        int year = b.year;
        (void)m_cal.nextMonth(month, year);  // at the end of the range the month stays
        return candidate(m_cal.dayNumberOf(b.day, month, year), true);
    }

    DayNumber everyNDays(DayNumber base) const {
        if (!hasInterval()) {
            return 0;
        }
        for (std::int64_t k = 1;; ++k) {
            const std::int64_t raw = base + k * m_p1;
            if (raw > m_cal.lastDayNumber()) {
                return 0;
            }
            const DayNumber h = adjust(static_cast<DayNumber>(raw));
            if (h > base) {
                return h;
            }
        }
    }

    DayNumber everyNWorkingDays(DayNumber base) const {
        if (!hasInterval()) {
            return 0;
        }
        DayNumber h = base;
        int counted = 0;
        while (counted < m_p1) {
            ++h;
            if (h > m_cal.lastDayNumber()) {
                return 0;
            }
            if (!isFree(h)) {
                ++counted;
            }
        }
        return adjust(h);
    }

    // The |day|-th day from the end of the month, not before its first day.
    Ymd dayFromEnd(int month, int year, int fromEnd) const {
        Ymd t{m_cal.daysInMonth(month, year), month, year};
        for (int i = 1; i < fromEnd; ++i) {
            (void)m_cal.prevDay(t.day, t.month, t.year);
        }
        while (t.month != month) {
            (void)m_cal.nextDay(t.day, t.month, t.year);
        }
        return t;
    }

    DayNumber monthlyOnDay(DayNumber base, const Ymd& b, bool nested) const {
        // A day counted from the end beyond any month's length (only a damaged
        // record holds one) would walk back out of the month and the year.
        if (!hasInterval() || m_p2 == 0 || m_p2 < -31) {
            return 0;
        }
        int month = b.month;
        int year = b.year;
        int day = 0;
        if (m_p2 > 0) {
            if (!stepMonths(m_p1, month, year)) {
                return 0;
            }
            day = std::min<int>(m_p2, m_cal.daysInMonth(month, year));
        } else {
            const int back = -m_p2;
            const Ymd inBase = dayFromEnd(month, year, back);
            // The base month counts when its target day is still ahead.
            const int steps = inBase.day > b.day ? m_p1 - 1 : m_p1;
            if (!stepMonths(steps, month, year)) {
                return 0;
            }
            const Ymd target = dayFromEnd(month, year, back);
            day = target.day;
            month = target.month;
            year = target.year;
        }
        DayNumber h = adjust(m_cal.dayNumberOf(day, month, year));
        if (h <= base && !nested) {
            h = nestedFromNextMonth(b);
        }
        return h;
    }

    DayNumber monthlyOnWorkingDay(const Ymd& b) const {
        if (!hasInterval() || m_p2 == 0) {
            return 0;
        }
        int month = 0;
        int year = 0;
        // Past the last month of the range there is no later month to look in;
        // staying in the base month would give a date at or before the base again
        // and again, and a planning run would never get past it.
        if (!targetMonth(b, month, year)) {
            return 0;
        }
        const DayNumber first = m_cal.dayNumberOf(1, month, year);
        const DayNumber last = m_cal.dayNumberOf(m_cal.daysInMonth(month, year), month, year);
        const auto inMonth = [&](DayNumber n) { return n >= first && n <= last; };
        DayNumber h = 0;
        if (m_p2 > 0) {
            h = first - 1;
            int counted = 0;
            while (counted < m_p2 && inMonth(h + 1)) {
                ++h;
                if (!isFree(h)) {
                    ++counted;
                }
            }
            if (counted < m_p2) {
                // Fewer working days than asked: the month's last working day.
                h = last;
                while (isFree(h) && h > m_cal.firstDayNumber()) {
                    --h;
                }
            }
        } else {
            h = last + 1;
            int counted = 0;
            while (counted > m_p2 && inMonth(h - 1)) {
                --h;
                if (!isFree(h)) {
                    --counted;
                }
            }
            if (counted > m_p2) {
                h = first;
                while (isFree(h) && h < m_cal.lastDayNumber()) {
                    ++h;
                }
            }
        }
        return h;
    }

    // The month `m_p1` months after the base's; false past the end of the range.
    bool targetMonth(const Ymd& b, int& month, int& year) const {
        month = b.month;
        year = b.year;
        return stepMonths(m_p1, month, year);
    }

    // The first and the last day of the month on `weekday`.
    int firstOnWeekday(int month, int year, int weekday) const {
        int day = 1;
        while (m_cal.weekday(day, month, year) != weekday) {
            ++day;
        }
        return day;
    }
    int lastOnWeekday(int month, int year, int weekday) const {
        int day = m_cal.daysInMonth(month, year);
        while (m_cal.weekday(day, month, year) != weekday) {
            --day;
        }
        return day;
    }

    // `weeks` weeks on from `day`, but not past `lastDay`: a fifth week that the
    // month does not have gives its last one.
    static int weeksOn(int day, int weeks, int lastDay) {
        return day + 7 * std::min(weeks, (lastDay - day) / 7);
    }
    // `weeks` weeks back from `day`, but not before the month's first day.
    static int weeksBack(int day, int weeks) { return day - 7 * std::min(weeks, (day - 1) / 7); }

    // The date of a monthly rule on `day` of the target month; a date on the base
    // itself looks one month further.
    DayNumber monthlyResult(DayNumber base, const Ymd& b, bool nested, int day, int month,
                            int year) const {
        DayNumber h = adjust(m_cal.dayNumberOf(day, month, year));
        if (h == base && !nested) {
            h = nestedFromNextMonth(b);
        }
        return h;
    }

    DayNumber monthlyInWeek(DayNumber base, const Ymd& b, bool nested) const {
        int month = 0;
        int year = 0;
        if (!hasInterval() || m_p2 == 0 || !validWeekday(m_p3) || !targetMonth(b, month, year)) {
            return 0;
        }
        const int n = m_cal.daysInMonth(month, year);
        int day = 0;
        if (m_p2 > 0) {
            day = weeksOn(firstOnWeekday(month, year, calendar::kMonday), m_p2 - 1, n);
        } else {
            day = lastOnWeekday(month, year, calendar::kMonday);
            if (day + 6 != n) {
                day -= 7;  // the week of the last Monday runs into the next month
            }
            day = weeksBack(day, -m_p2 - 1);
        }
        // May run past the month's end; the day number then lies in the next month.
        while (m_cal.weekday(day, month, year) != m_p3) {
            ++day;
        }
        return monthlyResult(base, b, nested, day, month, year);
    }

    DayNumber monthlyOnWeekday(DayNumber base, const Ymd& b, bool nested) const {
        int month = 0;
        int year = 0;
        if (!hasInterval() || m_p2 == 0 || !validWeekday(m_p3) || !targetMonth(b, month, year)) {
            return 0;
        }
        const int day = m_p2 > 0 ? weeksOn(firstOnWeekday(month, year, m_p3), m_p2 - 1,
                                           m_cal.daysInMonth(month, year))
                                 : weeksBack(lastOnWeekday(month, year, m_p3), -m_p2 - 1);
        return monthlyResult(base, b, nested, day, month, year);
    }

    DayNumber yearly(DayNumber base, const Ymd& b, bool nested) const {
        const int targetDay = m_p1;
        const int targetMonth = m_p2;
        if (targetDay < 1 || targetDay > 31 || targetMonth < 1 || targetMonth > 12) {
            return 0;
        }
        int year = b.year;
        const bool ahead = b.month < targetMonth || (b.month == targetMonth && b.day < targetDay);
        if (!ahead && !m_cal.stepYear(1, year)) {
            return 0;
        }
        // 29 February in a common year gives the 28th.
        const int day = std::min(targetDay, m_cal.daysInMonth(targetMonth, year));
        for (int i = 1; i < m_p3; ++i) {
            if (!m_cal.stepYear(1, year)) {
                return 0;
            }
        }
        DayNumber h = adjust(m_cal.dayNumberOf(day, targetMonth, year));
        if (h == base && !nested) {
            h = m_cal.yearInRange(b.year + 1)
                    ? candidate(m_cal.dayNumberOf(b.day, b.month, b.year + 1), true)
                    : 0;
        }
        return h;
    }

    DayNumber weekly(const Ymd& b) const {
        if (!hasInterval() || !validWeekday(m_p2)) {
            return 0;
        }
        Ymd d = b;
        while (m_cal.weekday(d.day, d.month, d.year) != m_p2) {
            if (!m_cal.nextDay(d.day, d.month, d.year)) {
                return 0;
            }
        }
        return adjust(m_cal.dayNumberOf(d.day, d.month, d.year) + m_p1 * 7);
    }

    DayNumber dateAndWeekday(DayNumber base, const Ymd& b, bool nested) const {
        const int day = m_p1;
        int month = b.month;
        int year = b.year;
        do {
            if (!m_cal.nextMonth(month, year)) {
                return 0;
            }
        } while (!m_cal.isValidDate(day, month, year) || m_cal.weekday(day, month, year) != m_p2);
        DayNumber h = adjust(m_cal.dayNumberOf(day, month, year));
        if (h == base && !nested) {
            if (!m_cal.nextMonth(month, year)) {
                return 0;
            }
            h = candidate(m_cal.dayNumberOf(day, month, year), true);
        }
        return h;
    }

    DayNumber relativeToHoliday(DayNumber base, const Ymd& b) const {
        // The holiday is placed in every year: its year limits carry the distance.
        std::array<std::uint8_t, calendar::kHolidayRecordSize> record = m_rule.holidayRecord();
        const int distance = m_rule.distance();
        for (std::size_t i = 1; i <= 4; ++i) {
            record[i] = 0;
        }
        calendar::HolidayRule holiday;
        calendar::decodeHolidayRecord(record, holiday);
        int year = b.year;
        for (;;) {
            const int n = m_cal.holidayDayOfYear(holiday, year);
            if (n != 0) {
                const calendar::CalendarDate d = m_cal.dateOfDayOfYear(n, year);
                const DayNumber h = adjust(m_cal.dayNumberOf(d.day, d.month, year) + distance);
                if (h > base) {
                    return h;
                }
            }
            if (!m_cal.stepYear(1, year)) {
                return 0;
            }
        }
    }

    const Calendar& m_cal;
    const RecurrenceRule& m_rule;
    std::int16_t m_mode;
    int m_p1;
    int m_p2;
    int m_p3;
};

}  // namespace

calendar::DayNumber moveOffFreeDay(const calendar::Calendar& calendar, calendar::DayNumber date,
                                   std::int16_t mode) {
    if (mode != -1 && mode != 1) {
        return date;
    }
    while (calendar.isFreeDayNumber(date) && calendar::dayNumberInRange(date + mode)) {
        date += mode;
    }
    return date;
}

calendar::DayNumber nextOccurrence(const calendar::Calendar& calendar, calendar::DayNumber base,
                                   const RecurrenceRule& rule, bool nested) {
    const RecurrenceRule copy = rule;
    const Engine engine(calendar, copy);
    DayNumber h = engine.candidate(base, nested);
    if (engine.skips()) {
        // A loop, not a call per skipped date: a rule whose dates are all free runs
        // to the end of the range without growing the stack.
        while (h != 0 && engine.isFree(h)) {
            const DayNumber next = engine.candidate(h, false);
            if (next <= h) {
                return 0;  // a rule that does not move on has no further date
            }
            h = next;
        }
    }
    // A candidate past the end of the range is no date of the calendar.
    return calendar::dayNumberInRange(h) ? h : 0;
}

}  // namespace followup
