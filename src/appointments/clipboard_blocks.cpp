/*
 * Packs appointments into clipboard blocks and reads such blocks back. The encoders size a
 * zero-filled block from the list first and then write each record or line at its place. Both
 * record decoders hand a reader to decodeRecords, which does the bounds and the walk, so a reader
 * sees exactly one whole record and judges only its fields. Each reader ends in unusableField, so
 * both formats share one rule for date, time and duration. A rejected record becomes a numbered
 * problem, and the walk goes on with the next one.
 */
#include "appointments/clipboard_blocks.h"

#include <algorithm>

#include "calendar/date.h"

namespace appointments {
namespace {

// 300 - 2 = 298: the two bytes held back are for CR LF, so a cut line still ends properly inside
// its share of the block.
constexpr std::size_t kMaxTextLineLength = kTextBytesPerLine - 2;
constexpr int kMinutesPerDay = 1440;

// Overwrites the first four bytes of the record, so it has to run after anything that copies a
// whole record there.
void putStatus(std::uint8_t* record, bool last) {
    std::fill_n(record, 4, last ? std::uint8_t{0xFF} : std::uint8_t{0});
}

bool isLastMark(std::span<const std::uint8_t> record) {
    return record[0] == 0xFF && record[1] == 0xFF && record[2] == 0xFF && record[3] == 0xFF;
}

// Walks the complete records of a block up to the one marked last; a block
// without a whole record, or a piece of one at its end, is a problem.
template <class Read>
DecodedBlock decodeRecords(std::span<const std::uint8_t> block, std::size_t recordSize,
                           Read read) {
    DecodedBlock out;
    // The division drops the remainder: 273 bytes of 136-byte records give 2 whole records and one
    // byte over, which is no problem.
    const std::size_t whole = block.size() / recordSize;
    if (whole == 0) {
        out.problems.push_back({0, BlockProblem::ShortBlock});
        return out;
    }
    bool sawLast = false;
    for (std::size_t i = 0; i < whole && !sawLast; ++i) {
        const auto record = block.subspan(i * recordSize, recordSize);
        // Noted before the record is read, so a last record that turns out unusable still ends the
        // walk.
        sawLast = isLastMark(record);
        const int number = static_cast<int>(i) + 1;
        Appointment a;
        if (const auto problem = read(record, a)) {
            out.problems.push_back({number, *problem});
            continue;
        }
        // The two lists grow together: recordOf[i] names the block record of appointments[i] even
        // when earlier records were left out.
        out.appointments.push_back(std::move(a));
        out.recordOf.push_back(number);
    }
    // One byte after the records is the block's own; more is a cut record.
    if (!sawLast && block.size() % recordSize > 1) {
        out.problems.push_back({static_cast<int>(whole) + 1, BlockProblem::CutRecord});
    }
    return out;
}

}  // namespace

// Returns the first problem found, in the order date, time, duration. The start of an untimed
// appointment is not looked at.
std::optional<BlockProblem> unusableField(const Appointment& a) {
    if (!calendar::dayNumberInRange(a.date)) {
        return BlockProblem::DateInvalid;
    }
    // The latest start is 1440 - 5 = 1435, that is 23:55.
    if (a.hasTime() && (a.start < 0 || a.start > kMinutesPerDay - 5 || a.start % 5 != 0)) {
        return BlockProblem::TimeInvalid;
    }
    // An end exactly at midnight passes: 1380 + 60 = 1440. One minute more is refused. A duration
    // of 0 passes too.
    if (a.duration < 0 || a.duration > kMinutesPerDay ||
        (a.hasTime() && a.start + a.duration > kMinutesPerDay)) {
        return BlockProblem::DurationInvalid;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> encodeKordavinBlock(std::span<const Appointment> list) {
    // The extra byte is there for an empty list as well, so the block is never of size zero.
    std::vector<std::uint8_t> block(list.size() * kRecordSize + 1, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Record record = encodeRecord(list[i]);
        std::uint8_t* at = block.data() + i * kRecordSize;
        std::copy(record.begin(), record.end(), at);
        // After the copy, because the status encodeRecord produced must give way to the block's
        // own mark.
        putStatus(at, i + 1 == list.size());
    }
    return block;
}

std::vector<std::uint8_t> encodeRareri2Block(std::span<const Appointment> list) {
    std::vector<std::uint8_t> block(list.size() * kRareri2RecordSize + 1, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Appointment& a = list[i];
        std::uint8_t* r = block.data() + i * kRareri2RecordSize;
        putStatus(r, i + 1 == list.size());
        // decodeRareri2Block takes the date from a record only when this byte is not zero.
        r[kRareri2KeyLength] = 6;
        const auto date = static_cast<std::uint32_t>(a.date);
        // The date goes high byte first, unlike the duration below, which goes low byte first.
        r[kRareri2Date] = static_cast<std::uint8_t>(date >> 24);
        r[kRareri2Date + 1] = static_cast<std::uint8_t>(date >> 16);
        r[kRareri2Date + 2] = static_cast<std::uint8_t>(date >> 8);
        r[kRareri2Date + 3] = static_cast<std::uint8_t>(date);
        if (a.hasTime() && a.start >= 0) {
            // Minutes of the day are split in two: 615 becomes 10 and 15.
            r[kRareri2Time] = static_cast<std::uint8_t>(a.start / 60);
            r[kRareri2Time + 1] = static_cast<std::uint8_t>(a.start % 60);
        } else {
            r[kRareri2Time] = 0xFF;
            r[kRareri2Time + 1] = 0xFF;
        }
        std::copy(a.recurrence.begin(), a.recurrence.end(), r + kRareri2Rule);
        // A duration of 300 is 0x012C and is stored as 2C 01.
        const auto duration = static_cast<std::uint16_t>(a.duration);
        r[kRareri2Duration] = static_cast<std::uint8_t>(duration);
        r[kRareri2Duration + 1] = static_cast<std::uint8_t>(duration >> 8);
        const std::size_t length = std::min(a.text.size(), kMaxTextLength);
        r[kRareri2TextLength] = static_cast<std::uint8_t>(length);
        std::copy_n(a.text.begin(), length, r + kRareri2Text);
    }
    return block;
}

std::vector<std::uint8_t> encodeTextBlock(std::span<const std::string> lines) {
    // The size allows 300 bytes a line, but the lines are packed one behind the other. What short
    // lines leave over stays zero at the end.
    std::vector<std::uint8_t> block(lines.size() * kTextBytesPerLine, 0);
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t length = std::min(line.size(), kMaxTextLineLength);
        std::copy_n(line.begin(), length, block.begin() + static_cast<std::ptrdiff_t>(at));
        at += length;
        block[at++] = '\r';
        block[at++] = '\n';
    }
    // The zero byte after the last line is one of the zeros already there; an
    // empty block has nowhere to put it, and holds nothing to end.
    return block;
}

DecodedBlock decodeKordavinBlock(std::span<const std::uint8_t> block) {
    return decodeRecords(
        block, kRecordSize,
        [](std::span<const std::uint8_t> record, Appointment& a) -> std::optional<BlockProblem> {
            if (record[kOffsetText] > kMaxTextLength) {
                return BlockProblem::TextTooLong;  // the text would run into the date
            }
            a = decodeRecord(record.first<kRecordSize>());
            // The last record carries FF FF FF FF here, which is a mark of the block and must not
            // stay in the appointment.
            a.status = 0;
            return unusableField(a);
        });
}

DecodedBlock decodeRareri2Block(std::span<const std::uint8_t> block) {
    return decodeRecords(
        block, kRareri2RecordSize,
        [](std::span<const std::uint8_t> r, Appointment& a) -> std::optional<BlockProblem> {
            if (r[kRareri2TextLength] > kMaxTextLength) {
                return BlockProblem::TextTooLong;
            }
            // With a zero here a.date keeps its initial value, and unusableField decides on that.
            if (r[kRareri2KeyLength] != 0) {
                a.date = static_cast<std::int32_t>(
                    (std::uint32_t{r[kRareri2Date]} << 24) |
                    (std::uint32_t{r[kRareri2Date + 1]} << 16) |
                    (std::uint32_t{r[kRareri2Date + 2]} << 8) | std::uint32_t{r[kRareri2Date + 3]});
            }
            const std::uint8_t hour = r[kRareri2Time];
            const std::uint8_t minute = r[kRareri2Time + 1];
            // Only FF in both bytes means no time. A single FF is 255 and fails the range check
            // below.
            if (hour != 0xFF || minute != 0xFF) {
                if (hour > 23 || minute > 55 || minute % 5 != 0) {
                    return BlockProblem::TimeInvalid;
                }
                a.start = static_cast<std::int16_t>(hour * 60 + minute);
            }
            std::copy_n(r.begin() + kRareri2Rule, kRecurrenceSize, a.recurrence.begin());
            // Put together unsigned and then made signed, so FF FF becomes -1 and unusableField
            // refuses it as negative.
            a.duration = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(r[kRareri2Duration] | (r[kRareri2Duration + 1] << 8)));
            a.text.assign(r.begin() + kRareri2Text,
                          r.begin() + kRareri2Text + r[kRareri2TextLength]);
            return unusableField(a);
        });
}

std::vector<std::string> textBlockLines(std::span<const std::uint8_t> block) {
    // Without a zero byte this is the block's end, so the text never reaches beyond the block.
    const auto end = std::find(block.begin(), block.end(), std::uint8_t{0});
    const std::string_view text(reinterpret_cast<const char*>(block.data()),
                                static_cast<std::size_t>(end - block.begin()));
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", from);
        // Stays at the end of the text for a last line without a line end, which stops the loop
        // after it.
        std::size_t next = text.size();
        if (stop == std::string_view::npos) {
            stop = text.size();
        } else {
            next = stop + 1;
            // CR LF and LF CR are one line end; CR CR or LF LF are two.
            if (next < text.size() && text[next] != text[stop] &&
                (text[next] == '\r' || text[next] == '\n')) {
                ++next;
            }
        }
        const std::string_view line = text.substr(from, stop - from);
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            lines.emplace_back(line);
        }
        from = next;
    }
    return lines;
}

// 7 gives 5, or 10 with roundUp; 3 gives 5 either way. A duration already on the grid also grows
// with roundUp: 10 becomes 15.
std::int16_t fittedDuration(std::int16_t duration, bool roundUp) {
    int fitted = (duration / 5) * 5;
    if (roundUp || fitted == 0) {
        fitted += 5;
    }
    return static_cast<std::int16_t>(fitted);
}

}  // namespace appointments
