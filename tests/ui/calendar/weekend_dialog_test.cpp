// WEDLG: the two weekend days.

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "ui/calendar/weekend_dialog.h"

namespace {

using fixture::EditingTest;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
using ui::editWeekend;

// Days count from Monday as 0, so the dialog opens with 5 and 6, Saturday and Sunday. Day and
// active mark are separate settings, and both have to be stored.
TEST_F(EditingTest, WeekendChangesAreStoredAndUsedAtOnce) {
    ui.expectDialog("WEDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.selectedIndex(ui::kIdWeekendDay1), 5);
        EXPECT_EQ(d.selectedIndex(ui::kIdWeekendDay2), 6);
        EXPECT_TRUE(d.isChecked(ui::kIdWeekendDay1Active));
        d.changeSelection(ui::kIdWeekendDay1, 4);  // Friday
        d.check(ui::kIdWeekendDay2Active, false);
        d.press(kIdOk);
    });
    editWeekend(ui, *cal, sink);
    const auto& h = cal->header();
    EXPECT_EQ(h.weekendDay1, 4);
    EXPECT_TRUE(h.weekendDay1Active);
    // Switching the second day off keeps its number, so it can be switched on again later without
    // a new choice.
    EXPECT_EQ(h.weekendDay2, 6);
    EXPECT_FALSE(h.weekendDay2Active);
    EXPECT_TRUE(cal->modified());
    EXPECT_EQ(sink.dates.size(), 1u);
    EXPECT_TRUE(cal->isFreeDayNumber(calendar::dayNumberOf(14, 6, 1996)));   // Friday
    // The calendar must answer by the new settings straight away: Friday has become free and
    // Sunday, though still entered as day 6, no longer is.
    EXPECT_FALSE(cal->isFreeDayNumber(calendar::dayNumberOf(16, 6, 1996)));  // Sunday
}

// The first call gets the plain OK, the second the cancelled change. Neither may mark the calendar
// as modified or send a notice.
TEST_F(EditingTest, WeekendOkWithoutChangeOrCancelSetsNothing) {
    ui.expectDialog("WEDLG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("WEDLG", [](FakeDialog& d) {
        d.check(ui::kIdWeekendDay1Active, false);
        d.press(kIdCancel);
    });
    editWeekend(ui, *cal, sink);
    editWeekend(ui, *cal, sink);
    EXPECT_TRUE(cal->header().weekendDay1Active);
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
}

}  // namespace
