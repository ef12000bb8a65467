// ABHG1 and the rule dialogs of each kind, reached from the holiday list, and the
// day texts they read.

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/holiday_rule_dialog.h"

namespace {

using fixture::EditingTest;
using fixture::HolidayTest;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
using ui::commonYearDayOfText;
using ui::editHolidays;

// Ostermontag has an Easter rule, so the weekday dialog cannot show its value as a date and starts
// from 1.1. and the first weekday.
TEST_F(HolidayTest, AWeekdayRuleOnSixteenNovemberAndWednesday) {
    expectRuleOf(1, ui::kIdKindEaster, ui::kIdKindWeekday);
    ui.expectDialog("FTWTAG", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kIdRuleName), "Ostermontag");
        EXPECT_EQ(d.text(ui::kIdRuleValue), "1.1.");
        EXPECT_EQ(d.selectedIndex(ui::kIdRuleWeekday), 0);
        EXPECT_EQ(d.items(ui::kIdRuleWeekday).size(), 7u);
        d.setText(ui::kIdRuleValue, "16.11");
        d.changeSelection(ui::kIdRuleWeekday, 2);
        d.setText(ui::kIdRuleFromYear, "1995");
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kWeekdayOnOrAfter);
    // 16.11 is kept as a day of a common year: 304 days up to the end of October plus 16 gives
    // 320. Weekdays count from Monday as 0, so Wednesday is 2.
    EXPECT_EQ(rule.value, 320);
    EXPECT_EQ(rule.weekday, 2);
    // A first year of 1995 still lets the rule apply in 1996, the year looked up below.
    EXPECT_EQ(rule.fromYear, 1995);
    EXPECT_TRUE(rule.active);
    EXPECT_EQ(sink.edited.size(), 1u);
    // Placed on the Wednesday from 16 November on: 20 November 1996.
    EXPECT_EQ(cal->holidayNameOf(calendar::dayNumberOf(20, 11, 1996)), "Ostermontag");
}

// A value belongs to its kind: the Easter distance is not carried over as an Advent distance. The
// new distance may be negative, and a rule switched off is stored all the same.
TEST_F(HolidayTest, AnAdventDistanceReplacesAnEasterRule) {
    expectRuleOf(1, 0, ui::kIdKindAdvent);
    ui.expectDialog("FTADV", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kIdRuleValue), "0");  // the rule had another kind
        d.setText(ui::kIdRuleValue, "-4");
        d.check(ui::kIdRuleActive, false);
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kAdventRelative);
    EXPECT_EQ(rule.value, -4);
    EXPECT_FALSE(rule.active);
}

// Seven attempts fail before the last one succeeds: five years, the month name and 29.2. Each
// beeps once, and the dialog must stay open with the typed text so that the user can correct it.
TEST_F(HolidayTest, InvalidFieldsBeepAndKeepTheDialogWithTheTypedTexts) {
    expectRuleOf(-1, 0, 0);
    ui.expectDialog("FTDATUM", [](FakeDialog& d) {
        const char* badYears[] = {"", "x", "12a", "99999", "4-4"};
        for (const char* year : badYears) {
            d.setText(ui::kIdRuleToYear, year);
            d.press(kIdOk);
            EXPECT_FALSE(d.ended()) << "to year \"" << year << "\"";
        }
        // The year is made valid first, so that the failures that follow can come from the date
        // field alone.
        d.setText(ui::kIdRuleToYear, "2000");
        d.setText(ui::kIdRuleValue, "24.Dez");  // month names are not accepted
        d.press(kIdOk);
        d.setText(ui::kIdRuleValue, "29.2");  // not in a common year
        d.press(kIdOk);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(ui::kIdRuleValue), "29.2");
        d.setText(ui::kIdRuleValue, " 24. 12. ");  // longer than "24.12.", read whole
        d.press(kIdOk);
    });
    ui.expectMessage({"Datum ungültig!"});  // for 29.2, while the dialog is open
    editHolidays(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(ui.beepCount(), 7);
    const auto& rule = cal->holidays()[0];
    EXPECT_EQ(rule.kind, calendar::kFixedDate);
    // 24.12 is day 334 + 24 = 358 of a common year.
    EXPECT_EQ(rule.value, 358);
    EXPECT_EQ(rule.toYear, 2000);
}

