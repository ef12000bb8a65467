// Document windows as MDI sub-windows.

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "platform/qt/form_widget.h"
#include "platform/qt/painted_widget.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/window_fixtures.h"
#include "support/fake_frame.h"

namespace {

using fixture::PlainWindow;
using platform::Key;

// Runs a window system on a real QMdiArea. The area is declared before the window system, which is
// built on it, and so is destroyed after it. Keys that neither a control nor a window used end up
// in frameKeys.
class WindowSystemTest : public fixture::QtTest {
protected:
    void SetUp() override {
        area.resize(600, 400);
        // The area has to be shown, since a child widget counts as visible only while its
        // ancestors are.
        area.show();
        windows.setUnusedKeyHandler([this](Key key, platform::Modifiers) {
            frameKeys.push_back(key);
            return true;
        });
    }
    void TearDown() override {
        // Each test closes its windows while their logic objects live.
        EXPECT_TRUE(windows.windows().empty());
        // The area is itself a top-level widget, so the base teardown would report it as still
        // open if it were not hidden first.
        area.hide();
        fixture::QtTest::TearDown();
    }
    QMdiArea area;
    platform::qt::QtWindowSystem windows{area};
    std::vector<Key> frameKeys;
};

TEST_F(WindowSystemTest, OpenBuildsTheFormCallsInitAndActivates) {
    PlainWindow first("Erstes");
    PlainWindow second("Zweites");
    windows.open(first);
    windows.open(second);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(windows.windows(), (std::vector<platform::DocumentWindow*>{&first, &second}));
    EXPECT_EQ(windows.activeWindow(), &second);
    // Opening the first window activated it, and opening the second took the activation away
    // again; each change is one entry.
    EXPECT_EQ(first.activations, (std::vector<bool>{true, false}));
    EXPECT_EQ(second.activations, std::vector<bool>{true});
    EXPECT_EQ(windows.controls(first).itemText(301, 0), "erste Zeile");
    QMdiSubWindow* sub = windows.subWindow(first);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Erstes"));
    EXPECT_FALSE(sub->windowIcon().isNull());
    windows.setTitle(first, "Umbenannt \xE4");
    // The single byte E4 comes out as U+00E4, so titles are not read as UTF-8, where that byte
    // alone would be invalid.
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Umbenannt \u00E4"));

    windows.activate(first);
    EXPECT_EQ(windows.activeWindow(), &first);
    EXPECT_EQ(second.activations, (std::vector<bool>{true, false}));
    // The window objects are locals of the test and the window system hands out pointers to them,
    // so they are closed before they go out of scope.
    windows.close(first);
    windows.close(second);
}

TEST_F(WindowSystemTest, KeysGoToTheControlThenTheWindowThenTheFrame) {
    PlainWindow window("Tasten");
    window.usedKey = Key::F5;
    windows.open(window);
    auto* strip = windows.subWindow(window)->findChild<platform::qt::PaintedWidget*>();
    ASSERT_NE(strip, nullptr);
    QTest::keyClick(strip, Qt::Key_Up);  // the strip's own key
    QTest::keyClick(strip, Qt::Key_F5);  // the window's
    QTest::keyClick(strip, Qt::Key_F1);  // nobody's: the frame's
    // Up is missing because the strip used it. F1 is listed although the window did not use it,
    // because PlainWindow records a key before it answers; that answer of false sends F1 on to the
    // frame.
    EXPECT_EQ(window.keys, (std::vector<Key>{Key::F5, Key::F1}));
    EXPECT_EQ(frameKeys, std::vector<Key>{Key::F1});
    windows.close(window);
}

TEST_F(WindowSystemTest, AWindowShowsAllItsControlsAndScrollsWhenMadeSmaller) {
    PlainWindow window("Rollen");
    windows.open(window);
    processEvents();
    QMdiSubWindow* sub = windows.subWindow(window);
    auto* form = sub->findChild<platform::qt::FormWidget*>();
    auto* scroller = sub->findChild<QScrollArea*>();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(scroller, nullptr);
    // The size hint is the yardstick for the rest of the test: the window is made half as large,
    // then 200 pixels larger, and the form must keep to it.
    const QSize natural = form->sizeHint();
    QScrollBar* vertical = scroller->verticalScrollBar();
    QScrollBar* horizontal = scroller->horizontalScrollBar();
    auto* strip = sub->findChild<platform::qt::PaintedWidget*>();
    auto* list = sub->findChild<QListWidget*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(list, nullptr);
    const QRect stripAtFirst = strip->geometry();
    const QRect listAtFirst = list->geometry();

    // A new window shows everything without scroll bars.
    EXPECT_GE(scroller->viewport()->width(), natural.width());
    EXPECT_GE(scroller->viewport()->height(), natural.height());
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_FALSE(horizontal->isVisible());

    // Smaller than its controls: they keep their size and the window scrolls in
    // steps of 10.
    sub->resize(natural.width() / 2, natural.height() / 2);
    processEvents();
    EXPECT_EQ(form->size(), natural);
    ASSERT_TRUE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_EQ(vertical->singleStep(), 10);
    EXPECT_EQ(horizontal->singleStep(), 10);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    processEvents();
    // One step down moves the form up by 10 pixels within the viewport, hence the negative
    // position.
    EXPECT_EQ(form->y(), -10);

    // Larger: the controls stay at their natural size at the top left.
    sub->resize(natural.width() + 200, natural.height() + 200);
    processEvents();
    // The form was scrolled to -10; once all of it fits there is nothing left to scroll, so it
    // must be back at the origin.
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(strip->geometry(), stripAtFirst);
    EXPECT_EQ(list->geometry(), listAtFirst);
    EXPECT_FALSE(vertical->isVisible());
    windows.close(window);
}

TEST_F(WindowSystemTest, TheUsersCloseAsksCanCloseButCloseDoesNot) {
    PlainWindow window("Schliessen");
    windows.open(window);
    window.allowClose = false;
    // Closing the sub-window itself takes the user's route, which asks canClose(). The refusal
    // must leave the window registered and closing() uncalled.
    windows.subWindow(window)->close();
    EXPECT_EQ(window.closeQuestions, 1);
    EXPECT_EQ(window.closings, 0);
    EXPECT_EQ(windows.windows().size(), 1u);

    window.allowClose = true;
    windows.subWindow(window)->close();
    EXPECT_EQ(window.closings, 1);
    // The text was read through the controls inside closing(), so that call has to come while the
    // list still holds its items.
    EXPECT_EQ(window.lastItemAtClose, "erste Zeile") << "controls still valid in closing";
    EXPECT_TRUE(windows.windows().empty());
    EXPECT_EQ(windows.activeWindow(), nullptr);

    PlainWindow forced("Ohne Frage");
    windows.open(forced);
    forced.allowClose = false;
    // Closing through the window system skips the question altogether: allowClose is false, yet
    // the window goes and the count of questions stays 0.
    windows.close(forced);
    EXPECT_EQ(forced.closeQuestions, 0);
    EXPECT_EQ(forced.closings, 1);
    EXPECT_TRUE(windows.windows().empty());
}

// The window ends itself from within its button's click: command() calls end(0) while Qt is still
// delivering the mouse event. The window must leave the list at once, while its widgets live on
// until events are processed.
TEST_F(WindowSystemTest, EndFromAControlClosesTheWindowSafely) {
    auto window = std::make_unique<PlainWindow>("Ende");
    window->endOnButton = true;
    windows.open(*window);
    // A control's widget carries its id in decimal as object name, which is how the button with id
    // 302 is found.
    auto* button = windows.subWindow(*window)->findChild<QPushButton*>(QStringLiteral("302"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window->closings, 1);
    EXPECT_TRUE(windows.windows().empty());
    window.reset();   // the logic object goes before the widgets are deleted
    processEvents();  // and deleting them then touches nothing of it
}

// After "&Überlappend" every title bar is in sight: each window lies over the
// one it was placed under, whichever was on top before.
TEST_F(WindowSystemTest, CascadeStacksTheWindowsInItsOrder) {
    PlainWindow first("Eins");
    PlainWindow second("Zwei");
    PlainWindow third("Drei");
    windows.open(first);
    windows.open(second);
    windows.open(third);
    windows.activate(first);  // the first on top of the others
    // Puts the stack out of opening order, with the oldest window on top, so that a cascade that
    // only moved windows without restacking them would fail.
    windows.subWindow(first)->raise();
    windows.cascade();
    std::vector<QMdiSubWindow*> byPlace;
    std::vector<QMdiSubWindow*> byStack;
    for (QObject* child : area.viewport()->children()) {  // bottom to top
        // The viewport may have children other than sub-windows; the cast drops them and keeps the
        // stacking order of the rest.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child)) {
            byStack.push_back(sub);
        }
    }
    byPlace = byStack;
    // In a cascade each window sits lower than the one before, so sorting by y gives the order of
    // placement. Equality with the stacking order then means that a lower window also lies further
    // up in the stack.
    std::sort(byPlace.begin(), byPlace.end(),
              [](QMdiSubWindow* a, QMdiSubWindow* b) { return a->y() < b->y(); });
    ASSERT_EQ(byStack.size(), 3u);
    EXPECT_LT(byPlace[0]->y(), byPlace[1]->y()) << "not cascaded";
    EXPECT_EQ(byStack, byPlace) << "a window lies over the title bar of one below it";
    // The last window placed is also the topmost, so it must be the active one both for Qt and for
    // the window system.
    EXPECT_EQ(area.activeSubWindow(), byPlace.back()) << "the keyboard is in a hidden window";
    EXPECT_EQ(windows.activeWindow(), windows.documentOf(byPlace.back()));
    windows.close(first);
    windows.close(second);
    windows.close(third);
}

TEST_F(WindowSystemTest, MinimisingIsReportedAndIconsAreArrangedAlongTheBottom) {
    PlainWindow first("Eins");
    PlainWindow second("Zwei");
    windows.open(first);
    windows.open(second);
    windows.setMinimised(first, true);
    windows.setMinimised(second, true);
    EXPECT_TRUE(windows.isMinimised(first));
    EXPECT_EQ(first.minimised_, std::vector<bool>{true});
    windows.arrangeIcons();
    const QRect a = windows.subWindow(first)->geometry();
    const QRect b = windows.subWindow(second)->geometry();
    // QRect::bottom() is the last row inside the rectangle, so equal values mean that the icons
    // touch the lower edge exactly.
    EXPECT_EQ(a.bottom(), area.viewport()->rect().bottom());
    EXPECT_EQ(b.bottom(), a.bottom());
    EXPECT_EQ(a.left(), 0);
    // right() is the last column inside: an icon 160 wide at 0 ends at 159 and the next begins at
    // 160, with neither gap nor overlap.
    EXPECT_EQ(b.left(), a.right() + 1) << "side by side, oldest first";
    windows.setMinimised(first, false);
    EXPECT_EQ(first.minimised_, (std::vector<bool>{true, false}));
    windows.close(first);
    windows.close(second);
}

// A help window on the same form as PlainWindow. It records the commands that reach it, so an
// empty list proves that a click was intercepted. The strip is returned for any id, as the form
// has just one painted control.
class HelpAware final : public platform::HelpWindow {
public:
    explicit HelpAware(platform::ContextHelp& help) : platform::HelpWindow(help) {}
    [[nodiscard]] const platform::FormTemplate& form() const override {
        return fixture::kWindowForm;
    }
    [[nodiscard]] std::string title() const override { return "Hilfe"; }
    void command(platform::Controls&, int id, platform::ControlEvent) override {
        commands.push_back(id);
    }
    platform::PaintedControl* paintedControl(int) override { return &strip; }
    std::vector<int> commands;
    fixture::Strip strip;
};

TEST_F(WindowSystemTest, InHelpModeAClickInAHelpWindowShowsItsTopicInsteadOfActing) {
    support::FakeContextHelp help;
    HelpAware window(help);
    windows.open(window);
    auto* button = windows.subWindow(window)->findChild<QPushButton*>(QStringLiteral("302"));
    help.mode = true;
    QTest::mouseClick(button, Qt::LeftButton);
    // 52 is the number that kWindowForm carries, so the topic comes from the form and not from the
    // button's id.
    EXPECT_EQ(help.shown, std::vector<int>{52});
    EXPECT_TRUE(window.commands.empty()) << "the click did not reach the button";
    // Nothing in the test resets the mode, so this second click also shows that the first one
    // ended it.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window.commands, std::vector<int>{302}) << "help mode is over";

    // A press on the frame goes to the main frame's numbers; the title bar here.
    QMdiSubWindow* sub = windows.subWindow(window);
    // The inner widget begins below the title bar, so half its top lies within the bar: a top of
    // 24 gives 12. A third of the width keeps the press away from both ends of the bar.
    const int titleBarMiddle = sub->widget()->geometry().top() / 2;
    help.mode = true;
    QTest::mousePress(sub, Qt::LeftButton, {}, QPoint(sub->width() / 3, titleBarMiddle));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, QPoint(sub->width() / 3, titleBarMiddle));
    // Press and release were both sent, but a single part may be reported.
    EXPECT_EQ(help.parts, std::vector<platform::FramePart>{platform::FramePart::TitleBar});
    windows.close(window);
}

}  // namespace
