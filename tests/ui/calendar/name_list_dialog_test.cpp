// WTDLG and MONDLG: renaming weekdays and months.

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/recording_canvas.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/name_list_dialog.h"

namespace {

using fixture::EditingTest;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
using ui::editMonthNames;
using ui::editWeekdayNames;

// Follows one new name from the input through the list and the calendar to the painted grid. Edit
// has to replace the entry in place and keep it selected.
TEST_F(EditingTest, RenamingTheFirstWeekdayShowsInTheGridHeader) {
    ui.expectDialog("WTDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.items(ui::kIdNameList).front(), "Montag");
        EXPECT_EQ(d.selectedIndex(ui::kIdNameList), 0);
        d.press(ui::kIdNameEdit);
        EXPECT_EQ(d.items(ui::kIdNameList).front(), "Mo.");
        EXPECT_EQ(d.selectedIndex(ui::kIdNameList), 0);
        d.press(kIdOk);
    });
    ui.expectInput("Wochentage ändern", std::string("Mo."));
    editWeekdayNames(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(ui.inputs().at(0).prompt, "Name:");
    EXPECT_EQ(ui.inputs().at(0).text, "Montag");
    EXPECT_TRUE(cal->modified());
    // One notice, carrying the current date, although the edit changed a name and not a date.
    EXPECT_EQ(sink.dates, std::vector<calendar::DayNumber>{cal->currentDate()});

    ui::CalendarGrid grid(*cal);
    support::RecordingCanvas canvas;
    grid.paint(canvas);
    // The header shows two characters of the name, "Mo", while the calendar keeps the full "Mo.".
    // The shortening belongs to the painting and must not be stored.
    EXPECT_EQ(canvas.textsInRow(12).front(), "Mo");
    EXPECT_EQ(cal->weekdayNames()[0], "Mo.");
}

// The dialog's list already shows a new name before OK, so Cancel must keep it from the calendar.
TEST_F(EditingTest, CancelOrOkWithoutChangeLeavesTheNames) {
    ui.expectDialog("WTDLG", [](FakeDialog& d) {
        d.press(ui::kIdNameEdit);
        d.press(kIdCancel);
    });
    ui.expectInput("Wochentage ändern", std::string("Lundi"));
    editWeekdayNames(ui, *cal, sink);

    // Renamed to the same text and a double click cancelled: no real change.
    ui.expectDialog("MONDLG", [](FakeDialog& d) {
        // The double click selects index 2, März, and asks for its name. The Edit after it works
        // on the same entry, which is why the second answer is März again.
        d.doubleClick(ui::kIdNameList, 2);
        d.press(ui::kIdNameEdit);
        d.press(kIdOk);
    });
    // No value stands for a cancelled input; the answers are used in the order queued.
    ui.expectInput("Monate ändern", std::nullopt);
    ui.expectInput("Monate ändern", std::string("März"));
    editMonthNames(ui, *cal, sink);
    ui.verify();

    EXPECT_EQ(cal->weekdayNames()[0], "Montag");
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
}

// With index -1 there is no name to offer, so Edit must stop at the beep before it opens the
// input.
TEST_F(EditingTest, EditWithoutSelectionBeeps) {
    ui.expectDialog("MONDLG", [](FakeDialog& d) {
        d.select(ui::kIdNameList, -1);
        d.press(ui::kIdNameEdit);
        d.press(kIdOk);
    });
    editMonthNames(ui, *cal, sink);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(ui.inputs().empty());
}

}  // namespace
