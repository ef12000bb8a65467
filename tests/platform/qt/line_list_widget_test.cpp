// The desktop view of a line list, alone and as the whole of a document window.

#include "platform/qt/line_list_widget.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <array>

#include "platform/document_window.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/qt_window_system.h"

namespace {

using platform::Key;
using platform::LineList;

// Drives the widget that shows a platform::LineList with simulated mouse and key events, then
// reads the outcome from both sides: marks and current line from the list, scroll position and
// pixels from the widget. A recording owner notes the Tab keys, focus changes and double clicks
// that reach it. The last test sets such a list below a painted strip in a document window, opened
// through QtWindowSystem, to check layout and focus. The sample rows hold tab-separated columns;
// their day cycles through 1 to 28 and their last number is the row index.
std::vector<std::string> manyLines(int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(std::to_string(1 + i % 28) + ".\t 3.\t 1992\t08:00\tA Abteilung\tTermin " +
                      std::to_string(i));
    }
    return out;
}

// Records what the list reports, in order, for the tests to compare. Returning true claims Tab for
// the owner; returning false leaves other keys, such as End and Home, to the list's normal
// handling.
struct Owner final : platform::LineListOwner {
    bool lineListKey(LineList&, Key key, platform::Modifiers modifiers) override {
        if (key == Key::Tab) {
            tabs.push_back(modifiers.shift);
            return true;
        }
        return false;
    }
    void lineListFocus(LineList&, bool focused) override { focus.push_back(focused); }
    void lineDoubleClicked(LineList& list) override { doubleClicks.push_back(list.current()); }
    // One entry for each Tab, true when Shift was held.
    std::vector<bool> tabs;
    std::vector<bool> focus;
    // The row that was current at the moment of each double click.
    std::vector<int> doubleClicks;
};

class LineListWidgetTest : public fixture::QtTest {
protected:
    void SetUp() override {
        list.setOwner(&owner);
        list.setTabStops({12, 24, 44, 68, 136});
        widget.resize(500, 300);
        widget.show();
        // Keyboard focus belongs to the active window, so activation comes before setFocus. The
        // pending events are then processed, so that a test starts with the focus in place.
        QApplication::setActiveWindow(&widget);
        widget.setFocus();
        processEvents();
    }
    void TearDown() override {
        widget.hide();
        fixture::QtTest::TearDown();
    }
    // The middle of a row counted from the top of the visible part, not from the start of the
    // list. With a row height of 16, row 2 gives y = 2 * 16 + 8 = 40.
    QPoint rowPoint(int rowInSight) const {
        return {20, rowInSight * widget.rowHeight() + widget.rowHeight() / 2};
    }

    // The order of these members matters: the widget is built on the list, and as the last one
    // declared it is destroyed first, while list and owner still exist.
    LineList list;
    Owner owner;
    platform::qt::LineListWidget widget{list, nullptr};
};

TEST_F(LineListWidgetTest, AHundredThousandLinesScrollAndMarkWithTheMouseAndKeys) {
    list.setLines(manyLines(100000));
    // The scroll bar counts rows, not pixels, and stops where the last page is full.
    EXPECT_EQ(widget.verticalScrollBar()->maximum(), 100000 - widget.pageRows());
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(2));
    // Shift extends the mark from the row clicked before, 2, to row 4; Control then takes row 3
    // out again and leaves its neighbours marked.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(4));
    EXPECT_EQ(list.markedRows(), (std::vector<int>{2, 3, 4}));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(3));
    EXPECT_EQ(list.markedRows(), (std::vector<int>{2, 4}));
    QTest::keyClick(&widget, Qt::Key_End);
    EXPECT_EQ(list.current(), 99999);
    EXPECT_EQ(widget.topRow(), 100000 - widget.pageRows());
    QTest::keyClick(&widget, Qt::Key_Home);
    EXPECT_EQ(widget.topRow(), 0);
    // Home has brought row 0 back to the top, so the second visible row is also row 1 of the list.
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(owner.doubleClicks, std::vector<int>{1});
    // Tab reaches the owner instead of moving the focus.
    QTest::keyClick(&widget, Qt::Key_Tab);
    QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(owner.tabs, (std::vector<bool>{false, true}));
    EXPECT_TRUE(widget.hasFocus());
    // A paint of the list in sight does not depend on its length.
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

TEST_F(LineListWidgetTest, MarkedLinesAreDrawnInTheHighlightColours) {
    list.setLines(manyLines(20));
    // The mark is set on the list and not through a mouse event, so the widget has to pick up the
    // change from the list.
    list.userClick(1);
    processEvents();
    const QImage image = widget.viewport()->grab().toImage();
    const QColor highlight = widget.palette().color(QPalette::Highlight);
    const QColor base = widget.palette().color(QPalette::Base);
    // Near the right edge the short sample rows leave bare background, so no glyph pixels disturb
    // the colour. It also shows that the mark runs across the row beyond its text.
    const int x = image.width() - 5;
    EXPECT_EQ(image.pixelColor(x, rowPoint(1).y()), highlight);
    EXPECT_EQ(image.pixelColor(x, rowPoint(3).y()), base);
}

