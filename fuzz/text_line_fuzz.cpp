// The pasted-text line: a line that reads gives a date of the calendar, no time
// or one on the 5-minute grid within the day, and a text of at most 100 bytes.

#include "appointments/list_line.h"
#include "calendar/date.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto read = appointments::readTextLine(line);
    if (!read) {
        return 0;
    }
    fuzz::expect(calendar::dayNumberInRange(read->date), "a read date lies in 1582..2399");
    fuzz::expect(read->start == appointments::kNoTime ||
                     (read->start >= 0 && read->start <= 1435 && read->start % 5 == 0),
                 "a read time lies on the 5-minute grid of the day");
    fuzz::expect(read->text.size() <= appointments::kMaxTextLength,
                 "a read text has at most 100 bytes");
    return 0;
}
