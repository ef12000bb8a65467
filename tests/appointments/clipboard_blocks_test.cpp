// The clipboard blocks "KORDAVIN", "RARERI2" and text, byte by byte, and what
// their readers make of blocks that other programs put there.

#include <gtest/gtest.h>

#include <algorithm>

#include "appointments/clipboard_blocks.h"
#include "appointments/list_line.h"
#include "calendar/date.h"
#include "sample_appointment.h"

namespace appointments {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The sample appointment with a rule: every 14 days.
Appointment zahnarzt() {
    Appointment a = fixture::zahnarzt();
    a.recurrence[5] = 1;   // every n days
    a.recurrence[6] = 14;  // n = 14
    return a;
}

Appointment post() {
    Appointment a;
    a.department = 1;
    a.area = 2;
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows
    // it, and the b and e of "berall" are hex digits.
    a.text =
        "Post \xFC"
        "berall";  // ANSI
    a.date = calendar::dayNumberOf(24, 12, 2026);
    a.duration = 5;
    return a;
}

// The 136 bytes of a KORDAVIN record written out field by field.
Bytes kordavinRecord(bool last, std::int16_t department, std::int16_t area, std::string_view text,
                     std::int32_t date, std::int16_t start, std::int16_t duration,
                     std::array<std::uint8_t, 17> rule) {
    // Does not call the encoder, so a comparison tests the encoder against a second statement of
    // the layout. The order of the pushes fixes the offsets: mark 0, department 4, area 6, text
    // length 8, text 9, date 109, start 113, duration 115, rule 117 and two zero bytes from 134,
    // which makes 136. Numbers go low byte first.
    Bytes r;
    for (int i = 0; i < 4; ++i) {
        r.push_back(last ? 0xFF : 0);
    }
    r.push_back(static_cast<std::uint8_t>(department));
    r.push_back(static_cast<std::uint8_t>(department >> 8));
    r.push_back(static_cast<std::uint8_t>(area));
    r.push_back(static_cast<std::uint8_t>(area >> 8));
    // The length has one byte and the text a field of 100, filled up with zeros. A caller must
    // keep to 100 characters, or the length would say more than the field holds.
    r.push_back(static_cast<std::uint8_t>(text.size()));
    for (std::size_t i = 0; i < 100; ++i) {
        r.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    for (int i = 0; i < 4; ++i) {
        r.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(date) >> (8 * i)));
    }
    r.push_back(static_cast<std::uint8_t>(start));
    r.push_back(static_cast<std::uint8_t>(start >> 8));
    r.push_back(static_cast<std::uint8_t>(duration));
    r.push_back(static_cast<std::uint8_t>(duration >> 8));
    r.insert(r.end(), rule.begin(), rule.end());
    r.push_back(0);
    r.push_back(0);
    return r;
}

TEST(KordavinBlock, TwoAppointmentsMake273BytesInListOrder) {
    const std::vector<Appointment> list = {zahnarzt(), post()};
    const Bytes block = encodeKordavinBlock(list);

    std::array<std::uint8_t, 17> rule{};
    rule[5] = 1;
    rule[6] = 14;
    Bytes expected = kordavinRecord(false, 3, 0x0102, "Zahnarzt", 2448687, 870, 45, rule);
    const Bytes second = kordavinRecord(true, 1, 2,
                                        "Post \xFC"
                                        "berall",
                                        calendar::dayNumberOf(24, 12, 2026), -1, 5, {});
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back(0);  // the byte without meaning
    // 2 * 136 + 1 = 273. The size is asserted first because the slices below reach up to byte 140
    // and would run past the end of a shorter block.
    ASSERT_EQ(block.size(), 273u);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(block.begin() + 136, block.begin() + 140), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));

    const DecodedBlock read = decodeKordavinBlock(block);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.appointments.size(), 2u);
    EXPECT_TRUE(read.appointments[0].sameContent(list[0]));
    EXPECT_TRUE(read.appointments[1].sameContent(list[1]));
    EXPECT_EQ(read.appointments[1].status, 0) << "the last mark is not stored";
}

