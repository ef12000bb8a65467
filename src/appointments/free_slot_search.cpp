#include "appointments/free_slot_search.h"

#include <algorithm>
#include <new>

#include "calendar/date.h"
#include "resources/forms_book.h"
#include "resources/string_table.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace appointments {
namespace {

// A list of lines; the first is selected at the start, a double click confirms
// like O&k. The chosen position is kept.
class ChoiceProcedure final : public platform::DialogProcedure {
public:
    ChoiceProcedure(int listId, std::vector<std::string> lines, int textId = 0,
                    std::string text = {})
        : m_listId(listId), m_lines(std::move(lines)), m_textId(textId), m_text(std::move(text)) {}

    void init(platform::Controls& c) override {
        if (m_textId != 0) {
            c.setText(m_textId, m_text);
        }
        c.clearItems(m_listId);
        for (const auto& line : m_lines) {
            c.addItem(m_listId, line);
        }
        if (!m_lines.empty()) {
            c.setSelectedIndex(m_listId, 0);
        }
    }
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        const bool confirm = (id == platform::kIdOk && event == platform::ControlEvent::Clicked) ||
                             (id == m_listId && event == platform::ControlEvent::DoubleClicked);
        if (confirm) {
            m_chosen = c.selectedIndex(m_listId);
            if (m_chosen >= 0) {
                c.end(platform::kIdOk);
            }
        } else if (id == platform::kIdCancel && event == platform::ControlEvent::Clicked) {
            c.end(platform::kIdCancel);
        }
    }
    [[nodiscard]] int chosen() const { return m_chosen; }

private:
    int m_listId;
    std::vector<std::string> m_lines;
    int m_textId;
    std::string m_text;
    int m_chosen = -1;
};

}  // namespace

FreePeriodWalk::FreePeriodWalk(std::int32_t firstDay, int duration, HoursOf dayStart,
                               HoursOf dayEnd)
    : m_firstDay(firstDay),
      m_duration(duration),
      m_dayStart(std::move(dayStart)),
      m_dayEnd(std::move(dayEnd)),
      m_day(firstDay),
      m_cursor(m_dayStart(firstDay)) {}

void FreePeriodWalk::add(int cursor, int end) {
    m_periods.push_back({m_day, cursor, end - cursor - m_duration});
}

void FreePeriodWalk::closeDaysBefore(std::int32_t date) {
    // Days after the searched week are never offered, even when the next
    // appointment of the area lies weeks ahead.
    const std::int32_t limit = std::min(date, m_firstDay + 7);
    while (m_day < limit) {
        const int end = m_dayEnd(m_day);
        if (m_cursor < end && end - m_cursor >= m_duration) {
            add(m_cursor, end);
        }
        ++m_day;
        m_cursor = m_dayStart(m_day);
    }
}

void FreePeriodWalk::walk(const Appointment& f) {
    closeDaysBefore(f.date);
    if (m_day > m_firstDay + 6 || f.date != m_day) {
        return;
    }
    const int end = m_dayEnd(m_day);
    if (f.start > end) {
        if (end - m_cursor >= m_duration) {
            add(m_cursor, end);
        }
    } else if (m_cursor < f.start && f.start - m_cursor >= m_duration) {
        add(m_cursor, f.start);
    }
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
    FreePeriodWalk walk(
        a.date, a.duration,
        [&](std::int32_t d) {
            return views::dayStartFor(context.calendar, context.workingHours, d);
        },
        [&](std::int32_t d) {
            return views::dayEndFor(context.calendar, context.workingHours, d);
        });
    if (!book.useAreaIndex()) {
        return false;
    }
    const Key low = areaKey(a.area, a.date, 0, 0);
    std::string key(reinterpret_cast<const char*>(low.data()), low.size());
    std::int32_t n = 0;
    bool found = false;
    if (!book.seekKey(IndexKind::Area, n, key, found)) {
        return false;
    }
    const auto ofArea = [&] {
        return found && key.size() >= 2 && static_cast<std::uint8_t>(key[0]) == low[0] &&
               static_cast<std::uint8_t>(key[1]) == low[1];
    };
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
    if (period.startRange > 0) {
        line += " - " + util::formatTime(period.earliestStart + period.startRange);
    }
    return line.substr(0, 60);
}

bool findFreeSlot(BookContext& context, Appointment& a) {
    std::vector<FreePeriod> periods;
    if (!collectFreePeriods(context, a, periods)) {
        return false;
    }
    platform::Services& services = context.book.services();
    if (periods.empty()) {
        services.messageBox({resources::loadString(59), resources::loadString(40),
                             platform::Icon::Warning, platform::Buttons::Ok});
        return false;
    }
    std::vector<std::string> lines;
    lines.reserve(periods.size());
    for (const auto& p : periods) {
        lines.push_back(freePeriodLine(context.calendar, p));
    }
    ChoiceProcedure periodChoice(resources::kTermselList, std::move(lines));
    if (services.runDialog(resources::termselForm(), periodChoice) != platform::kIdOk ||
        periodChoice.chosen() < 0) {
        return false;
    }
    const FreePeriod& k = periods[static_cast<std::size_t>(periodChoice.chosen())];
    int start = k.earliestStart;
    if (k.startRange > 0) {
        std::vector<std::string> times;
        for (int t = 0; t <= k.startRange; t += 5) {
            times.push_back(util::formatTime(k.earliestStart + t));
        }
        ChoiceProcedure timeChoice(resources::kZeitselList, std::move(times),
                                   resources::kZeitselDate, calendar::dateText(k.date));
        if (services.runDialog(resources::zeitselForm(), timeChoice) != platform::kIdOk ||
            timeChoice.chosen() < 0) {
            return false;
        }
        start = k.earliestStart + 5 * timeChoice.chosen();
    }
    a.date = k.date;
    a.start = static_cast<std::int16_t>(start);
    return true;
}

}  // namespace appointments
