// The subsystems' commands as the frame carries them out with the real state:
// the calendar windows and the calendar editing, and what closeViews leaves open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "master_data/list_files.h"
#include "platform/charset.h"
#include "shell/planner_fixture.h"
#include "shell/test_windows.h"
#include "support/recording_canvas.h"
#include "ui/overview/day_overview_window.h"

namespace {

// Drives the frame's commands by number on a real program directory and checks the windows, the
// state in core and the files that result. Dialogs are scripted in advance: expectDialog() queues
// a script, the command then runs the dialog against it, and ui.verify() checks the queue.
// startWithCalendar() therefore comes first in the tests that need a calendar, and the scripts
// come before the command that opens their dialogs. Window counts are taken from the frame's
// children, so a closed view shows up as a smaller count.
class CommandsTest : public ::testing::Test, protected fixture::Planner {
protected:
    void startWithCalendar() {
        // The calendar file has to be on disk before startRunning(), because the start-up is what
        // loads it.
        writeCalendar();
        startRunning();
    }
    [[nodiscard]] std::size_t childCount() { return application.frame().children().size(); }
};

TEST_F(CommandsTest, EachCalendarCommandOpensANewWindow) {
    startWithCalendar();
    // 121 is chosen twice on purpose: four choices must give four windows, so a repeated command
    // may not fall back on the window already open.
    for (int id : {121, 122, 124, 121}) {
        EXPECT_TRUE(window.choose(id)) << id;
    }
    EXPECT_EQ(childCount(), 4u);
    EXPECT_EQ(ui.beepCount(), 0);
    for (auto* child : application.frame().children()) {
        EXPECT_NE(dynamic_cast<platform::HelpWindow*>(child), nullptr)
            << "a calendar window takes no part in context help";
    }
}

TEST_F(CommandsTest, WithoutACalendarTheCalendarCommandsDoNothing) {
    // startWithCalendar() is not called here, so there is no calendar for the commands to work on.
    // The results of choose() are ignored; what counts is that no window, dialog or message box
    // appears.
    for (int id : {121, 122, 124, 126, 127, 128, 129, 130}) {
        window.choose(id);
    }
    EXPECT_EQ(childCount(), 0u);
    EXPECT_TRUE(ui.dialogs().empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CommandsTest, CloseViewsLeavesTheRealCalendarWindowsOpen) {
    startWithCalendar();
    window.choose(121);
    // The list is opened between two calendar windows, so closeViews() has to pick by kind of
    // window and not by position: three children before, two after.
    fixture::openTestList(application.frame(), log, "Liste");
    window.choose(122);
    application.frame().closeViews();
    EXPECT_EQ(childCount(), 2u);
    EXPECT_EQ(log, std::vector<std::string>{"Liste closing"});
}

TEST_F(CommandsTest, AMinimisedCalendarWindowEnablesArrangeIcons) {
    startWithCalendar();
    window.choose(121);
    ASSERT_EQ(childCount(), 1u);
    auto& grid = *application.frame().children().front();
    EXPECT_FALSE(window.isCommandEnabled(24335));
    // The state is switched in both directions, since the command must follow the windows as they
    // are now and go back to disabled once the last minimised one is restored.
    window.fakeWindows().setMinimised(grid, true);
    EXPECT_TRUE(window.isCommandEnabled(24335));
    window.fakeWindows().setMinimised(grid, false);
    EXPECT_FALSE(window.isCommandEnabled(24335));
}

TEST_F(CommandsTest, CalendarEditingRunsItsDialogAndSaveWritesWithoutAsking) {
    startWithCalendar();
    ui.expectDialog("WTDLG",
                    [](support::FakeDialog& dialog) { dialog.press(platform::kIdCancel); });
    window.choose(126);
    ui.verify();

    // The dialog above was cancelled, so the modified flag is set by hand to give command 130
    // something to save. Saving clears the flag again.
    core.calendar().setModified(true);
    window.choose(130);  // no question: ui fails the test on any message box
    EXPECT_FALSE(core.calendar().modified());
    EXPECT_TRUE(dir.exists("D_KAL.DK~")) << "the save made no backup";
}

TEST_F(CommandsTest, TheOverviewCommandAsksForADateAndCloseViewsClosesTheWindow) {
    startWithCalendar();
    // The cancelled run comes first: without a date no window may be created, so the child count
    // stays 0.
    ui.expectDialog("DATEDLG",
                    [](support::FakeDialog& dialog) { dialog.press(platform::kIdCancel); });
    window.choose(131);
    EXPECT_EQ(childCount(), 0u);

    ui.expectDialog("DATEDLG", [](support::FakeDialog& dialog) { dialog.press(platform::kIdOk); });
    window.choose(131);
    ui.verify();
    ASSERT_EQ(childCount(), 1u);
    // The cast proves the kind of window, and the ASSERT after it stops the test before a null
    // pointer could be dereferenced.
    auto* overview = dynamic_cast<ui::DayOverviewWindow*>(application.frame().children().front());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(window.fakeWindows().title(*overview), "14. 6. 1996");  // the calendar's date
    for (int id : {106, 132, 133}) {
        EXPECT_TRUE(window.isCommandEnabled(id)) << id;
    }
    // Command 133 moves the same window one day on, from the 14th to the 15th; the title is read
    // again through the old pointer, as no second window is opened.
    EXPECT_TRUE(window.choose(133));
    EXPECT_EQ(window.fakeWindows().title(*overview), "15. 6. 1996");

    application.frame().closeViews();
    EXPECT_EQ(childCount(), 0u);
    for (int id : {106, 132, 133}) {
        EXPECT_FALSE(window.isCommandEnabled(id)) << id;
    }
    EXPECT_EQ(ui.beepCount(), 0);
}

TEST_F(CommandsTest, EnterInTheOverviewOpensEdittermAtTheCaretAndStoresWhatWasConfirmed) {
    startWithCalendar();
    master_data::Area area;
    area.number = 4;
    area.name = "Labor";
    area.symbol = 'L';
    // Deliberately different from the 5 and 30 minutes met elsewhere, so the 45 in the dialog can
    // only come from this area.
    area.normalDuration = 45;
    core.areas().add(area);
    ui.expectDialog("DATEDLG", [](support::FakeDialog& dialog) { dialog.press(platform::kIdOk); });
    window.choose(131);
    auto* overview = dynamic_cast<ui::DayOverviewWindow*>(application.frame().children().front());
    ASSERT_NE(overview, nullptr);
    support::FakeDialog& shown = window.fakeWindows().dialog(*overview);
    shown.resize(ui::kIdOverviewGrid, 400, 200);
    // One pixel inside the third column, as columns 0 and 1 take up two character widths. With
    // five minutes to a column that is 08:00 + 2 * 5 = 08:10.
    shown.click(ui::kIdOverviewGrid, 2 * support::RecordingCanvas::kCharWidth + 1, 1);

    // Friday 08:00 to 18:00: the third column is 08:10.
    ui.expectDialog("EDITTERM", [](support::FakeDialog& dialog) {
        EXPECT_EQ(dialog.text(103), "08:10");
        EXPECT_EQ(dialog.text(104), "45");
        EXPECT_EQ(dialog.text(107), "Labor");
        dialog.setText(101, "Messung");
        dialog.press(platform::kIdOk);
    });
    EXPECT_TRUE(shown.key(ui::kIdOverviewGrid, platform::Key::Enter));
    ui.verify();
    const auto& row = overview->grid().rows().front().bytes;
    // A slot is five minutes: 08:10 is minute 490 and 490 / 5 = 98, and 45 / 5 = 9 slots, so 98 to
    // 106 carry the area's symbol.
    EXPECT_EQ(std::count(row.begin(), row.end(), 'L'), 9);  // 08:10 to 08:55, from the notice
    EXPECT_EQ(row[98], 'L');                                // 08:10 is slot 98 of the day
    EXPECT_EQ(core.book().usedRecords(), 1);
}

TEST_F(CommandsTest, NewWorkingHoursReachAnOpenOverviewAtOnce) {
    startWithCalendar();
    ui.expectDialog("DATEDLG", [](support::FakeDialog& dialog) { dialog.press(platform::kIdOk); });
    window.choose(131);
    auto* overview = dynamic_cast<ui::DayOverviewWindow*>(application.frame().children().front());
    ASSERT_NE(overview, nullptr);
    // Times of day are minutes since midnight: 8 * 60 = 480. This is the value that must change
    // below without reopening the window.
    EXPECT_EQ(overview->dayStart(), 480);  // Friday 08:00 to 18:00

    ui.expectDialog("ARBEITSZEITDLG", [](support::FakeDialog& d) {
        d.setText(101, "7:00");
        d.press(platform::kIdOk);
    });
    window.choose(103);
    // Work the command has posted is run here, before the checks look at the window.
    ui.runPosted();
    ui.verify();
    // 7:00 is 7 * 60 = 420. The end was not touched in the dialog and stays at 18 * 60 = 1080.
    EXPECT_EQ(overview->dayStart(), 420);
    EXPECT_EQ(overview->dayEnd(), 1080);
}

// From an empty program directory, through the frame's commands: an area (which
// needs no department to exist yet), the working hours, the character set. The
// day overview open at the start is closed by the editing of the lists.
TEST_F(CommandsTest, MasterDataAndSettingsCommandsRunTheirDialogsOnTheRunsState) {
    startWithCalendar();
    ui.expectDialog("DATEDLG", [](support::FakeDialog& dialog) { dialog.press(platform::kIdOk); });
    window.choose(131);
    ASSERT_EQ(childCount(), 1u);

    ui.expectDialog("EDITWARNUNG", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    // The script captures the fixture to count the children while the dialog is up; after the
    // command has returned, it could no longer be told whether the views closed before or after
    // the list opened.
    ui.expectDialog("ABTLISTEDIT", [this](support::FakeDialog& d) {
        EXPECT_EQ(childCount(), 0u) << "the views are closed before the list opens";
        // Opens BEREICHEDIT, whose script is queued next; the OK below then ends the list itself.
        d.press(103);  // "&Neu"
        d.press(platform::kIdOk);
    });
    ui.expectDialog("BEREICHEDIT", [](support::FakeDialog& d) {
        d.setText(101, "Empfang");
        d.setText(102, "15");
        d.press(platform::kIdOk);
    });
    window.choose(102);
    ui.verify();
    ASSERT_EQ(core.areas().count(), 1);
    EXPECT_TRUE(dir.exists("PLAN.BER"));

    ui.expectDialog("ARBEITSZEITDLG", [](support::FakeDialog& d) {
        d.setText(101, "7:00");
        d.press(platform::kIdOk);
    });
    window.choose(103);
    ui.expectDialog("CHARSETDLG", [](support::FakeDialog& d) {
        // Selects ANSI, which the checks below expect as asciiStorage being false.
        d.check(102, true);
        d.press(platform::kIdOk);
    });
    window.choose(138);
    ui.verify();
    // The settings, the book and the INI file are checked separately, because a change that
    // reached only one of them would leave stored text and its declared character set at odds.
    EXPECT_EQ(core.settings().workingHours.weekdayStart, 420);
    EXPECT_FALSE(core.settings().asciiStorage);
    EXPECT_FALSE(core.book().asciiStorage());
    // A missing file reads as an empty string, so the searches below fail with a message and no
    // empty optional is dereferenced.
    const std::string ini = dir.read("Kordavin.INI").value_or("");
    EXPECT_NE(ini.find("WerktagStart=420"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Zeichensatz=ANSI"), std::string::npos) << ini;
    EXPECT_EQ(ui.beepCount(), 0);
}

// A switch of the character set that a crash cut short after its journal: the
// start completes it before the lists are read.
TEST_F(CommandsTest, AStartCompletesAnInterruptedCharacterSetSwitch) {
    master_data::AreaList areas;
    master_data::Area area;
    // The umlaut is what makes the two encodings differ; with a plain ASCII name the comparison of
    // PLAN.BER below would hold even if no switch took place.
    area.name = platform::ansi("Büro");
    areas.add(area);
    // Encodes the same list in either character set: true gives the ASCII bytes, false the ANSI
    // bytes.
    const auto inSet = [&](bool ascii) {
        const auto bytes = master_data::encodeList(areas, ascii);
        return std::string(bytes.begin(), bytes.end());
    };
    // The list is still in the old set, copies in both sets are ready and the journal names ANSI
    // as the target. All four files must be there before the start-up runs.
    dir.write("PLAN.BER", inSet(true));
    dir.write("WDANSI.BER", inSet(false));
    dir.write("WDASCII.BER", inSet(true));
    dir.write("WDZEICH.LOG", "ANSI\r\n");
    startWithCalendar();
    EXPECT_FALSE(core.settings().asciiStorage);
    ASSERT_EQ(core.areas().count(), 1);
    EXPECT_EQ(core.areas().itemAt(0)->name, platform::ansi("Büro"));
    // The bytes on disk must be the ANSI ones and the journal gone, otherwise the next start would
    // find a switch to complete again.
    EXPECT_EQ(dir.read("PLAN.BER"), inSet(false));
    EXPECT_FALSE(dir.exists("WDZEICH.LOG"));
    EXPECT_FALSE(dir.exists("WDASCII.BER"));
    EXPECT_NE(dir.read("Kordavin.INI").value_or("").find("Zeichensatz=ANSI"), std::string::npos);
}

}  // namespace