// RARERI2 carries neither department nor area: both come back as 0, although the sample has
// department 3 and area 0x0102. So the fields are compared one by one and not with sameContent.
TEST(Rareri2Block, ATimedAndAnUntimedAppointmentGoThereAndBack) {
    const std::vector<Appointment> list = {zahnarzt(), post()};
    const Bytes block = encodeRareri2Block(list);
    ASSERT_EQ(block.size(), 2 * 296u + 1);

    // First record: not last, key length 6, date big-endian, 14 h and 30 min.
    const std::uint8_t* r = block.data();
    // The date has its high byte first here, the reverse of KORDAVIN, and the time is split: 870 =
    // 14 * 60 + 30.
    EXPECT_EQ(Bytes(r, r + 11), (Bytes{0, 0, 0, 0, 6, 0x00, 0x25, 0x5D, 0x2F, 14, 30}));
    EXPECT_TRUE(std::all_of(r + 11, r + 19, [](std::uint8_t b) { return b == 0; }));
    // The 17 rule bytes lie at 19 to 35, then come four bytes of duration from 36, low byte first,
    // the text length at 40 and the text from 41.
    EXPECT_EQ(r[19 + 5], 1);
    EXPECT_EQ(r[19 + 6], 14);
    EXPECT_EQ(Bytes(r + 36, r + 41), (Bytes{45, 0, 0, 0, 8}));
    EXPECT_EQ(std::string(r + 41, r + 49), "Zahnarzt");
    EXPECT_TRUE(std::all_of(r + 49, r + 296, [](std::uint8_t b) { return b == 0; }));
    // Second record: the last, without a time of day.
    const std::uint8_t* s = r + 296;
    EXPECT_EQ(Bytes(s, s + 5), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 6}));
    EXPECT_EQ(Bytes(s + 9, s + 11), (Bytes{0xFF, 0xFF}));

    const DecodedBlock read = decodeRareri2Block(block);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.appointments.size(), 2u);
    const Appointment& timed = read.appointments[0];
    EXPECT_EQ(timed.start, 870) << "the reader takes the time where the writer put it";
    EXPECT_EQ(timed.date, 2448687);
    EXPECT_EQ(timed.duration, 45);
    EXPECT_EQ(timed.text, "Zahnarzt");
    EXPECT_EQ(timed.recurrence, list[0].recurrence);
    EXPECT_EQ(timed.department, 0);
    EXPECT_EQ(timed.area, 0);
    EXPECT_EQ(read.appointments[1].start, kNoTime);
    EXPECT_EQ(read.appointments[1].text, list[1].text);
}

// The size depends on the number of lines, not on their length: 2 * 300 = 600. The text ends at
// the first zero byte, and tabs inside a line survive both ways.
TEST(TextBlock, EachLineEndsInCrLfAndTheBlockIs300BytesALine) {
    const std::vector<std::string> lines = {"24.\t12.\t 2026\t14:30\tA \tPost", "zwei"};
    const Bytes block = encodeTextBlock(lines);
    ASSERT_EQ(block.size(), 600u);
    const std::string text(block.begin(), std::find(block.begin(), block.end(), 0));
    EXPECT_EQ(text, "24.\t12.\t 2026\t14:30\tA \tPost\r\nzwei\r\n");
    EXPECT_EQ(textBlockLines(block), lines);
}

// A pair of CR and LF in either order is one line end, not two. A line of a space and a tab counts
// as blank. The last line has no line end and is still returned, closed by the zero byte.
TEST(TextBlock, LinesEndAtCrLfLfCrOrALoneLfAndBlankLinesCarryNothing) {
    const std::string text = "eins\r\nzwei\n\rdrei\n \t\nvier\rf\xFCnf";
    Bytes block(text.begin(), text.end());
    block.push_back(0);
    block.push_back('x');  // after the zero byte: not text any more
    EXPECT_EQ(textBlockLines(block),
              (std::vector<std::string>{"eins", "zwei", "drei", "vier", "f\xFCnf"}));
    EXPECT_TRUE(textBlockLines(Bytes{0, 'a'}).empty());
}

struct FitCase {
    const char* name;
    std::int16_t duration;
    bool roundUp;
    std::int16_t fitted;
};
// 23 lies between 20 and 25, and roundUp picks the side. The lower end is an exception: 3 rounded
// down would be 0, a duration of nothing, and gives 5. At the upper end 1438 goes to 1440, the 24
// * 60 minutes of a day.
const FitCase kFitCases[] = {
    {"23 rounded up", 23, true, 25},
    {"23 rounded down", 23, false, 20},
    {"3 rounded up", 3, true, 5},
    {"3 rounded down is not 0 but 5", 3, false, 5},
    {"1438 rounded up ends the day", 1438, true, 1440},
};
TEST(DurationFit, GoesOntoTheFiveMinuteGrid) {
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedDuration(c.duration, c.roundUp), c.fitted);
    }
}

