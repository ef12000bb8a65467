// The iCalendar import: any bytes give either a refused file with nothing in
// it, or events whose appointments the book can hold: dates of the calendar,
// no time or one on the 5-minute grid that ends by midnight, texts of at most
// 100 bytes, and no event with more appointments than the cap.

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "fuzz/fuzz_support.h"
#include "ical/ical_import.h"

namespace {

class FixedClock final : public platform::Clock {
public:
    platform::LocalDateTime now() const override { return {2025, 6, 2, 12, 0, 0}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FixedClock clock;
    static calendar::Calendar calendar(clock);
    ical::ImportOptions options;
    options.department = 1;
    options.area = 2;
    options.expandUntil = calendar::dayNumberOf(31, 12, 2026);
    options.zone = "Europe/Berlin";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ical::ImportResult result = ical::readCalendar(text, calendar, options);
    if (result.fileProblem) {
        fuzz::expect(result.events.empty() && result.problems.empty(),
                     "a refused file gives nothing");
        return 0;
    }
    for (const ical::ImportedEvent& event : result.events) {
        fuzz::expect(
            event.appointments.size() <= static_cast<std::size_t>(ical::kMaxAppointmentsPerEvent),
            "an event gives at most the cap of appointments");
        for (const appointments::Appointment& a : event.appointments) {
            fuzz::expect(calendar::dayNumberInRange(a.date), "a date lies in 1582..2399");
            fuzz::expect(a.text.size() <= appointments::kMaxTextLength,
                         "a text has at most 100 bytes");
            if (a.hasTime()) {
                fuzz::expect(a.start >= 0 && a.start <= 1435 && a.start % 5 == 0,
                             "a time lies on the 5-minute grid of the day");
                fuzz::expect(a.duration >= 5 && a.duration % 5 == 0 && a.start + a.duration <= 1440,
                             "a duration on the grid ends by midnight");
            }
        }
    }
    return 0;
}
