// The program's own menu and accelerator tables on the desktop's main window, with
// the frame logic that handles them: what a user does with the real widgets
// arrives at the frame as the right command.

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_test.h"
#include "resources/menu_table.h"
#include "shell/main_frame.h"
#include "support/fake_services.h"

namespace {

// Joins the real MainFrame with a real QtMainWindow, while the services behind them are fakes that
// record help requests and the cursor. The frame is built from the other two and so is declared
// after them, which also means that it is destroyed before the window.
class FrameIntegrationTest : public fixture::QtTest {
protected:
    void SetUp() override {
        window.setHandler(&frame);
        frame.create(false);
        frame.loadAccelerators();
        // These three commands get handlers that note their id in `ran`. A test can then tell
        // which commands ran and in what order, without the real work being done.
        for (const int id : {104, 121, 124}) {
            frame.setHandler(id, [this, id] { ran.push_back(id); });
        }
    }
    void TearDown() override {
        // The frame dies before the window does, so it is detached here. Otherwise an event during
        // hiding or destruction could still reach it.
        window.setHandler(nullptr);
        window.hide();
        fixture::QtTest::TearDown();
    }
    // Gives the first action that carries the id, or null if the menu has none.
    QAction* action(int id) {
        const auto found = window.actions(id);
        return found.empty() ? nullptr : found.front();
    }

    support::FakeServices services;
    platform::qt::QtMainWindow window;
    shell::MainFrame frame{services, window};
    std::vector<int> ran;
};

TEST_F(FrameIntegrationTest, TheMenuBarIsTheProgramsMenu) {
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 6);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(bar[resources::kWindowMenuPosition]->text(), QStringLiteral("&Fenster"));
    EXPECT_EQ(bar[5]->text(), QStringLiteral("&Hilfe"));
    ASSERT_NE(action(136), nullptr);
    // The shortcut text after the tab is part of the label and stays in it.
    EXPECT_EQ(action(136)->text(), QStringLiteral("&Einf\u00FCgen\tUMSCHALT+EINFG"));
    // At start the list and overview commands and "&Symbole anordnen" are grayed.
    for (const int id : {106, 108, 132, 133, 117, 118, resources::kCmdArrangeIcons}) {
        SCOPED_TRACE(id);
        ASSERT_NE(action(id), nullptr);
        EXPECT_FALSE(action(id)->isEnabled());
    }
    EXPECT_TRUE(action(104)->isEnabled());
}

TEST_F(FrameIntegrationTest, MenuItemsAndAcceleratorsRunTheirCommands) {
    action(104)->trigger();
    // Qt runs shortcuts only in the active window, so the keys need this call first. The menu item
    // triggered above does not.
    fixture::QtTest::activate(window);
    QTest::keyClick(&window, Qt::Key_F9, Qt::ShiftModifier);
    // F9 is bound twice: with Shift it gives 124, alone it gives 121. The expected order would
    // break if the modifier were ignored.
    QTest::keyClick(&window, Qt::Key_F9);
    EXPECT_EQ(ran, (std::vector<int>{104, 124, 121}));
}

TEST_F(FrameIntegrationTest, ShiftF1ThenPackenShowsTopic104AndDoesNotPack) {
    window.show();
    QTest::keyClick(&window.documentArea(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(services.cursor(), platform::Cursor::Help);
    // Shift+F1 has put the frame into a help mode, shown by the cursor. The next command is turned
    // into a request for its topic, so `ran` stays empty, and the mode ends with it, as the cursor
    // shows.
    action(104)->trigger();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(services.helpRequests(), std::vector<std::string>{"context 104"});
    EXPECT_NE(services.cursor(), platform::Cursor::Help);
}

TEST_F(FrameIntegrationTest, F1OnAHighlightedMenuItemShowsItsTopicOnly) {
    fixture::QtTest::activate(window);
    QMenu* datei = window.menuBar()->actions()[0]->menu();
    datei->popup(QPoint(0, 0));
    datei->setActiveAction(action(102));
    QTest::keyClick(datei, Qt::Key_F1);
    // The request is delivered after the menu has closed, so the queued events have to run before
    // the checks.
    processEvents();
    EXPECT_EQ(services.helpRequests(), std::vector<std::string>{"context 102"});
    EXPECT_TRUE(ran.empty());
}

}  // namespace
