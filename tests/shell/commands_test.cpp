// The subsystems' commands as the frame carries them out with the real state:
// the calendar windows and the calendar editing, and what closeViews leaves open.

#include <gtest/gtest.h>

#include <memory>

#include "platform/posix_file_system.h"
#include "shell/application.h"
#include "shell/calendar_fixture.h"
#include "shell/commands.h"
#include "shell/core_subsystems.h"
#include "shell/fake_main_frame_window.h"
#include "shell/test_windows.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

class NoDirectoryChange final : public shell::WorkingDirectory {
public:
    [[nodiscard]] std::string current() const override { return "/home/anna"; }
    bool change(const std::string&) override { return true; }
};

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() { window.setHandler(application.frame()); }

    void startWithCalendar() {
        fixture::writeCalendarFile(dir.file("D_KAL.DK3"), disk, ui);
        ASSERT_EQ(application.start({true, {}, dir.path()}), shell::StartResult::Running);
    }
    [[nodiscard]] std::size_t childCount() { return application.frame().children().size(); }

    std::vector<std::string> log;
    support::TempDir dir;
    platform::PosixFileSystem disk;
    support::FakeServices ui;
    fixture::FakeMainFrameWindow window;
    shell::CoreSubsystems core{disk, ui, dir.directory()};
    NoDirectoryChange cwd;
    shell::Application application{ui, window, core, cwd};
    shell::Commands commands{ui, disk, application.frame(), core};
};

TEST_F(CommandsTest, EachCalendarCommandOpensANewWindow) {
    startWithCalendar();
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
    application.frame().openChild(
        std::make_unique<fixture::TestListWindow>(application.frame().contextHelp(), log, "Liste"));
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

    core.calendar().setModified(true);
    window.choose(130);  // no question: ui fails the test on any message box
    EXPECT_FALSE(core.calendar().modified());
    EXPECT_TRUE(dir.exists("D_KAL.DK~")) << "the save made no backup";
}

}  // namespace
