// The main frame window built from menu and accelerator tables.

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/window_fixtures.h"

namespace {

using platform::Accelerator;
using platform::Key;
using platform::MenuEntry;
using platform::MenuItem;
using platform::Modifiers;

// A flat table that describes a tree: a Popup entry opens a level and the matching End closes it.
// "&Planung" is nested in "&Termine", so the first End after it returns to "&Termine", where
// "&Einfügen" follows. Popups, separators and Ends have the id 0, as they stand for no command.
constexpr std::array<MenuItem, 15> kMenu = {{
    {MenuEntry::Popup, 0, "&Datei"},
    {MenuEntry::Command, 101, "&Abteilung..."},
    {MenuEntry::Separator, 0, ""},
    {MenuEntry::Command, 24340, "&Beenden"},
    {MenuEntry::End, 0, ""},
    {MenuEntry::Popup, 0, "&Termine"},
    {MenuEntry::Command, 105, "&Neu...\tF2"},
    {MenuEntry::Popup, 0, "&Planung"},
    {MenuEntry::Command, 112, "&Datei..."},
    {MenuEntry::End, 0, ""},
    {MenuEntry::Command, 136, "&Einfügen\tUMSCHALT+EINFG"},
    {MenuEntry::End, 0, ""},
    {MenuEntry::Popup, 0, "&Fenster"},
    {MenuEntry::Command, 24336, "&Nebeneinander\tUMSCHALT+F5"},
    {MenuEntry::End, 0, ""},
}};

// The first of the three modifier flags is Shift. F9 is bound with Shift only, so that a test can
// press it alone and expect nothing.
const std::array<Accelerator, 3> kKeys = {{
    {Key::F2, {}, 105},
    {Key::F9, Modifiers{true, false, false}, 124},
    {Key::Insert, Modifiers{true, false, false}, 136},
}};

// Stands in for the program's frame: it notes every call of the window for later comparison. What
// it answers can be set by the test through `allowClose` and `onOpening`.
class RecordingFrame final : public platform::FrameHandler {
public:
    void command(int id) override { commands.push_back(id); }
    void menuOpening() override {
        ++openings;
        // The hook runs inside the window's call, so a test can change the enabling at the moment
        // the window asks for it.
        if (onOpening) {
            onOpening();
        }
    }
    void menuHelp(int id) override { helpRequests.push_back(id); }
    bool key(Key key, Modifiers modifiers) override {
        keys.emplace_back(key, modifiers.shift);
        // Answering true tells the window that the key has been dealt with.
        return true;
    }
    void documentAreaClicked() override { ++areaClicks; }
    bool canClose() override {
        ++closeQuestions;
        return allowClose;
    }
    std::vector<int> commands;
    std::vector<int> helpRequests;
    std::vector<std::pair<Key, bool>> keys;  // key, shift
    int areaClicks = 0;
    int openings = 0;
    int closeQuestions = 0;
    bool allowClose = true;
    std::function<void()> onOpening;
};

class MainWindowTest : public fixture::QtTest {
protected:
    void SetUp() override {
        window.setHandler(&frame);
        // The 2 is the position of "&Fenster" among the top-level popups, counted from 0. The
        // window lists its document windows in that menu.
        window.setMenu(kMenu, 2);
        window.setAccelerators(kKeys);
        // The title is given in ANSI bytes, where \xFC is the u with two dots. It has to arrive in
        // Qt as U+00FC.
        window.setTitle("Kordavin f\xFCr Windows");
    }
    void TearDown() override {
        // Detached before closing, so that close() does not put its question to a frame that a
        // test may have told to refuse.
        window.setHandler(nullptr);
        window.close();
        fixture::QtTest::TearDown();
    }
    RecordingFrame frame;
    platform::qt::QtMainWindow window;
};

TEST_F(MainWindowTest, TheTableBecomesTheMenuBar) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kordavin f\u00FCr Windows"));
    const QList<QAction*> bar = window.menuBar()->actions();
    // Of the four Popup entries three lie at the top level. The fourth, "&Planung", must not show
    // up in the bar.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&Termine"));
    const QList<QAction*> datei = bar[0]->menu()->actions();
    ASSERT_EQ(datei.size(), 3);
    EXPECT_TRUE(datei[1]->isSeparator());
    // The shortcut text stays as the table gives it, after the tab.
    ASSERT_EQ(window.actions(105).size(), 1u);
    EXPECT_EQ(window.actions(105)[0]->text(), QStringLiteral("&Neu...\tF2"));
    // The submenu sits inside its popup, and the popup goes on after its End.
    const QList<QAction*> termine = bar[1]->menu()->actions();
    // "&Neu...", the submenu and "&Einfügen" make three. If the End of the submenu closed
    // "&Termine" as well, the third would be missing here.
    ASSERT_EQ(termine.size(), 3);
    ASSERT_NE(termine[1]->menu(), nullptr);
    // The command id travels in the action's data, which is how an action found by its place in
    // the menu can be matched with the table.
    EXPECT_EQ(termine[1]->menu()->actions().at(0)->data().toInt(), 112);
    EXPECT_EQ(termine[2]->data().toInt(), 136);
    EXPECT_EQ(termine[2]->text(), QStringLiteral("&Einf\u00FCgen\tUMSCHALT+EINFG"));
}

