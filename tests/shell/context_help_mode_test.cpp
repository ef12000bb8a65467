// Context help: Shift+F1 and F1 on a menu item, what a chosen command, a click and
// Escape do in help mode, and the help button of the dialogs.

#include <gtest/gtest.h>

#include <memory>

#include "shell/context_help_mode.h"
#include "shell/frame_fixture.h"
#include "support/fake_dialog.h"

namespace {

using platform::Cursor;
using platform::FramePart;
using platform::Key;
using Requests = std::vector<std::string>;

// Drives help mode through the frame: Shift+F1 enters it, and the next command, click or Escape
// normally ends it. The constructor gives a set of command ids a handler that only notes the id in
// ran, so an empty ran means that none of those commands was carried out. The help requests, the
// beeps and the cursor are read from the fake services. A request is the text "context" with a
// topic number, or "index" or "helponhelp". The last test needs no frame and runs a help dialog on
// its own services.
class ContextHelpTest : public ::testing::Test, protected fixture::FrameBench {
protected:
    ContextHelpTest() {
        frame.create(false);
        frame.loadAccelerators();
        for (int id : {101, 102, 104, 112, 121, 130, 146, 150, 24338}) {
            // The id is captured by value, as the loop variable is gone by the time a handler
            // runs.
            frame.setHandler(id, [this, id] { ran.push_back(id); });
        }
    }
    void shiftF1() { window.press(Key::F1, {.shift = true}); }

