// The clipboard blocks another program may put there: the first byte picks
// "KORDAVIN", "RARERI2" or the text, the rest is the block. What the readers
// hand on is only ever sound: dates in the calendar's range, times on the
// 5-minute grid of the day, durations within it, texts of at most 100 bytes,
// and never more records than the block holds.

#include "appointments/clipboard_blocks.h"
#include "appointments/list_line.h"
#include "calendar/date.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace ap = appointments;

void expectSound(const ap::Appointment& a) {
    fuzz::expect(!ap::unusableField(a).has_value(), "a handed-on appointment is usable");
    fuzz::expect(a.text.size() <= ap::kMaxTextLength, "a handed-on text has at most 100 bytes");
    fuzz::expect(a.status == 0 && a.recordNumber == 0, "a handed-on appointment is a new one");
}

void expectRecords(const ap::DecodedBlock& d, std::size_t size, std::size_t recordSize) {
    const std::size_t whole = size / recordSize;
    fuzz::expect(d.appointments.size() == d.recordOf.size(), "each appointment knows its record");
    fuzz::expect(d.appointments.size() <= whole, "no more appointments than whole records");
    int previous = 0;
    for (std::size_t i = 0; i < d.appointments.size(); ++i) {
        expectSound(d.appointments[i]);
        fuzz::expect(d.recordOf[i] > previous && static_cast<std::size_t>(d.recordOf[i]) <= whole,
                     "records are read in order and inside the block");
        previous = d.recordOf[i];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> block(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            expectRecords(ap::decodeKordavinBlock(block), block.size(), ap::kRecordSize);
            break;
        case 1:
            expectRecords(ap::decodeRareri2Block(block), block.size(), ap::kRareri2RecordSize);
            break;
        default:
            for (const std::string& line : ap::textBlockLines(block)) {
                fuzz::expect(line.find('\0') == std::string::npos &&
                                 line.find_first_of("\r\n") == std::string::npos,
                             "a text line holds no line end and no zero byte");
                const ap::TextLine read = ap::readPastedLine(line);
                fuzz::expect(read.date == 0 || calendar::dayNumberInRange(read.date),
                             "a read date lies in 1582..2399 or is asked for");
                fuzz::expect(read.start == ap::kNoTime ||
                                 (read.start >= 0 && read.start <= 1435 && read.start % 5 == 0),
                             "a read time lies on the 5-minute grid of the day");
                fuzz::expect(read.text.size() <= ap::kMaxTextLength,
                             "a read text has at most 100 bytes");
            }
            break;
    }
    return 0;
}
