// DATEDLG (askDate): the date chosen in a grid of its own, and the calendar
// windows restored to the current date whatever the answer.

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/recording_canvas.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/date_dialog.h"
#include "ui/calendar/navigation.h"

namespace {

using fixture::WindowTest;
using platform::Key;
using support::RecordingCanvas;
using ui::askDate;

// Cancel has to undo two moves, one by the month button and one by an arrow key. askDate answers 0
// for it, so a caller must test for 0 before using the result as a day number.
TEST_F(WindowTest, AskDateCancelledAfterSteppingGivesZeroAndRestoresTheWindows) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdMonthForward);
        d.key(ui::kIdGrid, Key::Right);
        d.press(platform::kIdCancel);
    });
    const calendar::DayNumber result = askDate(services, *calendar, notices, "Datum?");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{14, 1, 2026}));
    // The date is compared before and after the posted notices run: the restore must already hold
    // when askDate returns, and a notice left over from the stepping must not bring February back.
    // The grid window is painted after that, once it has caught up.
    services.runPosted();
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{14, 1, 2026}));
    RecordingCanvas canvas;
    ui(grid).paint(ui::kIdGrid, canvas);
    // One inverted text means a single marked day; a second would be a leftover of the stepping.
    ASSERT_EQ(canvas.invertedTexts().size(), 1u);
    EXPECT_EQ(canvas.invertedTexts()[0].utf8(), "14");
    EXPECT_TRUE(canvas.findText(" Januar 2026 ").has_value());
}

TEST_F(WindowTest, AskDateGivesTheChosenDateAndStillRestoresTheCurrentDate) {
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        EXPECT_EQ(d.focus(), ui::kIdGrid);
        d.press(ui::kIdYearForward);
        RecordingCanvas canvas(d.painted(ui::kIdGrid)->preferredSize(16));
        d.paint(ui::kIdGrid, canvas);
        EXPECT_TRUE(canvas.findText(" Januar 2027 ").has_value());
        // The click position is built from the grid's own measures, so the cast has to succeed
        // first. With Monday in column 1, Friday starts after 4 cell widths, and the added 2 lands
        // just inside the cell.
        const auto* grid = dynamic_cast<ui::CalendarGrid*>(d.painted(ui::kIdGrid));
        ASSERT_NE(grid, nullptr);
        // Friday 1 January 2027: column 5 of row 1.
        d.click(ui::kIdGrid, 4 * grid->cellWidth() + 2, grid->firstRowTop() + 17 + 2);
        d.press(platform::kIdOk);
    });
    EXPECT_EQ(askDate(services, *calendar, notices, "Planen bis wann?"),
              calendar::dayNumberOf(1, 1, 2027));
    // The chosen 1 January 2027 reaches the caller through the result alone; the shared calendar
    // is back on 14 January 2026.
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{14, 1, 2026}));
    // The year button posted nothing, the click did, and the restore did.
    EXPECT_EQ(services.postedCount(), 2u);
}

// Neither script presses OK: the double click and Enter must end the dialog themselves.
TEST_F(WindowTest, AskDateTakesADoubleClickOrEnterAsOk) {
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdDayForward);
        d.doubleClick(ui::kIdGrid);
    });
    EXPECT_EQ(askDate(services, *calendar, notices, "Datum"), calendar::dayNumberOf(15, 1, 2026));
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.key(ui::kIdGrid, Key::Down);
        d.key(ui::kIdGrid, Key::Enter);
    });
    // Down adds a week to 14 January and gives 21. Had the first call left the calendar on the
    // 15th, this would be 22, so the restore is tested here too.
    EXPECT_EQ(askDate(services, *calendar, notices, "Datum"), calendar::dayNumberOf(21, 1, 2026));
    services.verify();
}

// Without a move there is nothing to put back, so not even the restore posts a notice.
TEST_F(WindowTest, AskDateWithoutAMoveLeavesTheWindowsAlone) {
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    EXPECT_EQ(askDate(services, *calendar, notices, "Datum"), calendar::dayNumberOf(14, 1, 2026));
    EXPECT_EQ(services.postedCount(), 0u);
}

TEST_F(WindowTest, AskDateEntryMovesTheWindowsWhileTheDialogIsOpen) {
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        // Counted from a baseline, because opening the dialog may already have painted the grid.
        const int before = d.repaintCount(ui::kIdGrid);
        d.press(ui::kIdChangeDate);
        EXPECT_EQ(d.repaintCount(ui::kIdGrid), before + 1);
        d.press(platform::kIdOk);
    });
    // Queued after the dialog but before askDate, which is early enough: the script asks for it
    // while askDate runs. "3.Mai" has no year and takes 2026 from the current date.
    services.expectInput("Datum ändern", std::string("3.Mai"));
    EXPECT_EQ(askDate(services, *calendar, notices, "Datum"), calendar::dayNumberOf(3, 5, 2026));
    services.verify();
    EXPECT_EQ(services.postedCount(), 2u);  // the entry's notice, then the restore
}

}  // namespace