TEST_F(LineListWidgetTest, TabsExpandAtTheStopsInDigitWidths) {
    const QFontMetrics metrics(widget.font());
    // Tab stops are given in quarters of this unit, the wider of the average character and the
    // digit zero. With a unit of 8 pixels, stop 12 lies at 12 * 8 / 4 = 24 pixels, three
    // characters in.
    const int unit =
        std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    EXPECT_EQ(widget.lineWidth("\tb"), 12 * unit / 4 + metrics.horizontalAdvance(QLatin1Char('b')));
    // Five tabs without text end exactly at the fifth stop, 136 quarters or 34 units from the
    // left.
    EXPECT_EQ(widget.lineWidth("\t\t\t\t\t"), 136 * unit / 4);
    // Every stop holds what the list puts before it.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("31.")), 12 * unit / 4);
    // The column between stops 24 and 44 is 20 quarters wide, which is five units for a space and
    // four digits. The time column after it has 24 quarters, six units for five characters.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral(" 2399")), (44 - 24) * unit / 4);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("23:55")), (68 - 44) * unit / 4);
}

TEST_F(LineListWidgetTest, FocusIsReportedAndTheListMayGoFirst) {
    // SetUp has already focused the widget, so the focus is dropped first; setting it again
    // without that would be no change and bring no event.
    widget.clearFocus();
    widget.setFocus();
    EXPECT_FALSE(owner.focus.empty());
    EXPECT_TRUE(owner.focus.back());
    {
        auto shortLived = std::make_unique<LineList>();
        // The view is built from a reference to the list but must outlive it: resizing and
        // painting after the reset may no longer read the list.
        platform::qt::LineListWidget view(*shortLived, nullptr);
        shortLived->setLines(manyLines(3));
        shortLived.reset();  // the window's logic goes before its widgets
        view.resize(100, 100);
        EXPECT_FALSE(view.grab().toImage().isNull());
    }
}

// A window made of a header strip and a line list: the list fills the window.
constexpr std::array<platform::ControlSpec, 2> kListControls = {{
    {100, platform::ControlKind::Painted, "", 0, 0},
    {101, platform::ControlKind::LineList, "", 1, 0},
}};
// The control ids 100 and 101 tie this form to ListWindow, which uses the same numbers to hand out
// the strip and the list and to set the focus.
constexpr platform::FormTemplate kListForm{"LISTE", "", 507, kListControls};

// A header that draws nothing and declines the focus. Its preferred height follows the font: a
// text height of 15 gives 2 * 15 + 1 = 31.
class Strip final : public platform::PaintedControl {
public:
    void paint(platform::Canvas&) override {}
    [[nodiscard]] bool takesFocus() const override { return false; }
    [[nodiscard]] platform::Rect preferredSize(int textHeight) const override {
        return {0, 0, 10, 2 * textHeight + 1};
    }
};

class ListWindow final : public platform::DocumentWindow {
public:
    [[nodiscard]] const platform::FormTemplate& form() const override { return kListForm; }
    [[nodiscard]] std::string title() const override { return "Liste"; }
    // Filling the list here means that its rows arrive while the window is being opened, and the
    // focus request names the list by its control id.
    void init(platform::Controls& controls) override {
        list.setLines(manyLines(50));
        controls.setFocus(101);
    }
    platform::PaintedControl* paintedControl(int id) override {
        return id == 100 ? &strip : nullptr;
    }
    // An id that belongs to another control gets null, as in paintedControl, so each control is
    // found through exactly one of the two lookups.
    platform::LineList* lineList(int id) override { return id == 101 ? &list : nullptr; }
    LineList list;
    Strip strip;
};

TEST_F(LineListWidgetTest, InAWindowTheListTakesAllTheRoomBelowTheStrip) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    platform::qt::QtWindowSystem windows(area);
    ListWindow window;
    windows.open(window);
    QMdiSubWindow* sub = windows.subWindow(window);
    ASSERT_NE(sub, nullptr);
    // The size changes after opening, so the checks below cover a layout that followed the resize
    // and not just the first one.
    sub->resize(600, 400);
    processEvents();
    auto* form = qobject_cast<platform::qt::FormWidget*>(sub->widget());
    ASSERT_NE(form, nullptr) << "no scroll area around a window made of a list";
    QWidget* listWidget = form->widget(101);
    QWidget* strip = form->widget(100);
    ASSERT_NE(listWidget, nullptr);
    EXPECT_EQ(listWidget->width(), form->width());
    EXPECT_EQ(listWidget->geometry().bottom(), form->rect().bottom());
    EXPECT_EQ(strip->width(), form->width());
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
    // Focus given to the window (as the frame gives it on activation) reaches the list.
    EXPECT_EQ(form->focusProxy(), listWidget);
    QTest::mouseClick(strip, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), strip);
    // The window object is declared after the window system and so is destroyed before it. Closing
    // it here ends their connection while both exist.
    windows.close(window);
    processEvents();
    area.hide();
}

}  // namespace
