// The grid pane alone: which slots an appointment marks, and how the keys move
// the caret and the scroll positions.

#include <gtest/gtest.h>

#include "support/fake_services.h"
#include "support/master_items.h"
#include "support/recording_canvas.h"
#include "ui/overview/overview_grid.h"

namespace {

using appointments::Appointment;
using platform::Key;
using platform::ScrollAxis;

constexpr std::int32_t kDay = 2448684;  // Monday 2 March 1992
constexpr int kColumn = support::RecordingCanvas::kCharWidth;
constexpr int kRow = support::RecordingCanvas::kTextHeight;

// Stands in for the window behind the grid: each callback leaves a trace in a public member, so a
// test reads what the grid asked for instead of needing a window.
class StubOwner final : public ui::OverviewGridOwner {
public:
    const ui::OverviewMetrics& metrics(const platform::TextMeasure& font) override {
        // Measured on the first call only; a later call with another font gets the same sizes
        // back. The rows are not passed on, so the area symbols have no say in the column width
        // here.
        if (!m_metrics.measured()) {
            m_metrics = ui::measureOverview(font);
        }
        return m_metrics;
    }
    void stepDay(int days) override { steps.push_back(days); }
    void editAtCaret() override { ++edits; }
    // Counts calls per axis. A call for both directions adds one to each counter, so the counts
    // cannot tell one combined call from two separate ones.
    void gridScrolled(bool horizontally, bool vertically) override {
        scrolledX += horizontally ? 1 : 0;
        scrolledY += vertically ? 1 : 0;
    }
    void gridFocusChanged(bool focused) override { focus.push_back(focused); }
    // F1 counts as handled and other keys as not, which lets a test see that the grid hands this
    // answer on as its own result.
    bool gridHelpKey(Key key, platform::Modifiers) override {
        helpKeys.push_back(key);
        return key == Key::F1;
    }
    std::vector<int> steps;
    int edits = 0;
    int scrolledX = 0;
    int scrolledY = 0;
    std::vector<bool> focus;
    std::vector<Key> helpKeys;

private:
    ui::OverviewMetrics m_metrics;
};

master_data::AreaList areasNumbered(int count) {
    master_data::AreaList areas;
    for (int i = 1; i <= count; ++i) {
        areas.add(support::numberedArea(i));
    }
    return areas;
}

platform::MouseEvent at(int x, int y) {
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

Appointment timed(int area, int start, int duration, std::int32_t date = kDay) {
    Appointment a;
    a.date = date;
    a.area = static_cast<std::int16_t>(area);
    a.start = static_cast<std::int16_t>(start);
    a.duration = static_cast<std::int16_t>(duration);
    return a;
}

// The slots of a row as text: '.' for 0, the byte otherwise.
std::string slotsOf(const ui::SlotRow& row) {
    std::string out;
    for (const std::uint8_t b : row.bytes) {
        // A space stays a space, which keeps a slot that was marked and removed apart from one
        // that was never marked and shows as a dot.
        out += b == 0 ? '.' : static_cast<char>(b);
    }
    return out;
}

// Both ends are inclusive. A last below the first skips the loop, so expectedRow(0, -1, x) is a
// row of dots whatever the symbol; the last must stay below kSlotRowLength.
std::string expectedRow(int first, int last, char symbol) {
    std::string out(ui::kSlotRowLength, '.');
    for (int k = first; k <= last; ++k) {
        out[static_cast<std::size_t>(k)] = symbol;
    }
    return out;
}

class OverviewGridTest : public ::testing::Test {
protected:
    explicit OverviewGridTest(int areaCount = 2) : areas(areasNumbered(areaCount)) {
        grid.showDay(kDay, 480, 1080);
    }

    support::FakeServices services;
    StubOwner owner;
    master_data::AreaList areas;
    // Declared last because it is built from the three members above, and its rows come from the
    // areas present at that moment.
    ui::OverviewGrid grid{owner, services, areas};
};

// A proportional font: "W" is wider than "M".
class ProportionalFont final : public platform::TextMeasure {
public:
    [[nodiscard]] int textWidth(std::string_view text) const override {
        int width = 0;
        for (const char c : text) {
            width += c == 'W' ? 11 : c == 'M' ? 9 : 6;
        }
        return width;
    }
    [[nodiscard]] int textHeight() const override { return 15; }
};

TEST(OverviewMetrics, AColumnIsAnMWideOrAsWideAsTheWidestSymbol) {
    const ProportionalFont font;
    master_data::AreaList areas = areasNumbered(2);  // symbols A and B
    support::FakeServices services;
    StubOwner owner;
    const ui::OverviewGrid narrow(owner, services, areas);
    ui::OverviewMetrics m = ui::measureOverview(font, narrow.rows());
    EXPECT_EQ(m.lineHeight, 15);
    EXPECT_EQ(m.columnWidth, 9);
    EXPECT_EQ(m.labelWidth, 14 * 9 + 1);
    // The second grid is made after the change so that its rows come from a list holding the W.
    // The column grows from 9 to 11, but the label strip stays at 14 M's and one pixel, 127.
    areas.itemAt(1)->symbol = 'W';
    const ui::OverviewGrid wide(owner, services, areas);
    m = ui::measureOverview(font, wide.rows());
    EXPECT_EQ(m.columnWidth, 11);
    EXPECT_EQ(m.labelWidth, 14 * 9 + 1);  // the names keep their strip
}

// Start and duration are in minutes; first and last are slots of five minutes with both ends
// included.
struct MarkCase {
    const char* name;
    int start;
    int duration;
    int first;  // -1: nothing marked
    int last;
};
// A slot is the minute divided by five: 600 is slot 120, and 30 minutes fill six slots up to 125.
// The start of -10 leaves 20 minutes after midnight, slots 0 to 3, while -1 stands for no time at
// all and is not cut off at midnight as -10 is.
const MarkCase kMarkCases[] = {
    {"10:00 for half an hour", 600, 30, 120, 125},
    {"23:30 for an hour stops at the last slot of the day", 1410, 60, 282, 287},
    {"the whole day from midnight", 0, 1440, 0, 287},
    {"under five minutes marks nothing", 600, 4, -1, -1},
    {"no time of day is never shown", -1, 30, -1, -1},
    {"a negative start from a damaged file marks only from midnight", -10, 30, 0, 3},
    {"a start past the day from a damaged file marks nothing", 1500, 30, -1, -1},
    {"a negative duration from a damaged file marks nothing", 600, -30, -1, -1},
};

TEST_F(OverviewGridTest, MarkingCoversTheAppointmentsSlotsOfTheDayOnly) {
    for (const auto& c : kMarkCases) {
        SCOPED_TRACE(c.name);
        // Showing the day empties the rows, so the marks of the case before do not leak into this
        // one.
        grid.showDay(kDay, 480, 1080);
        grid.mark(timed(1, c.start, c.duration), true);
        const std::string expected =
            c.first < 0 ? expectedRow(0, -1, 'A') : expectedRow(c.first, c.last, 'A');
        EXPECT_EQ(slotsOf(grid.rows()[0]), expected);
        EXPECT_EQ(slotsOf(grid.rows()[1]), expectedRow(0, -1, 'B'));
    }
}

// Three marks that must fall through: the next day, an area beyond the rows, and area 0. The rows
// start empty, so a stray slot in either row would show.
TEST_F(OverviewGridTest, OtherDaysAndAreasWithoutARowTouchNoRow) {
    grid.mark(timed(1, 600, 30, kDay + 1), true);
    grid.mark(timed(3, 600, 30), true);  // no area 3 when the grid was made
    grid.mark(timed(0, 600, 30), true);
    for (const auto& row : grid.rows()) {
        EXPECT_EQ(slotsOf(row), expectedRow(0, -1, '.'));
    }
}

TEST_F(OverviewGridTest, AreasShareTimesInTheirOwnRowsAndRemovalLeavesSpacesOverAnOverlap) {
    grid.mark(timed(1, 540, 60), true);  // 09:00-10:00
    grid.mark(timed(2, 540, 60), true);  // the same time in area 2
    grid.mark(timed(1, 570, 60),
              true);  // 09:30-10:30 over the first, as a damaged file may have it
    EXPECT_EQ(slotsOf(grid.rows()[0]), expectedRow(108, 125, 'A'));
    EXPECT_EQ(slotsOf(grid.rows()[1]), expectedRow(108, 119, 'B'));

    // Removal writes spaces over slots 108 to 119 without regard to other appointments there. The
    // second one covers 114 to 125, so only its slots 120 to 125 keep their A.
    grid.mark(timed(1, 540, 60), false);
    std::string expected = expectedRow(108, 119, ' ');
    for (int k = 120; k <= 125; ++k) {
        expected[static_cast<std::size_t>(k)] = 'A';
    }
    // Until the day is shown again the second appointment has lost 09:30-10:00.
    EXPECT_EQ(slotsOf(grid.rows()[0]), expected);
    EXPECT_EQ(slotsOf(grid.rows()[1]), expectedRow(108, 119, 'B'));

    // Showing the same day again clears the spaces too; the grid does not put the appointments
    // back by itself.
    grid.showDay(kDay, 480, 1080);
    EXPECT_EQ(slotsOf(grid.rows()[0]), expectedRow(0, -1, '.'));
}

// Eight areas, a pane of 10 columns and 3 rows (one pixel more, so the last
// column and row count as on the page): the caret reaches 80/48, the day of
// 120 columns scrolls to 110 and the rows to 5.
class OverviewGridKeyTest : public OverviewGridTest {
protected:
    OverviewGridKeyTest() : OverviewGridTest(8) {
        const support::RecordingCanvas font;
        // 81 pixels hold ten whole columns and one pixel of an eleventh, which starts at 80 and so
        // can still take the caret; 49 pixels do the same for a fourth row at 48.
        grid.resized(font, 10 * kColumn + 1, 3 * kRow + 1);
    }
};

// The caret is in pixels within the pane, in steps of 8 and 16; the positions count scrolled
// columns and rows.
struct State {
    int caretX;
    int caretY;
    int posX;
    int posY;
};
struct KeyCase {
    const char* name;
    Key key;
    bool ctrl;
    State before;
    State after;
};
// A page is ten columns or three rows, and a page step is cut off at the ends of the range: from
// row 4, Page Down would reach 7 but stops at 5.
const KeyCase kKeyCases[] = {
    {"Right moves the caret", Key::Right, false, {0, 0, 0, 0}, {8, 0, 0, 0}},
    {"Right at the page's edge scrolls a column", Key::Right, false, {80, 0, 0, 0}, {80, 0, 1, 0}},
    {"Right at the day's end stays", Key::Right, false, {80, 0, 110, 0}, {80, 0, 110, 0}},
    {"Ctrl+Right scrolls a page", Key::Right, true, {8, 0, 0, 0}, {8, 0, 10, 0}},
    {"Left moves the caret", Key::Left, false, {16, 0, 0, 0}, {8, 0, 0, 0}},
    {"Left at the left edge scrolls back", Key::Left, false, {0, 0, 5, 0}, {0, 0, 4, 0}},
    {"Ctrl+Left stops at the day's start", Key::Left, true, {0, 0, 4, 0}, {0, 0, 0, 0}},
    {"Down moves the caret", Key::Down, false, {0, 0, 0, 0}, {0, 16, 0, 0}},
    {"Down at the page's bottom scrolls a row", Key::Down, false, {0, 48, 0, 0}, {0, 48, 0, 1}},
    {"Ctrl+Down scrolls a page", Key::Down, true, {0, 0, 0, 0}, {0, 0, 0, 3}},
    {"Up at the top scrolls back", Key::Up, false, {0, 0, 0, 2}, {0, 0, 0, 1}},
    {"Up moves the caret", Key::Up, false, {0, 32, 0, 0}, {0, 16, 0, 0}},
    {"Ctrl+Up scrolls a page back", Key::Up, true, {0, 0, 0, 4}, {0, 0, 0, 1}},
    {"Page Down scrolls a page", Key::PageDown, false, {0, 16, 0, 0}, {0, 16, 0, 3}},
    {"Page Down stops at the last page", Key::PageDown, false, {0, 0, 0, 4}, {0, 0, 0, 5}},
    {"Ctrl+Page Down goes to the last row and keeps the time",
     Key::PageDown,
     true,
     {0, 0, 7, 0},
     {0, 0, 7, 5}},
    {"Page Up scrolls a page back", Key::PageUp, false, {0, 0, 0, 5}, {0, 0, 0, 2}},
    {"Ctrl+Page Up goes to the first row and keeps the time",
     Key::PageUp,
     true,
     {0, 0, 7, 5},
     {0, 0, 7, 0}},
    {"End puts the caret on the page's far corner", Key::End, false, {8, 16, 3, 1}, {80, 48, 3, 1}},
    {"Ctrl+End also scrolls to the end of both ranges",
     Key::End,
     true,
     {8, 16, 3, 1},
     {80, 48, 110, 5}},
    {"Home puts the caret on the first cell", Key::Home, false, {80, 48, 3, 1}, {0, 0, 3, 1}},
    {"Ctrl+Home also scrolls to the start", Key::Home, true, {80, 48, 3, 1}, {0, 0, 0, 0}},
};

TEST_F(OverviewGridKeyTest, KeysMoveTheCaretAndScrollAsTheTableSays) {
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // All four values are set, so nothing is left over from the case before. The click takes
        // pane pixels, so the scroll positions do not shift the caret.
        grid.scrollTo(ScrollAxis::Horizontal, c.before.posX);
        grid.scrollTo(ScrollAxis::Vertical, c.before.posY);
        grid.mouse(at(c.before.caretX, c.before.caretY));
        ASSERT_EQ(grid.caretX(), c.before.caretX);
        ASSERT_EQ(grid.caretY(), c.before.caretY);
        // True is expected even where nothing moves, as with Right at the day's end: the key still
        // counts as handled.
        EXPECT_TRUE(grid.key(c.key, {false, c.ctrl, false}));
        EXPECT_EQ(grid.caretX(), c.after.caretX);
        EXPECT_EQ(grid.caretY(), c.after.caretY);
        EXPECT_EQ(grid.position(ScrollAxis::Horizontal), c.after.posX);
        EXPECT_EQ(grid.position(ScrollAxis::Vertical), c.after.posY);
    }
}

TEST_F(OverviewGridKeyTest, TheFarCornerOfTheLastPageIsTheDaysEndBelowTheLastArea) {
    grid.key(Key::End, {false, true, false});
    // Scroll position 110 plus caret column 80 / 8 = 10 gives column 120, and 480 + 120 * 5 =
    // 1080. The row is 5 + 48 / 16 = 8, while the eight rows are numbered 0 to 7.
    EXPECT_EQ(grid.caretCell().minute, 1080);  // the column of 18:00 can be edited
    EXPECT_EQ(grid.caretCell().row, 8);        // one row past the last: Enter beeps there
    const platform::ScrollBarState bar = grid.scrollBar(ScrollAxis::Horizontal);
    EXPECT_EQ(bar.maximum, 110);
    EXPECT_EQ(bar.position, 110);
    EXPECT_EQ(bar.page, 10);
}

TEST_F(OverviewGridKeyTest, ScrollingTellsTheWindowWhichStripsMoved) {
    grid.key(Key::PageDown, {});
    EXPECT_EQ(owner.scrolledX, 0);
    EXPECT_EQ(owner.scrolledY, 1);
    grid.key(Key::Right, {false, true, false});
    EXPECT_EQ(owner.scrolledX, 1);
    grid.key(Key::Home, {false, true, false});
    EXPECT_EQ(owner.scrolledX, 2);
    EXPECT_EQ(owner.scrolledY, 2);
    grid.key(Key::Home, {false, true, false});  // nothing moved: no repaint of the strips
    EXPECT_EQ(owner.scrolledX, 2);
    EXPECT_EQ(owner.scrolledY, 2);
}

TEST_F(OverviewGridKeyTest, EnterTabAndTheOtherKeysGoToTheWindow) {
    EXPECT_TRUE(grid.key(Key::Enter, {}));
    EXPECT_TRUE(grid.key(Key::Tab, {}));
    EXPECT_TRUE(grid.key(Key::Tab, {true, false, false}));
    // Keys the grid has no use for go to the owner's help, whose answer comes back as the result:
    // true for F1, false for F5. Enter and Tab are taken before that and do not appear in the help
    // list.
    EXPECT_TRUE(grid.key(Key::F1, {}));
    EXPECT_FALSE(grid.key(Key::F5, {}));
    EXPECT_EQ(owner.edits, 1);
    EXPECT_EQ(owner.steps, (std::vector<int>{1, -1}));
    EXPECT_EQ(owner.helpKeys, (std::vector<Key>{Key::F1, Key::F5}));
}

TEST_F(OverviewGridKeyTest, AClickPutsTheCaretOnTheCellUnderItAndOutsideTheCellsNot) {
    grid.mouse(at(21, 37));
    EXPECT_EQ(grid.caretX(), 16);
    EXPECT_EQ(grid.caretY(), 32);
    grid.mouse(at(10 * kColumn + 1, 5));  // on the pane's edge, outside its client area
    EXPECT_EQ(grid.caretX(), 16);
    platform::MouseEvent right = at(3, 3);
    right.button = platform::MouseButton::Right;
    grid.mouse(right);
    EXPECT_EQ(grid.caretX(), 16);
}

TEST_F(OverviewGridKeyTest, ASmallerPaneKeepsTheCaretOnItsPageAndTheScrollInRange) {
    // Starts from the far corner, caret 80/48, so that the smaller page must pull the caret in:
    // 40/32 is the far corner of five columns and two rows.
    grid.key(Key::End, {false, true, false});
    const support::RecordingCanvas font;
    grid.resized(font, 5 * kColumn + 1, 2 * kRow + 1);
    EXPECT_EQ(grid.caretX(), 40);
    EXPECT_EQ(grid.caretY(), 32);
    EXPECT_EQ(grid.position(ScrollAxis::Horizontal), 110);  // still within 0..115
    // With 200 columns for a day of 120 and 20 rows for eight areas the largest position is 0,
    // which pulls both back from the end.
    grid.resized(font, 200 * kColumn + 1, 20 * kRow + 1);
    EXPECT_EQ(grid.position(ScrollAxis::Horizontal), 0);  // the whole day fits
    EXPECT_EQ(grid.position(ScrollAxis::Vertical), 0);
}

TEST_F(OverviewGridKeyTest, TheCaretIsABarAcrossTheMiddleOfItsCellWhileFocused) {
    grid.mouse(at(17, 17));
    support::RecordingCanvas canvas({0, 0, 10 * kColumn + 1, 3 * kRow + 1});
    grid.paint(canvas);
    EXPECT_TRUE(canvas.inversions().empty());
    grid.focusChanged(true);
    canvas.clear();
    grid.paint(canvas);
    ASSERT_EQ(canvas.inversions().size(), 1U);
    // The cell spans 16 to 24 across and 16 to 32 down; the bar is two pixels high and starts at
    // the middle, 16 + 16 / 2 = 24.
    EXPECT_EQ(canvas.inversions()[0], (platform::Rect{16, 24, 24, 26}));
    EXPECT_EQ(owner.focus, (std::vector<bool>{true}));
}

}  // namespace
