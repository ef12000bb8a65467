// Follow-up rules through nextOccurrence: any 17 stored bytes and any base give
// no date or a date of the calendar, after its base unless the rule moves dates
// to the working day before; following a rule from date to date moves on; and
// every step ends within a second.
//
// Input: the 17 bytes of the rule, then the base as a 32-bit number (taken into
// 1582..2399 unless the flag byte after it says to use it as it is).

#include <chrono>

#include "calendar/date.h"
#include "followup/next_occurrence.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    followup::RecurrenceRule rule;
    const std::string_view bytes = in.take(rule.bytes.size());
    std::copy(bytes.begin(), bytes.end(), rule.bytes.begin());
    const std::uint32_t raw = in.uint32();
    const bool asIs = (in.byte() & 1) != 0;
    constexpr std::uint32_t kSpan = calendar::kLastDayNumber - calendar::kFirstDayNumber + 1;
    calendar::DayNumber base =
        asIs ? static_cast<calendar::DayNumber>(raw)
             : calendar::kFirstDayNumber + static_cast<calendar::DayNumber>(raw % kSpan);
    const calendar::Calendar& cal = fuzz::weekendCalendar();
    const bool mayGoBack =
        rule.holidayMode() == static_cast<std::int16_t>(followup::HolidayMode::WorkingDayBefore);
    for (int step = 0; step < 4; ++step) {
        const auto started = std::chrono::steady_clock::now();
        const calendar::DayNumber next = followup::nextOccurrence(cal, base, rule);
        fuzz::expect(std::chrono::steady_clock::now() - started < std::chrono::seconds(1),
                     "a next date is found within a second");
        if (next == 0) {
            break;
        }
        fuzz::expect(calendar::dayNumberInRange(next), "a next date lies in 1582..2399");
        fuzz::expect(mayGoBack || next > base, "a next date lies after its base");
        if (next <= base) {
            break;
        }
        base = next;
    }
    return 0;
}