    std::vector<int> ran;
};

TEST_F(ContextHelpTest, ShiftF1ShowsTheHelpCursorAndAChosenCommandOnlyShowsItsTopic) {
    shiftF1();
    EXPECT_TRUE(frame.contextHelp().helpMode());
    EXPECT_EQ(ui.cursor(), Cursor::Help);

    // choose() reports true although the handler did not run: in help mode the command counts as
    // dealt with once its topic is shown.
    EXPECT_TRUE(window.choose(104));  // "&Packen"
    EXPECT_TRUE(ran.empty()) << "packing ran in help mode";
    EXPECT_EQ(ui.helpRequests(), Requests{"context 104"});
    EXPECT_FALSE(frame.contextHelp().helpMode());
    EXPECT_EQ(ui.cursor(), Cursor::Arrow);

    window.choose(104);  // help mode is over: the command runs
    EXPECT_EQ(ran, std::vector<int>{104});
}

struct ChosenCase {
    const char* name;
    int command;
    const char* request;  // empty: a beep
};
// Three outcomes are covered: a command with a topic of its own, the help and about commands that
// share "helponhelp", and an id without any topic, which beeps.
const ChosenCase kChosen[] = {
    {"a command of the file menu", 101, "context 101"},
    {"the last of the numbered commands", 138, "context 138"},
    {"the index", 146, "context 146"},
    {"close all", 24338, "context 24338"},
    {"exit", 24340, "context 24340"},
    {"help on help itself", 139, "helponhelp"},
    {"a help keyword", 142, "helponhelp"},
    {"the about box", 150, "helponhelp"},
    {"an id outside the menu (a window of the window list)", 4100, ""},
};

TEST_F(ContextHelpTest, CommandsChosenInHelpModeShowTheirTopicOrHelpOnHelpOrBeep) {
    for (const auto& c : kChosen) {
        SCOPED_TRACE(c.name);
        // The requests are cleared for each case because the whole list is compared below. The
        // beep counter keeps running, so it is compared with its value before the case.
        ui.fakeHelp().clear();
        const int beeps = ui.beepCount();
        // Needed on every pass, as the command of the previous case has ended help mode.
        shiftF1();
        frame.command(c.command);
        // Compared as a std::string, since comparing the pointer itself with a literal would not
        // compare the text.
        if (std::string(c.request).empty()) {
            EXPECT_TRUE(ui.helpRequests().empty());
            EXPECT_EQ(ui.beepCount(), beeps + 1);
        } else {
            EXPECT_EQ(ui.helpRequests(), Requests{c.request});
            EXPECT_EQ(ui.beepCount(), beeps);
        }
        EXPECT_FALSE(frame.contextHelp().helpMode());
    }
    EXPECT_TRUE(ran.empty());
    // Exit, 24340, has no recording handler, so ran could not show that it was carried out; the
    // window still being open does.
    EXPECT_FALSE(window.closed());
    EXPECT_TRUE(ui.dialogs().empty()) << "the about box was shown in help mode";
}

// A window of the window menu's list chosen in help mode is not activated: a
// beep, and help mode ends; out of help mode the window is activated.
TEST_F(ContextHelpTest, AWindowEntryChosenInHelpModeBeepsAndEndsTheMode) {
    // The return value says whether the window may be activated: false in help mode, true on the
    // second call below, where the beep count stays at 1.
    shiftF1();
    EXPECT_FALSE(frame.windowEntryChosen());
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(ui.helpRequests().empty());
    EXPECT_FALSE(frame.contextHelp().helpMode());
    EXPECT_EQ(ui.cursor(), Cursor::Arrow);
    EXPECT_TRUE(frame.windowEntryChosen());
    EXPECT_EQ(ui.beepCount(), 1);
}

TEST_F(ContextHelpTest, F1OnAHighlightedMenuItemShowsItsTopicWithoutRunningIt) {
    // shiftF1() is not called first: F1 on an item shows the topic directly, without help mode
    // being entered.
    window.helpOnItem(102);  // "B&ereich..."
    EXPECT_EQ(ui.helpRequests(), Requests{"context 102"});
    EXPECT_TRUE(ran.empty()) << "the area list was opened";
    EXPECT_FALSE(frame.contextHelp().helpMode());
}

TEST_F(ContextHelpTest, EscapeRestoresTheCursorAndTheNextClickActsNormally) {
    fixture::TestListWindow& list = openList("Liste");
    platform::HelpWindow& helpWindow = list;
    shiftF1();
    auto& controls = window.fakeWindows().controls(list);
    // True means that the key was used up. The same key at the end of the test gives false,
    // because without help mode Escape is left to the window.
    EXPECT_TRUE(list.key(controls, Key::Escape, {}));  // passed on to the document area
    EXPECT_FALSE(frame.contextHelp().helpMode());
    EXPECT_EQ(ui.cursor(), Cursor::Arrow);
    EXPECT_FALSE(helpWindow.helpClick()) << "the click after Escape was taken for help";
    window.clickDocumentArea();
    // After two clicks that must leave no trace, an ordinary command shows that the frame is back
    // to normal: it runs, and no topic is requested.
    window.choose(101);
    EXPECT_TRUE(ui.helpRequests().empty());
    EXPECT_EQ(ran, std::vector<int>{101});
    EXPECT_FALSE(list.key(controls, Key::Escape, {})) << "Escape outside help mode is the window's";
}

TEST_F(ContextHelpTest, ClicksInHelpModeOnWindowsFramesAndTheDocumentArea) {
    // One window of each kind is used, since the client area's topic depends on the kind (507 or
    // 52), while the frame parts give 10 to 14 on either.
    platform::HelpWindow& list = openList("Liste");
    platform::HelpWindow& calendar = openCalendar("Kalender");

    struct ClickCase {
        const char* name;
        // Returns whether the click was taken for help, so that windows, frame parts and the
        // document area can share one loop.
        std::function<bool()> click;
        const char* request;
    };
    const ClickCase cases[] = {
        {"the list window's client area", [&] { return list.helpClick(); }, "context 507"},
        {"the calendar window's client area", [&] { return calendar.helpClick(); }, "context 52"},
        {"a list window's title bar", [&] { return list.frameClick(FramePart::TitleBar); },
         "context 10"},
        {"minimise button", [&] { return list.frameClick(FramePart::MinimizeButton); },
         "context 11"},
        {"maximise button", [&] { return calendar.frameClick(FramePart::MaximizeButton); },
         "context 12"},
        {"system menu", [&] { return calendar.frameClick(FramePart::SystemMenu); }, "context 13"},
        {"a sizing border", [&] { return list.frameClick(FramePart::SizingBorder); }, "context 14"},
        {"the empty document area",
         [&] {
             // This click has no result of its own, so the lambda returns true to satisfy the
             // common check; the request "index" is the real evidence.
             window.clickDocumentArea();
             return true;
         },
         "index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.fakeHelp().clear();
        shiftF1();
        EXPECT_TRUE(c.click());
        EXPECT_EQ(ui.helpRequests(), Requests{c.request});
        EXPECT_FALSE(frame.contextHelp().helpMode());
        EXPECT_EQ(ui.cursor(), Cursor::Arrow);
    }

    // A frame part without a topic is handled normally and leaves help mode on.
    ui.fakeHelp().clear();
    // Help mode is still on after this click, unlike in the cases above, which is why leave() has
    // to be called before the checks outside help mode.
    shiftF1();
    EXPECT_FALSE(list.frameClick(FramePart::Other));
    EXPECT_TRUE(frame.contextHelp().helpMode());
    EXPECT_TRUE(ui.helpRequests().empty());

    // Outside help mode no click is taken for help.
    frame.contextHelp().leave();
    EXPECT_FALSE(list.helpClick());
    EXPECT_FALSE(list.frameClick(FramePart::TitleBar));
    window.clickDocumentArea();
    EXPECT_TRUE(ui.helpRequests().empty());
}

TEST_F(ContextHelpTest, F1InAWindowGivesTheIndexAndShiftF1EntersHelpMode) {
    fixture::TestCalendarWindow& calendar = openCalendar("Kalender");
    auto& controls = window.fakeWindows().controls(calendar);
    // Plain F1 asks for the index at once and leaves the mode off; only the shifted key below
    // enters it. Both count as used up.
    EXPECT_TRUE(calendar.key(controls, Key::F1, {}));
    EXPECT_EQ(ui.helpRequests(), Requests{"index"});
    EXPECT_FALSE(frame.contextHelp().helpMode());
    EXPECT_TRUE(calendar.key(controls, Key::F1, {.shift = true}));
    EXPECT_TRUE(frame.contextHelp().helpMode());
    EXPECT_EQ(ui.cursor(), Cursor::Help);
}

TEST_F(ContextHelpTest, OpeningAMenuInHelpModeKeepsTheHelpCursor) {
    shiftF1();
    // Without this step the help cursor from shiftF1() would still be set and the check after
    // openMenu() would hold even if the menu did nothing.
    ui.setCursor(Cursor::Arrow);  // the desktop showed its own cursor over the menu
    window.openMenu();
    EXPECT_EQ(ui.cursor(), Cursor::Help);
    frame.contextHelp().leave();
    // An hourglass is neither the help cursor nor the arrow, so a menu that forced either of them
    // outside help mode would be noticed.
    ui.setCursor(Cursor::Hourglass);
    window.openMenu();
    EXPECT_EQ(ui.cursor(), Cursor::Hourglass) << "the menu changed the cursor outside help mode";
}

TEST(HelpDialog, ButtonFiveHundredShowsTheDialogsTopicAndOkStillEnds) {
    static constexpr platform::ControlSpec kControls[] = {
        {.id = platform::kIdOk, .kind = platform::ControlKind::DefaultButton, .text = "O&k"},
        {.id = platform::kIdHelp, .kind = platform::ControlKind::PushButton, .text = "&Hilfe"},
    };
    static constexpr platform::FormTemplate kForm{
        .name = "TESTDLG", .caption = "Test", .helpContext = 502, .controls = kControls};
    support::FakeServices ui;
    // HelpDialog is used directly, with no derived class, so both the help button and the ending
    // on OK come from its own handling.
    platform::HelpDialog procedure(ui.help(), 502);
    ui.expectDialog("TESTDLG", [](support::FakeDialog& dialog) {
        // Help is pressed first, while the dialog is still running; the OK that follows must still
        // end it and become the result of runDialog().
        dialog.press(platform::kIdHelp);
        EXPECT_FALSE(dialog.ended()) << "the help button ended the dialog";
        dialog.press(platform::kIdOk);
    });
    EXPECT_EQ(ui.runDialog(kForm, procedure), platform::kIdOk);
    EXPECT_EQ(ui.helpRequests(), Requests{"context 502"});
}

}  // namespace