TEST_F(MainWindowTest, ItemsAndKeysArriveAsTheirIds) {
    window.actions(112)[0]->trigger();
    fixture::QtTest::activate(window);
    QTest::keyClick(&window, Qt::Key_F2);
    QTest::keyClick(&window, Qt::Key_F9, Qt::ShiftModifier);
    // The expected list has three ids for four inputs, because this key press adds none.
    QTest::keyClick(&window, Qt::Key_F9);  // no accelerator without Shift
    EXPECT_EQ(frame.commands, (std::vector<int>{112, 105, 124}));
}

TEST_F(MainWindowTest, AGrayedCommandArrivesNeitherByMenuNorByKey) {
    window.setCommandEnabled(105, false);
    EXPECT_FALSE(window.isCommandEnabled(105));
    EXPECT_FALSE(window.actions(105)[0]->isEnabled());
    // A disabled QAction ignores trigger(), so the menu way is blocked by Qt itself. The key has
    // to be stopped as well, which the next key press tests.
    window.actions(105)[0]->trigger();
    fixture::QtTest::activate(window);
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_TRUE(frame.commands.empty());

    window.setCommandEnabled(105, true);
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(frame.commands, std::vector<int>{105});
    // The state survives a new menu, and unknown ids are ignored.
    window.setCommandEnabled(136, false);
    window.setCommandEnabled(9999, false);
    // A new setMenu() creates new actions, so the window has to remember the state by id and apply
    // it again. The id 9999 has no menu item and must not disturb this.
    window.setMenu(kMenu, 2);
    EXPECT_FALSE(window.actions(136)[0]->isEnabled());
}

TEST_F(MainWindowTest, AKeyAsksTheFrameForTheEnablingFirst) {
    // The frame grays "&Einfügen" while the clipboard is empty; another program
    // fills it while the menu stays closed, and the key must paste all the same.
    window.setCommandEnabled(136, false);
    frame.onOpening = [this] { window.setCommandEnabled(136, true); };
    fixture::QtTest::activate(window);
    // The command is still gray when the key goes down and is enabled by the hook during the key
    // press. The id arrives only if the window asks the frame before it decides whether the
    // accelerator may run.
    QTest::keyClick(&window, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(frame.commands, std::vector<int>{136});
}

TEST_F(MainWindowTest, OpeningAMenuAsksTheFrameFirst) {
    // Calling the signal directly emits it, which is enough to test the connection without a menu
    // popping up. This is the second popup, so the question is not tied to the first one.
    window.menuBar()->actions()[1]->menu()->aboutToShow();
    EXPECT_EQ(frame.openings, 1);
}

TEST_F(MainWindowTest, F1OnAHighlightedItemAsksForItsHelpWithoutChoosingIt) {
    fixture::QtTest::activate(window);
    QMenu* datei = window.menuBar()->actions()[0]->menu();
    datei->popup(QPoint(0, 0));
    // A popup shown by code has no highlighted item, and F1 needs one to know which topic is
    // meant.
    datei->setActiveAction(window.actions(101)[0]);
    QTest::keyClick(datei, Qt::Key_F1);
    processEvents();  // the request comes once the menu has closed
    EXPECT_EQ(frame.helpRequests, std::vector<int>{101});
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_FALSE(datei->isVisible());
}

TEST_F(MainWindowTest, TheEmptyDocumentAreaReportsClicksAndKeys) {
    window.show();
    QMdiArea& area = window.documentArea();
    // QMdiArea is a scroll area, so mouse events go to its viewport, while keys go to the area
    // itself.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(area.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(frame.areaClicks, 1) << "left clicks only";
    QTest::keyClick(&area, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(&area, Qt::Key_A);  // a key without a name stays with the area
    // Shift+F1 arrives as a pair of key and Shift state. The "A" leaves no trace because
    // platform::Key has no value for it.
    EXPECT_EQ(frame.keys, (std::vector<std::pair<Key, bool>>{{Key::F1, true}}));
}

TEST_F(MainWindowTest, TheWindowMenuListsTheDocumentWindows) {
    fixture::PlainWindow first("Kalender (G-K)");
    fixture::PlainWindow second("Liste & Co");
    window.windows().open(first);
    window.windows().open(second);
    QMenu* fenster = window.menuBar()->actions()[2]->menu();
    emit fenster->aboutToShow();
    // The entries are built each time the menu opens, so those of the previous opening have to be
    // removed first. Otherwise the texts below would contain both windows twice.
    emit fenster->aboutToShow();  // a second opening does not list them twice
    QStringList texts;
    for (const QAction* action : fenster->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
            // A mark for the active window only, no empty box beside the others.
            EXPECT_EQ(action->isCheckable(), action->isChecked()) << action->text().toStdString();
        }
    }
    // The windows are numbered from 1, with the number as the access key. The ampersand in "Liste
    // & Co" is doubled, as Qt would otherwise take it for the mark of another access key.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("&Nebeneinander\tUMSCHALT+F5"),
                           QStringLiteral("&1 Kalender (G-K)"), QStringLiteral("&2 Liste && Co")}));
    // Both windows are local to this test and are destroyed at its end, so they leave the window
    // list before that.
    window.windows().close(first);
    window.windows().close(second);
}

TEST_F(MainWindowTest, TheFrameClosesOnlyWhenTheHandlerAgrees) {
    window.show();
    frame.allowClose = false;
    EXPECT_FALSE(window.requestClose());
    EXPECT_TRUE(window.isVisible());
    frame.allowClose = true;
    EXPECT_TRUE(window.requestClose());
    EXPECT_FALSE(window.isVisible());
    // Each requestClose() asks exactly once, the refused one as well as the accepted one.
    EXPECT_EQ(frame.closeQuestions, 2);
}

}  // namespace