// A date of 0 means that no usable date was found, start counts minutes from midnight or is
// kNoTime, and text is what remains after the parts recognised.
struct LineCase {
    const char* name;
    std::string_view line;
    calendar::DayNumber date;
    std::int16_t start;
    std::string_view text;
};
// Two kinds of missing date differ. Three numbers that name no day, as in 31.2.2026, are taken off
// the line, give 0, and the time after them is still read: 9:00 is 540. With two numbers, as in
// 12.5, nothing is taken off. A time counts when it lies on the five-minute grid, so 14:30 becomes
// 870 while 14:32 stays in the text.
const LineCase kLineCases[] = {
    {"date, time and text", "24.12.1992 14:30 T", calendar::dayNumberOf(24, 12, 1992), 870, "T"},
    {"no time", "24.12.1992 Weihnachten", calendar::dayNumberOf(24, 12, 1992), kNoTime,
     "Weihnachten"},
    {"spreadsheet cells", "24\t12\t2026\t08:05\tInventur", calendar::dayNumberOf(24, 12, 2026), 485,
     "Inventur"},
    {"a list line of the planner", "24.\t12.\t 2026\t14:30\tA \tPost",
     calendar::dayNumberOf(24, 12, 2026), 870, "A \tPost"},
    {"a time off the grid is text", "24.12.2026 14:32 Anruf", calendar::dayNumberOf(24, 12, 2026),
     kNoTime, "14:32 Anruf"},
    {"no date at all: the whole line is the text", "Anruf bei Frau M\xFCller", 0, kNoTime,
     "Anruf bei Frau M\xFCller"},
    {"a date that does not exist: time and text after it", "31.2.2026 9:00 Termin", 0, 540,
     "Termin"},
    {"a year outside the calendar", "1.1.1581 Alt", 0, kNoTime, "Alt"},
    {"two numbers only", "12.5 kg Mehl", 0, kNoTime, "12.5 kg Mehl"},
};
TEST(PastedLine, ReadsDateTimeAndText) {
    for (const auto& c : kLineCases) {
        SCOPED_TRACE(c.name);
        const TextLine read = readPastedLine(c.line);
        EXPECT_EQ(read.date, c.date);
        EXPECT_EQ(read.start, c.start);
        EXPECT_EQ(read.text, c.text);
    }
}

// --- blocks from other programs ------------------------------------------------------

Bytes twoKordavinRecords() {
    const std::vector<Appointment> list = {zahnarzt(), post()};
    return encodeKordavinBlock(list);
}

TEST(HostileKordavinBlock, ABlockShorterThanOneRecordGivesNothing) {
    const Bytes block = twoKordavinRecords();
    // 135 is one byte short of a record. With no whole record the problem is ShortBlock; after at
    // least one whole record, as in the next test, it is CutRecord.
    const DecodedBlock read = decodeKordavinBlock(std::span(block).first(135));
    EXPECT_TRUE(read.appointments.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].problem, BlockProblem::ShortBlock);
}

// Of the 236 bytes left, 136 are a whole record. It has no last mark, so the reader looks for
// another and reports the 100 bytes after it as record 2, counted from 1.
TEST(HostileKordavinBlock, ACutLastRecordIsPassedOverAndTheWholeOneRead) {
    Bytes block = twoKordavinRecords();
    block.resize(136 + 100);  // the second record cut, its last mark lost with it
    const DecodedBlock read = decodeKordavinBlock(block);
    ASSERT_EQ(read.appointments.size(), 1u);
    EXPECT_EQ(read.appointments[0].text, "Zahnarzt");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].record, 2);
    EXPECT_EQ(read.problems[0].problem, BlockProblem::CutRecord);
}

// The block is now 2 * 136 = 272 bytes long, so the second record ends exactly where the block
// does and no rest is left to be reported as a cut record.
TEST(HostileKordavinBlock, WithoutALastMarkTheReaderStopsAtTheBlocksEnd) {
    Bytes block = twoKordavinRecords();
    std::fill_n(block.begin() + 136, 4, 0);  // no record says it is the last
    block.pop_back();                        // nor is the byte without meaning there
    const DecodedBlock read = decodeKordavinBlock(block);
    EXPECT_EQ(read.appointments.size(), 2u);
    EXPECT_TRUE(read.problems.empty()) << "nothing was lost";
}

TEST(HostileKordavinBlock, RecordsAfterTheLastMarkAreNotRead) {
    const std::vector<Appointment> list = {zahnarzt(), post()};
    Bytes block = encodeKordavinBlock(list);
    std::fill_n(block.begin(), 4, 0xFF);  // the first says it is the last
    const DecodedBlock read = decodeKordavinBlock(block);
    ASSERT_EQ(read.appointments.size(), 1u);
    EXPECT_EQ(read.appointments[0].text, "Zahnarzt");
}

struct BadRecordCase {
    const char* name;
    std::size_t offset;  // in the first record
    std::vector<std::uint8_t> bytes;
    BlockProblem problem;

