// The calendar file (.DK3): a file that loads must save and load again to the
// same bytes, and its holidays must be placed in any year without fault.

#include "calendar/calendar_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemoryFileSystem files;
    files.makeDirectory("/k");
    files.putFile("/k/D_KAL.DK3", std::string(reinterpret_cast<const char*>(data), size));
    platform::Services& services = fuzz::quietServices();
    const auto calendar = calendar::loadCalendarFile("/k/D_KAL.DK3", files, services);
    if (!calendar) {
        return 0;
    }
    for (const int year : {1582, 1700, 2000, 2024, 2399}) {
        for (int day = 1; day <= 366; day += 5) {
            const calendar::DayNumber n = calendar::dayNumberOf(1, 1, year) + day - 1;
            (void)calendar->isFreeDayNumber(n);
            (void)calendar->holidayNameOf(n);
        }
    }
    const std::vector<std::uint8_t> saved = calendar::encodeCalendar(*calendar);
    fuzz::expect(calendar::writeCalendarFile(*calendar, "/k/COPY.DK3", files) == 0,
                 "a loaded calendar can be written");
    const auto again = calendar::loadCalendarFile("/k/COPY.DK3", files, services);
    fuzz::expect(again != nullptr, "a written calendar loads");
    fuzz::expect(calendar::encodeCalendar(*again) == saved, "a saved calendar reads back equal");
    return 0;
}
