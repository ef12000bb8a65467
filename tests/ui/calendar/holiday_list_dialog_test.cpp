// FTDLG: the holiday list (with a rule edited back to what it was).

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/holiday_rule_dialog.h"

namespace {

using fixture::HolidayTest;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
using ui::editHolidays;

// The list starts as Neujahr, Ostermontag, Silvester. Deleting index 2 moves the selection back to
// 1; deleting index 0 keeps it at 0, where the next entry has moved up. Code that uses the
// selection must be ready for -1 once the list is empty.
TEST_F(HolidayTest, DeletingTheLastSelectsTheNewLastAndTheOnlyLeavesNoSelection) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 2);
        d.press(ui::kIdHolidayDelete);
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 1);
        d.select(ui::kIdHolidayNames, 0);
        d.press(ui::kIdHolidayDelete);
        EXPECT_EQ(d.items(ui::kIdHolidayNames), std::vector<std::string>{"Ostermontag"});
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 0);
        d.press(ui::kIdHolidayDelete);
        EXPECT_TRUE(d.items(ui::kIdHolidayNames).empty());
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), -1);
        d.press(ui::kIdHolidayDelete);  // empty: beeps
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(cal->holidays().empty());
    EXPECT_EQ(cal->header().holidayCount, 0);
    // Year 0 marks the cache of holiday dates as empty. Without that reset the deleted holidays
    // would still count as free days in the year that was cached.
    EXPECT_EQ(cal->cacheYear(), 0);
    EXPECT_TRUE(cal->modified());
    // One notice for the whole dialog, sent for the OK and not for each deletion.
    EXPECT_EQ(sink.edited, std::vector<const calendar::Calendar*>{cal.get()});
    // 1 January was Neujahr until now. A weekday is needed for the check, as a weekend day would
    // be free without any holiday.
    EXPECT_FALSE(cal->isFreeDayNumber(calendar::dayNumberOf(1, 1, 1997)));  // a Wednesday
}

// Add puts a placeholder before the selected entry and selects it, so Edit names the new holiday
// and not Ostermontag, which moves from index 1 to 2.
TEST_F(HolidayTest, ANewHolidayWithoutARuleIsListedButNeverFalls) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        d.press(ui::kIdHolidayAdd);
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 1);
        d.press(ui::kIdHolidayEdit);
        d.press(kIdOk);
    });
    ui.expectInput("Feiertage ändern", std::string("Betriebsausflug"));
    editHolidays(ui, *cal, sink);
    ui.verify();
    // The input starts with the placeholder's name, a single blank.
    EXPECT_EQ(ui.inputs().at(0).text, " ");
    ASSERT_EQ(names(),
              (std::vector<std::string>{"Neujahr", "Betriebsausflug", "Ostermontag", "Silvester"}));
    const auto& fresh = cal->holidays()[1];
    // Kind 0 is a holiday without a rule. Code that switches on the kind has to accept it, since
    // such an entry can be stored with OK.
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_FALSE(fresh.active);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(cal->header().holidayCount, 4);
    // Day 0 means that the holiday does not fall in that year. Leap years (1996, 2000) and common
    // years (1582, 2399) are both tried.
    for (int year : {1582, 1996, 2000, 2399}) {
        EXPECT_EQ(cal->holidayDayOfYear(fresh, year), 0);
    }
    std::vector<std::string> june;
    // Month 1 of 1996 lists Neujahr and no line for the new holiday, so a day of 0 is left out and
    // not printed as a date.
    cal->monthHolidayList(1, 1996, june);
    EXPECT_EQ(june, std::vector<std::string>{" 1. 1.: Neujahr"});
}

// An empty list and the end of a list can be filled: with nothing or the last
// entry selected the new holiday goes to the end.
TEST_F(HolidayTest, AddingToAnEmptyListAndAfterTheLastEntry) {
    // The three deletions empty the list without a beep, as each still finds an entry. Then the
    // first Add gives index 0, the second, after the last entry, index 1, and the third, before
    // entry 0, index 0 again.
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        for (int i = 0; i < 3; ++i) {
            d.press(ui::kIdHolidayDelete);
        }
        ASSERT_TRUE(d.items(ui::kIdHolidayNames).empty());
        d.press(ui::kIdHolidayAdd);
        EXPECT_EQ(d.items(ui::kIdHolidayNames), std::vector<std::string>{" "});
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 0);
        d.press(ui::kIdHolidayEdit);
        d.press(ui::kIdHolidayAdd);  // the last entry is selected
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 1);
        d.press(ui::kIdHolidayEdit);
        d.select(ui::kIdHolidayNames, 0);
        d.press(ui::kIdHolidayAdd);  // before a selected entry that is not the last
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 0);
        d.press(kIdOk);
    });
    ui.expectInput("Feiertage ändern", std::string("Stadtfest"));
    ui.expectInput("Feiertage ändern", std::string("Betriebsausflug"));
    editHolidays(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(ui.beepCount(), 0);
    // The two inputs are used up in the order of the Edit presses. The entry added last was not
    // edited and keeps its blank name at the front.
    EXPECT_EQ(names(), (std::vector<std::string>{" ", "Stadtfest", "Betriebsausflug"}));
    EXPECT_EQ(cal->header().holidayCount, 3);
}

// Three ways to leave without a change, one for each round of the loop below: a plain OK, a
// deletion that is cancelled, and a rule confirmed with its old value.
TEST_F(HolidayTest, OkWithoutAChangeOrCancelSetsNothing) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.press(ui::kIdHolidayDelete);
        d.press(kIdCancel);
    });
    // A rule edited back to what it was is no change either.
    expectRuleOf(-1, ui::kIdKindDate, 0);
    ui.expectDialog("FTDATUM", [](FakeDialog& d) {
        // The stored day 1 is shown as " 1. 1." and read back as 1 on OK. If writing and reading
        // did not match, opening and confirming a rule would count as an edit.
        EXPECT_EQ(d.text(ui::kIdRuleValue), " 1. 1.");
        d.press(kIdOk);
    });
    for (int i = 0; i < 3; ++i) {
        editHolidays(ui, *cal, sink);
    }
    ui.verify();
    EXPECT_EQ(cal->holidays().size(), 3u);
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
    // The cached year survives: the cache is given up for a real change, not for each OK.
    EXPECT_EQ(cal->cacheYear(), 1996);
}

// Help leaves the dialog open, so the script still needs Cancel to end it.
TEST_F(HolidayTest, HelpShowsTheTopicOfTheHolidayDialogs) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.press(platform::kIdHelp);
        d.press(kIdCancel);
    });
    editHolidays(ui, *cal, sink);
    EXPECT_EQ(ui.helpRequests(), std::vector<std::string>{"context 500"});
}

}  // namespace
