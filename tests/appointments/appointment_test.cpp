// The 136-byte appointment record and the three index keys, byte by byte.

#include <gtest/gtest.h>

#include <algorithm>

#include "appointments/appointment.h"
#include "sample_appointment.h"

namespace appointments {
namespace {

// Pins the stored form of an appointment: the bytes of a record, the way back from them, and the
// keys built for the date, department and area indexes. The tests start from one sample whose
// first and last recurrence bytes are set, so that a shift at either end of that field shows. Each
// takes a fresh copy and changes just what it examines.
Appointment sample() {
    Appointment a = fixture::zahnarzt();
    a.recurrence[0] = 7;
    a.recurrence[16] = 0xAB;
    return a;
}

TEST(BookRecord, EncodesEveryFieldAtItsOffset) {
    // Numbers go low byte first, so area 0x0102 appears as 2, 1. The text field takes offsets 9 to
    // 108 whatever the length, which fixes the date at 109 and the recurrence bytes at 117 to 133.
    const Record r = encodeRecord(sample());
    // status, department 3, area 0x0102, text length 8
    const std::uint8_t head[] = {0, 0, 0, 0, 3, 0, 2, 1, 8, 'Z', 'a', 'h', 'n', 'a', 'r', 'z', 't'};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), r.begin()));
    EXPECT_TRUE(
        std::all_of(r.begin() + 17, r.begin() + 109, [](std::uint8_t b) { return b == 0; }));
    // date 2448687 = 0x255D2F, start 870 = 0x0366, duration 45
    const std::uint8_t tail[] = {0x2F, 0x5D, 0x25, 0x00, 0x66, 0x03, 45, 0};
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), r.begin() + 109));
    EXPECT_EQ(r[117], 7);
    EXPECT_EQ(r[133], 0xAB);
    EXPECT_EQ(r[134], 0);
    EXPECT_EQ(r[135], 0);
}

TEST(BookRecord, UntimedStartIsFFFF) {
    Appointment a = sample();
    a.start = kNoTime;
    const Record r = encodeRecord(a);
    EXPECT_EQ(r[113], 0xFF);
    EXPECT_EQ(r[114], 0xFF);
    EXPECT_EQ(decodeRecord(r).start, kNoTime);
}

TEST(BookRecord, RoundTripKeepsEveryField) {
    Appointment a = sample();
    // Fills the text field to its last byte with a character above 127; the negative department
    // checks that the sign survives.
    a.text = std::string(100, '\xDC');
    a.department = -2;
    const Appointment b = decodeRecord(encodeRecord(a));
    EXPECT_TRUE(a.sameContent(b));
    EXPECT_EQ(b.recordNumber, 0);
}

TEST(BookRecord, OverlongTextIsCutOnWriteAndOnRead) {
    Appointment a = sample();
    a.text = std::string(130, 'x');
    Record r = encodeRecord(a);
    EXPECT_EQ(r[8], 100);
    // A damaged length byte: never read past the text field into the date.
    r[8] = 255;
    const Appointment b = decodeRecord(r);
    EXPECT_EQ(b.text.size(), 100u);
    EXPECT_EQ(b.date, a.date);
}

TEST(BookRecord, FreedRecordStatusIsItsChainLink) {
    Record r{};
    r[0] = 0xFF;
    r[1] = 0xFF;
    r[2] = 0xFF;
    r[3] = 0xFF;
    // The four bytes are read as a signed number, low byte first: all 0xFF gives -1, and 5, 0, 0,
    // 0 gives 5.
    EXPECT_EQ(recordStatus(r), -1);
    r[0] = 5;
    r[1] = r[2] = r[3] = 0;
    EXPECT_EQ(recordStatus(r), 5);
}

TEST(BookKeys, BigEndianInEachIndexOrder) {
    const Appointment a = sample();
    // High bytes come first so that comparing keys byte by byte follows the numbers. The same four
    // values appear in each key; the index's own field leads, and the others keep the order date,
    // start, department, area.
    const Key d{0x00, 0x25, 0x5D, 0x2F, 0x03, 0x66, 0x00, 0x03, 0x01, 0x02};
    const Key p{0x00, 0x03, 0x00, 0x25, 0x5D, 0x2F, 0x03, 0x66, 0x01, 0x02};
    const Key b{0x01, 0x02, 0x00, 0x25, 0x5D, 0x2F, 0x03, 0x66, 0x00, 0x03};
    EXPECT_EQ(dateKeyOf(a), d);
    EXPECT_EQ(departmentKeyOf(a), p);
    EXPECT_EQ(areaKeyOf(a), b);
    EXPECT_EQ(dateOfKey(d), a.date);
    EXPECT_EQ(dateOfKey({}), 0);
}

TEST(BookKeys, UntimedSortsAfterEveryTimeOfTheDay) {
    Appointment late = sample();
    late.start = 1435;
    Appointment untimed = sample();
    untimed.start = kNoTime;
    Appointment nextDay = sample();
    nextDay.date += 1;
    nextDay.start = 0;
    // Untimed is 0xFFFF in the key and 1435 is 0x059B, so untimed comes later; the date precedes
    // the start, so the next day still follows both.
    EXPECT_LT(areaKeyOf(late), areaKeyOf(untimed));
    EXPECT_LT(areaKeyOf(untimed), areaKeyOf(nextDay));
    EXPECT_LT(dateKeyOf(untimed), dateKeyOf(nextDay));
}

}  // namespace
}  // namespace appointments
