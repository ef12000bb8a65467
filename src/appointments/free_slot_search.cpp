/*
 * Finds the gaps in one area's working hours, over seven days, that are long enough for an
 * appointment. collectFreePeriods runs through the area index and feeds each blocking appointment
 * to FreePeriodWalk, which keeps a current day and a cursor, the earliest minute still free on
 * that day. The walk only moves forward, so appointments must arrive ordered by date and start,
 * and finish() must run before the periods are read, or the days after the last appointment are
 * missing.
 */
#include "appointments/free_slot_search.h"

#include <algorithm>
#include <new>

#include "calendar/date.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace appointments {

// startOf calls m_dayStart, so that field must stay declared before m_cursor: members are
// initialised in the order of their declaration.
FreePeriodWalk::FreePeriodWalk(std::int32_t firstDay, int duration, HoursOf dayStart,
                               HoursOf dayEnd)
    : m_firstDay(firstDay),
      m_duration(duration),
      m_dayStart(std::move(dayStart)),
      m_dayEnd(std::move(dayEnd)),
      m_day(firstDay),
      m_cursor(startOf(firstDay)) {}

int FreePeriodWalk::startOf(std::int32_t day) const {
    // Days outside the calendar have no working hours (and are never offered).
    return calendar::dayNumberInRange(day) ? m_dayStart(day) : 0;
}

void FreePeriodWalk::add(int cursor, int end) {
    // The range is the slack left after the duration: a gap from 600 to 660 for 45 minutes gives
    // 15, so starts from 600 to 615. Callers check the length first, which keeps it from going
    // negative.
    m_periods.push_back({m_day, cursor, end - cursor - m_duration});
}

void FreePeriodWalk::closeDaysBefore(std::int32_t date) {
    // Days after the searched week are never offered, even when the next
    // appointment of the area lies weeks ahead.
    const std::int32_t limit = std::min(date, m_firstDay + 7);
    while (m_day < limit) {
        if (calendar::dayNumberInRange(m_day)) {
            const int end = m_dayEnd(m_day);
            // The first test keeps out an empty gap, which a duration of 0 would otherwise let
            // through.
            if (m_cursor < end && end - m_cursor >= m_duration) {
                add(m_cursor, end);
            }
        }
        ++m_day;
        m_cursor = startOf(m_day);
    }
}

void FreePeriodWalk::walk(const Appointment& f) {
    closeDaysBefore(f.date);
    // An appointment past the week has pushed m_day to m_firstDay + 7, which also makes
    // wantsMore() false.
    if (m_day > m_firstDay + 6 || f.date != m_day || !calendar::dayNumberInRange(m_day)) {
        return;
    }
    const int end = m_dayEnd(m_day);
    // A start after working hours must not stretch the gap. With end 1020, cursor 900 and an
    // appointment at 1080 for 30 minutes, the gap is 900 to 1020; the cursor then moves to 1110,
    // so closing the day does not add it again.
    if (f.start > end) {
        if (end - m_cursor >= m_duration) {
            add(m_cursor, end);
        }
    } else if (m_cursor < f.start && f.start - m_cursor >= m_duration) {
        add(m_cursor, f.start);
    }
    // The cursor never moves back: after 540 + 120 it stands at 660, and an overlapping
    // appointment at 600 for 30 minutes leaves it there.
    if (f.start + f.duration > m_cursor) {
        m_cursor = f.start + f.duration;
    }
}

void FreePeriodWalk::finish() {
    closeDaysBefore(m_firstDay + 7);
}

bool collectFreePeriods(BookContext& context, const Appointment& a,
                        std::vector<FreePeriod>& periods) {
    AppointmentBook& book = context.book;
    periods.clear();
    if (!calendar::dayNumberInRange(a.date)) {
        // Only a damaged record has such a date; there is no week to search.
        return true;
    }
    FreePeriodWalk walk(
        a.date, a.duration,
        [&](std::int32_t d) {
            return settings::dayStartFor(context.calendar, context.workingHours, d);
        },
        [&](std::int32_t d) {
            return settings::dayEndFor(context.calendar, context.workingHours, d);
        });
    if (!book.useAreaIndex()) {
        return false;
    }
    const Key low = areaKey(a.area, a.date, 0, 0);
    std::string key = keyText(low);
    std::int32_t n = 0;
    bool found = false;
    if (!book.seekKey(IndexKind::Area, n, key, found)) {
        return false;
    }
    const auto ofArea = [&] {
        return found && key.size() >= 2 && static_cast<std::uint8_t>(key[0]) == low[0] &&
               static_cast<std::uint8_t>(key[1]) == low[1];
    };
    // Steps over a's own entry and entries without a time. Record number 0 in a excludes none. The
    // casts matter because char may be signed, and 0xFF would then never match. Reaching the end
    // of the area is still true; only a failed read is false.
    const auto skip = [&] {
        while (ofArea() && ((n == a.recordNumber && a.recordNumber != 0) ||
                            (key.size() >= 8 && static_cast<std::uint8_t>(key[6]) == 0xFF &&
                             static_cast<std::uint8_t>(key[7]) == 0xFF))) {
            if (!book.nextEntry(IndexKind::Area, n, key, found)) {
                return false;
            }
        }
        return true;
    };
    if (!skip()) {
        return false;
    }
    try {
        while (ofArea() && walk.wantsMore()) {
            Appointment f;
            f.recordNumber = n;
            if (!book.readAppointment(f)) {
                return false;
            }
            walk.walk(f);
            if (!book.nextEntry(IndexKind::Area, n, key, found) || !skip()) {
                return false;
            }
        }
        walk.finish();
        // The result is handed over only after the whole walk, so a read failure part way leaves
        // periods empty, not half filled.
        periods = walk.periods();
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(book.services());
        return false;
    }
    return true;
}

std::string freePeriodLine(const calendar::Calendar& calendar, const FreePeriod& period) {
    std::string line = calendar.weekdayNameOf(period.date).substr(0, 2) + ".\t" +
                       calendar::dateText(period.date) + ",\t" +
                       util::formatTime(period.earliestStart);
    // The second time is the latest start, not the end of the gap: 600 with range 15 shows the
    // times for 600 and 615.
    if (period.startRange > 0) {
        line += " - " + util::formatTime(period.earliestStart + period.startRange);
    }
    return line.substr(0, 60);
}

}  // namespace appointments
