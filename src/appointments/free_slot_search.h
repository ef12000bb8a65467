// appointments/free_slot_search.h
//
// Free periods of one area in the seven days from a wished date, within the
// working hours of each day. Only timed appointments of the same area block
// time; an appointment that starts before the working time still moves the
// search past its end, one that starts after it does not shorten the day.

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "appointments/appointment.h"
#include "appointments/book_context.h"

namespace appointments {

struct FreePeriod {
    std::int32_t date = 0;
    int earliestStart = 0;  // minutes after midnight
    int startRange = 0;     // the start may lie anywhere up to earliestStart + startRange
    friend bool operator==(const FreePeriod&, const FreePeriod&) = default;
};

// The walk over the area's timed appointments in index order. Feed it each
// appointment reached (of the area, timed, not the one being moved) and then
// finish(); it collects the free periods of the week in order.
class FreePeriodWalk {
public:
    using HoursOf = std::function<int(std::int32_t day)>;
    FreePeriodWalk(std::int32_t firstDay, int duration, HoursOf dayStart, HoursOf dayEnd);

    // True while the walk wants further appointments.
    [[nodiscard]] bool wantsMore() const { return m_day <= m_firstDay + 6; }
    void walk(const Appointment& f);
    // The area has no further appointments.
    void finish();
    [[nodiscard]] const std::vector<FreePeriod>& periods() const { return m_periods; }

private:
    void closeDaysBefore(std::int32_t date);
    void add(int cursor, int end);
    [[nodiscard]] int startOf(std::int32_t day) const;

    std::int32_t m_firstDay;
    int m_duration;
    HoursOf m_dayStart;
    HoursOf m_dayEnd;
    std::int32_t m_day;
    int m_cursor;
    std::vector<FreePeriod> m_periods;
};

// The periods of a's area from a.date through a.date + 6 (a's own record left
// out), days outside 1582..2399 left out too. False when the index or a record
// could not be read.
bool collectFreePeriods(BookContext& context, const Appointment& a,
                        std::vector<FreePeriod>& periods);

// The line of TERMSEL for a period: "Mo.", tab, date, ",", tab, the time or the
// time range; at most 60 characters.
std::string freePeriodLine(const calendar::Calendar& calendar, const FreePeriod& period);

}  // namespace appointments