// Cancel is tried at both levels: first in the choice of the kind, then in the leap day dialog
// after a new kind was picked. Neither the kind nor the typed year may reach the rule.
TEST_F(HolidayTest, CancelInTheRuleDialogsLeavesTheRule) {
    // A copy, not a reference: a reference would follow the rule and compare it with itself.
    const calendar::HolidayRule before = cal->holidays()[1];
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        d.press(ui::kIdHolidayRule);
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    // The two ABHG1 scripts serve the two presses of the rule button in turn, the first giving up
    // and the second going on to FTSJ.
    ui.expectDialog("ABHG1", [](FakeDialog& d) { d.press(kIdCancel); });
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        d.press(ui::kIdKindLeapDay);
        d.press(kIdOk);
    });
    ui.expectDialog("FTSJ", [](FakeDialog& d) {
        d.setText(ui::kIdRuleFromYear, "2000");
        d.press(kIdCancel);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(cal->holidays()[1], before);
    EXPECT_FALSE(cal->modified());
}

// The leap day needs no value, so the 1 from the Easter rule stays in the field and must not be
// taken for a date. 2000 is a leap year, being divisible by 400, so the holiday falls on its 29
// February.
TEST_F(HolidayTest, ALeapDayRuleKeepsItsValue) {
    expectRuleOf(1, 0, ui::kIdKindLeapDay);
    ui.expectDialog("FTSJ", [](FakeDialog& d) { d.press(kIdOk); });
    editHolidays(ui, *cal, sink);
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kLeapDay);
    EXPECT_EQ(rule.value, 1);
    EXPECT_EQ(cal->holidayNameOf(calendar::dayNumberOf(29, 2, 2000)), "Ostermontag");
}

// One text and the day expected from it, counted in a common year; 0 stands for a text that gives
// no day.
struct DayTextCase {
    const char* text;
    int dayOfYear;
};

// Point, slash and blank all separate day and month, and blanks around them or a final point do no
// harm. 1.3 as 60 (31 + 28 + 1) and 31.12 as 365 show that 29 February is not counted. A missing
// month, a month name or a word gives 0.
const DayTextCase kDayTexts[] = {
    {"24.12", 358}, {" 24/12 ", 358}, {"24.12.", 358}, {"24 12", 358}, {"1.1.", 1},
    {" 1. 1.", 1},  {"31.12", 365},   {"1.3", 60},     {"", 0},        {"24", 0},
    {"24.", 0},     {"24.Dez", 0},    {"abc", 0},
};

TEST_F(EditingTest, CommonYearDayOfText) {
    // 1996 is a leap year; the texts are read in 1997 all the same.
    for (const auto& c : kDayTexts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commonYearDayOfText(ui, *cal, c.text), c.dayOfYear);
    }
    // A text that cannot be read gives 0 in silence; the message is kept for a readable day that
    // does not exist.
    EXPECT_TRUE(ui.messages().empty());
    // Reading a text must not move the calendar, even though it needs a year other than the
    // current one.
    EXPECT_EQ(cal->currentDate(), calendar::dayNumberOf(14, 6, 1996));
}

// 29.2 is well formed but missing from a common year, so the user gets a message as well as the 0.
// A caller that also reports the 0 would tell the user twice.
TEST_F(EditingTest, AnImpossibleDayTellsTheUser) {
    ui.expectMessage({"Datum ungültig!"});
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "29.2"), 0);
    ui.verify();
    fixture::setDate(*cal, 1, 1, 2396);  // 2396 leap; 2397 is the common year
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "1.3"), 60);
    // The last day the calendar knows. 2399 is itself a common year, so 1.3 can be read without
    // going past the end.
    fixture::setDate(*cal, 31, 12, 2399);
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "1.3"), 60);
    EXPECT_EQ(cal->currentDate(), calendar::kLastDayNumber);
}

}  // namespace