    // The block with this case's bytes written over its first record.
    [[nodiscard]] Bytes writtenInto(Bytes block) const {
        // The offset counts from the block's start, where the first record begins. The block is a
        // copy, so the caller's bytes stay whole for the next case. Offset plus the number of
        // bytes must stay inside the block.
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<long>(offset));
        return block;
    }
};

// A block of zahnarzt (made unusable by case c) and post reads as post alone,
// with the first record named for the case's problem.
void expectOnlyTheSecondRead(const DecodedBlock& read, const BadRecordCase& c) {
    ASSERT_EQ(read.appointments.size(), 1u);
    EXPECT_EQ(read.appointments[0].text, post().text);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].record, 1);
    EXPECT_EQ(read.problems[0].problem, c.problem);
}

TEST(HostileKordavinBlock, AnUnusableRecordIsNamedAndTheOthersRead) {
    // The bytes are low first: 0x0027A30A is 2597642, 0x0368 is 872 or 14:32, 0x05A0 is 1440,
    // 0xFFFE is -2 and 0xFFFB is -5. The last case sets 600 minutes (0x0258), and 870 + 600 = 1470
    // is past the 1440 of midnight.
    const BadRecordCase cases[] = {
        {"text length 101", kOffsetText, {101}, BlockProblem::TextTooLong},
        {"date 0", kOffsetDate, {0, 0, 0, 0}, BlockProblem::DateInvalid},
        {"date after 2399", kOffsetDate, {0x0A, 0xA3, 0x27, 0x00}, BlockProblem::DateInvalid},
        {"time 14:32", kOffsetStart, {0x68, 0x03}, BlockProblem::TimeInvalid},
        {"time 24:00", kOffsetStart, {0xA0, 0x05}, BlockProblem::TimeInvalid},
        {"negative time other than none", kOffsetStart, {0xFE, 0xFF}, BlockProblem::TimeInvalid},
        {"negative duration", kOffsetDuration, {0xFB, 0xFF}, BlockProblem::DurationInvalid},
        {"past midnight", kOffsetDuration, {0x58, 0x02}, BlockProblem::DurationInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedBlock read = decodeKordavinBlock(c.writtenInto(twoKordavinRecords()));
        expectOnlyTheSecondRead(read, c);
        EXPECT_EQ(read.recordOf, std::vector<int>{2});
    }
}

TEST(HostileRareri2Block, ShortCutAndUnusableRecords) {
    const std::vector<Appointment> list = {zahnarzt(), post()};
    const Bytes whole = encodeRareri2Block(list);
    {
        SCOPED_TRACE("shorter than one record");
        const DecodedBlock read = decodeRareri2Block(std::span(whole).first(295));
        EXPECT_TRUE(read.appointments.empty());
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].problem, BlockProblem::ShortBlock);
    }
    {
        SCOPED_TRACE("the second record cut");
        const DecodedBlock read = decodeRareri2Block(std::span(whole).first(296 + 40));
        EXPECT_EQ(read.appointments.size(), 1u);
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].problem, BlockProblem::CutRecord);
    }
    // Hour and minute are two bytes here, and no time is said by FF in both. The duration case
    // writes the lower two of four bytes; the upper two stay 0, so the value is 600.
    const BadRecordCase cases[] = {
        {"text length 200", kRareri2TextLength, {200}, BlockProblem::TextTooLong},
        {"key length 0: no date", kRareri2KeyLength, {0}, BlockProblem::DateInvalid},
        {"hour 24", kRareri2Time, {24, 0}, BlockProblem::TimeInvalid},
        {"minute 32", kRareri2Time, {14, 32}, BlockProblem::TimeInvalid},
        {"only the minute says no time", kRareri2Time, {14, 0xFF}, BlockProblem::TimeInvalid},
        {"a duration past midnight", kRareri2Duration, {0x58, 0x02}, BlockProblem::DurationInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectOnlyTheSecondRead(decodeRareri2Block(c.writtenInto(whole)), c);
    }
}

// The reader hands 23 on unchanged and names no problem, unlike a duration past midnight. Rounding
// onto the grid is the work of fittedDuration.
TEST(HostileRareri2Block, ADurationOffTheGridIsLeftForTheFit) {
    Appointment a = zahnarzt();
    a.duration = 23;
    const std::vector<Appointment> list = {a};
    const DecodedBlock read = decodeRareri2Block(encodeRareri2Block(list));
    ASSERT_EQ(read.appointments.size(), 1u);
    EXPECT_EQ(read.appointments[0].duration, 23);
    EXPECT_TRUE(read.problems.empty());
}

}  // namespace
}  // namespace appointments
