// Typed dates and times: a text that reads as a date gives a day of the calendar
// that reads back the same when typed in full (day.month.year); a text that reads as a time
// gives one on the 5-minute grid of the day whose display text reads back to it.

#include "calendar/date.h"
#include "fuzz/fuzz_support.h"
#include "util/time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const calendar::Calendar& cal = fuzz::weekendCalendar();
    const calendar::DayNumber current = calendar::dayNumberOf(14, 6, 1996);
    if (const auto day = calendar::parseDateText(text, cal.monthNames(), current)) {
        fuzz::expect(calendar::dayNumberInRange(*day), "a typed date lies in 1582..2399");
        const calendar::CalendarDate d = calendar::dateOf(*day);
        const std::string typedInFull =
            std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
        fuzz::expect(calendar::parseDateText(typedInFull, cal.monthNames(), current) == day,
                     "the same date typed in full reads back to the same day");
    }
    if (const auto minutes = util::readTime(text)) {
        fuzz::expect(
            *minutes == util::kNoTime || (*minutes >= 0 && *minutes <= 1435 && *minutes % 5 == 0),
            "a typed time is none or lies on the 5-minute grid of the day");
        fuzz::expect(util::readTime(util::formatTime(*minutes)) == minutes,
                     "a time's text reads back to the same time");
    }
    return 0;
}
