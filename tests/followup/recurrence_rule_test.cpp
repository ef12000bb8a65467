/*
 * Checks the byte layout of a follow-up rule: fields go in through the setters, encodeRule turns
 * them into 17 bytes, and the tests compare those with fixed positions and decode them again.
 */
#include "followup/recurrence_rule.h"

#include <gtest/gtest.h>

namespace {

using followup::RecurrenceRule;

TEST(RecurrenceRule, FieldsAtTheirOffsets) {
    RecurrenceRule r;
    EXPECT_TRUE(r.isNone());
    r.setCalendarLetter('G');
    r.setCount(-1);
    r.setHolidayMode(followup::HolidayMode::WorkingDayBefore);
    r.setKind(followup::RuleKind::MonthlyInWeek);
    r.setP1(999);
    r.setP2(-5);
    r.setP3(6);
    // Numbers are stored low byte first, negatives in two's complement: 999 is 0x03E7 and comes
    // out as E7 03, -5 as FB FF.
    const std::array<std::uint8_t, 17> expected = {
        'G', 0xFF, 0xFF, 0xFF, 0xFF, 5, 0xE7, 0x03, 0xFB, 0xFF, 0x06, 0x00, 0, 0, 0, 0, 0};
    EXPECT_EQ(followup::encodeRule(r), expected);
    EXPECT_FALSE(r.isNone());
    const RecurrenceRule back = followup::decodeRule(expected);
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.count(), -1);
    EXPECT_EQ(back.holidayMode(), -1);
    EXPECT_EQ(back.p2(), -5);
}

TEST(RecurrenceRule, HolidayRecordCarriesTheDistanceInItsFromYear) {
    const std::array<std::uint8_t, 11> record = {1, 0, 0, 0x1F, 0x09, 'O', 0x31, 0x00, 0, 0, 3};
    RecurrenceRule r;
    r.setKind(followup::RuleKind::RelativeToHoliday);
    r.setHolidayRecord(record);
    // Has to follow setHolidayRecord: the 11-byte record starts at byte 6, so its from-year lies
    // in bytes 7 and 8, which the distance takes over.
    r.setDistance(-99);
    const auto bytes = followup::encodeRule(r);
    EXPECT_EQ(bytes[6], 1);     // active
    EXPECT_EQ(bytes[7], 0x9D);  // -99, little-endian
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(bytes[9], 0x1F);  // toYear 2335 kept
    EXPECT_EQ(bytes[11], 'O');
    EXPECT_EQ(r.int16At(12), 49);
    EXPECT_EQ(bytes[16], 3);
    EXPECT_EQ(r.distance(), -99);
}

}  // namespace
