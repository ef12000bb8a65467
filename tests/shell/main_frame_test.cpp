// The main frame's logic: what it builds at creation, how it dispatches commands,
// switches the command groups, and delivers notices to its children.

#include <gtest/gtest.h>

#include <memory>

#include "appointments/appointment.h"
#include "platform/charset.h"
#include "shell/frame_fixture.h"

namespace {

using fixture::TestCalendarWindow;
using fixture::TestListWindow;
using platform::CommandGroup;
using Log = std::vector<std::string>;

class MainFrameTest : public ::testing::Test, protected fixture::FrameBench {};

TEST_F(MainFrameTest, CreationBuildsTheFrameWithTheGroupsGrayed) {
    frame.create(false);
    EXPECT_EQ(window.title(), platform::ansi("Kordavin für Windows"));
    EXPECT_EQ(window.shows(), 1);
    EXPECT_EQ(window.windowMenu(), 4);
    EXPECT_FALSE(window.menu().empty());
    for (int id : {106, 108, 119, 114, 115, 134, 135, 137, 132, 133, 117, 118, 24335}) {
        EXPECT_FALSE(window.isCommandEnabled(id)) << id;
    }
    for (int id : {101, 105, 116, 121, 131, 146, 24336, 24340}) {
        EXPECT_TRUE(window.isCommandEnabled(id)) << id;
    }
    // Without the start argument nothing is waiting for the message loop; create(true) is the case
    // that posts a command.
    EXPECT_EQ(ui.postedCount(), 0u);
    EXPECT_FALSE(frame.contextHelp().helpMode());
}

TEST_F(MainFrameTest, WithNoChildWindowTheGroupedCommandsCannotBeChosen) {
    frame.create(false);
    for (int id : {106, 108, 132, 133}) {
        EXPECT_FALSE(window.choose(id)) << id;
    }
    // The window refuses a grayed item itself, so the frame is never asked and has no reason to
    // beep.
    EXPECT_EQ(ui.beepCount(), 0);
}

TEST_F(MainFrameTest, EnableCommandsSwitchesOneGroupAndWaitsForTheMenu) {
    frame.enableCommands(CommandGroup::List, true);  // before the frame exists: nothing
    frame.create(false);
    // The call made before create() is not remembered: creation grays the groups, and a window
    // that wants its group on must ask afterwards.
    EXPECT_FALSE(window.isCommandEnabled(108));

    frame.enableCommands(CommandGroup::Overview, true);
    EXPECT_TRUE(window.isCommandEnabled(106));
    EXPECT_TRUE(window.isCommandEnabled(132));
    EXPECT_TRUE(window.isCommandEnabled(133));
    EXPECT_FALSE(window.isCommandEnabled(108)) << "the overview group switched a list command";
    frame.enableCommands(CommandGroup::ListPeriod, true);
    EXPECT_TRUE(window.isCommandEnabled(117));
    frame.enableCommands(CommandGroup::Overview, false);
    EXPECT_FALSE(window.isCommandEnabled(132));
    // Groups are switched independently: graying the overview commands leaves 118, which came on
    // with ListPeriod, as it was.
    EXPECT_TRUE(window.isCommandEnabled(118));
}

TEST_F(MainFrameTest, IconSwitchEnablesArrangeOnlyOnAChange) {
    frame.create(false);
    frame.iconSwitch(false);  // off to off: nothing
    EXPECT_FALSE(window.isCommandEnabled(24335));
    frame.iconSwitch(true);
    EXPECT_TRUE(window.isCommandEnabled(24335));
    // Changing the state behind the frame's back makes a repeated call visible: if
    // iconSwitch(true) wrote the state each time, 24335 would be enabled again.
    window.setCommandEnabled(24335, false);  // as if grayed by someone else
    frame.iconSwitch(true);                  // on to on: nothing
    EXPECT_FALSE(window.isCommandEnabled(24335));
    // Puts the item back on, so that the graying checked below can only come from the change from
    // on to off.
    window.setCommandEnabled(24335, true);
    frame.iconSwitch(false);
    EXPECT_FALSE(window.isCommandEnabled(24335));
}

TEST_F(MainFrameTest, CommandsGoToHandlersThenTheActiveWindowOtherwiseABeep) {
    frame.create(false);
    int packed = 0;
    frame.setHandler(104, [&] { ++packed; });
    window.choose(104);
    EXPECT_EQ(packed, 1);

    window.choose(105);  // nothing wired and no window: a beep
    EXPECT_EQ(ui.beepCount(), 1);

    openList("Liste");
    // 106 and 135 start grayed, and the window would not pass them on. The group has to be on
    // before the frame can offer them to the list window.
    frame.enableCommands(CommandGroup::List, true);
    window.choose(106);  // the list window carries it out
    window.choose(135);  // the list window declines it
    EXPECT_EQ(log, (Log{"Liste command 106", "Liste command 135"}));
    // One beep came from 105 and the second from 135: a command that the active window declines
    // ends in a beep just like one with no window to go to.
    EXPECT_EQ(ui.beepCount(), 2);
}

TEST_F(MainFrameTest, WindowMenuCommandsReachTheWindowSystem) {
    frame.create(false);
    // 24335 is grayed until there is an icon to arrange, so without this line the third choice
    // would do nothing.
    frame.iconSwitch(true);
    window.choose(24336);
    window.choose(24337);
    window.choose(24335);
    EXPECT_EQ(window.fakeWindows().tileCount(), 1);
    EXPECT_EQ(window.fakeWindows().cascadeCount(), 1);
    EXPECT_EQ(window.fakeWindows().arrangeIconsCount(), 1);
}

TEST_F(MainFrameTest, CloseAllAsksEveryChildAndKeepsThoseThatRefuse) {
    frame.create(false);
    openList("Liste");
    auto& stubborn = openCalendar("Kalender", false);
    openCalendar("Info");
    // One refusal must not stop the round: "Info" was opened after the refusing window and is
    // still closed. The list of children shrinks during the round, so the frame can't simply walk
    // it while closing.
    window.choose(24338);
    ASSERT_EQ(frame.children().size(), 1u);
    EXPECT_EQ(frame.children().front(), &stubborn);
    EXPECT_EQ(log, (Log{"Liste closing", "Info closing"}));
}

TEST_F(MainFrameTest, CloseViewsClosesListAndOverviewWindowsButNoCalendarWindow) {
    frame.create(false);
    auto& grid = openCalendar("Kalender");
    openList("Liste 1");
    auto& info = openCalendar("Info");
    openList("Übersicht");
    // Unlike command 24338, this leaves calendar windows open even if they would agree to close,
    // and they keep their order.
    frame.closeViews();
    EXPECT_EQ(frame.children(), (std::vector<platform::DocumentWindow*>{&grid, &info}));
    EXPECT_EQ(log, (Log{"Liste 1 closing", "Übersicht closing"}));
}

TEST_F(MainFrameTest, StoredChangesReachTheViewsInTheFramesOrder) {
    frame.create(false);
    openList("A");
    openCalendar("Kalender");
    openList("B");
    appointments::Appointment appointment;
    // Each notice goes through all the views before the next one starts, in the order the windows
    // were opened. The calendar window between the two lists writes nothing.
    frame.appointmentRemoved(appointment);
    frame.appointmentAdded(appointment);
    EXPECT_EQ(log, (Log{"A removed", "B removed", "A added", "B added"}));
}

// A listener that is no window (the reminders): told after the views, also of
// closeViews, and not after it was taken away.
TEST_F(MainFrameTest, TheBookWatcherHearsEveryChangeAfterTheViews) {
    // Writes into the same log as the windows, so a single comparison shows who was told first.
    struct Watcher final : appointments::BookListener {
        explicit Watcher(Log& out) : log(out) {}
        void appointmentRemoved(const appointments::Appointment&) override {
            log.push_back("watcher removed");
        }
        void appointmentAdded(const appointments::Appointment&) override {
            log.push_back("watcher added");
        }
        void closeViews() override { log.push_back("watcher closeViews"); }
        Log& log;
    } watcher{log};
    frame.create(false);
    openList("A");
    frame.setBookWatcher(&watcher);
    appointments::Appointment appointment;
    frame.appointmentRemoved(appointment);
    frame.appointmentAdded(appointment);
    frame.closeViews();
    // The frame belongs to the fixture and outlives this local watcher, so it must be taken away
    // before the test returns. The list is closed by now as well, so the next change leaves no
    // line in the log.
    frame.setBookWatcher(nullptr);
    frame.appointmentAdded(appointment);
    EXPECT_EQ(log, (Log{"A removed", "watcher removed", "A added", "watcher added", "A closing",
                        "watcher closeViews"}));
}

TEST_F(MainFrameTest, PostedNoticesArriveLaterAndSkipWindowsClosedMeanwhile) {
    frame.create(false);
    auto& first = openCalendar("Erster");
    openCalendar("Zweiter");
    Log delivered;
    frame.postToChildren<platform::HelpWindow>(
        [&](platform::HelpWindow& child) { delivered.push_back(child.title()); });
    EXPECT_TRUE(delivered.empty()) << "a posted notice arrived before the loop ran";
    // Closed between posting and delivery: the notice must find out at delivery time which windows
    // still exist, or it would reach one that is gone.
    window.fakeWindows().close(first);
    ui.runPosted();
    EXPECT_EQ(delivered, Log{"Zweiter"});
}

TEST_F(MainFrameTest, PasteIsEnabledByTheClipboardsFormatsWhenTheMenuOpens) {
    frame.create(false);
    struct Case {
        const char* format;
        bool enabled;
    };
    for (const auto& c : {Case{"KORDAVIN", true}, Case{"RARERI2", true}, Case{"TEXT", true},
                          Case{"BITMAP", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.format == nullptr ? "empty clipboard" : c.format);
        // Each case starts from an empty clipboard; otherwise a format from an earlier case would
        // keep Paste enabled.
        ui.fakeClipboard().clear();
        if (c.format != nullptr) {
            // The three bytes are no real content for these formats. Only the name of the format
            // decides, and the data is not checked until something is pasted.
            ui.fakeClipboard().put(c.format, {1, 2, 3});
        }
        // The state is worked out as the menu opens, so it has to be opened again after each
        // change of the clipboard.
        window.openMenu();
        EXPECT_EQ(window.isCommandEnabled(136), c.enabled);
    }
}

TEST_F(MainFrameTest, HelpMenuCommandsAskTheViewer) {
    frame.create(false);
    for (int id : {146, 139, 140, 141, 142, 143, 144, 145}) {
        window.choose(id);
    }
    // The requests come in the order chosen: 146 gives the index, 139 the help on help, and 140 to
    // 145 one keyword each.
    EXPECT_EQ(ui.helpRequests(),
              (Log{"index", "helponhelp", "keyword Abteilung", "keyword Kalenderfenster",
                   "keyword Kalender ändern", "keyword Termine eingeben", "keyword Wiedervorlage",
                   "keyword Planung"}));
}

TEST_F(MainFrameTest, TheAboutBoxShowsTheVersionAndOkClosesIt) {
    frame.create(false);
    // Queued before the choice because the script plays while choose() runs. verify() then makes
    // sure the box was opened, since the check inside would otherwise be skipped unnoticed.
    ui.expectDialog("UEBERDLG", [](support::FakeDialog& dialog) {
        EXPECT_EQ(dialog.text(102), "Kordavin Version 1.10");
        dialog.press(platform::kIdOk);
    });
    window.choose(150);
    ui.verify();
}

TEST_F(MainFrameTest, ExitClosesTheFrameOnlyWhenTheCloseCheckAgrees) {
    frame.create(false);
    bool agree = false;
    int asked = 0;
    frame.setCloseCheck([&] {
        ++asked;
        return agree;
    });
    window.choose(24340);
    EXPECT_FALSE(window.closed());
    agree = true;
    window.choose(24340);
    EXPECT_TRUE(window.closed());
    // One question for each attempt. A count of 4 would mean the user is asked twice for one exit.
    EXPECT_EQ(asked, 2);
}

TEST_F(MainFrameTest, APlanTerArgumentPostsANewList) {
    frame.create(true);
    int lists = 0;
    // Wired after create() and still called, because the posted command looks for its handler only
    // when the loop runs.
    frame.setHandler(116, [&] { ++lists; });
    EXPECT_EQ(lists, 0) << "the list opened before the message loop ran";
    ui.runPosted();
    EXPECT_EQ(lists, 1);
}

}  // namespace
