/*
 * Checks the calendar grid control by painting it on a canvas that records texts, lines,
 * rectangles and frames, and by sending it clicks and keys. The constants and small helpers turn a
 * column and a row into pixels, so the expectations share one layout arithmetic. A test puts a
 * date into the calendar, paints or sends input, then reads the recording, the calendar's current
 * date or the days the grid reported. Clicks come after a paint, because painting sets the cell
 * width from the canvas. The calendar is shared state: the grid reads the current date from it and
 * writes moves back to it.
 */
#include "ui/calendar/calendar_grid.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/recording_canvas.h"

namespace {

using platform::Key;
using platform::Modifiers;
using support::RecordingCanvas;
using ui::CalendarGrid;

// The control as the layout sizes it before the first paint is seven cells of
// 7/4 text heights (28 pixels with the recording canvas), which the grid shares
// out; a cell is 17 high, and the header row starts 11 below the
// control's top (border at 8, then 3).
constexpr int kCellWidth = 28;
// One text height (28 * 4 / 7 = 16) plus a pixel for the grid line, which is why the inverted box
// of a day is 16 high.
constexpr int kCellHeight = 17;
// Row 0 is the weekday header and rows 1 to 6 hold the days, so row 1 starts at 11 + 17 = 28 and
// row 6 at 11 + 102 = 113.
constexpr int kFirstRowTop = 11;

// Columns count from 1 for Monday, and a text starts 4 pixels into its cell: column 4 gives 4 + 3
// * 28 = 88.
int textX(int column) {
    return 4 + (column - 1) * kCellWidth;
}
// Rows count from 0, unlike columns, because the header is row 0: it gives 12, and row 5 gives 11
// + 85 + 1 = 97.
int textY(int row) {
    return kFirstRowTop + row * kCellHeight + 1;
}
// The middle of a cell, for clicks.
int clickX(int column) {
    return (column - 1) * kCellWidth + kCellWidth / 2;
}
// The half is rounded down (17 / 2 = 8), so row 5 gives 11 + 85 + 8 = 104.
int clickY(int row) {
    return kFirstRowTop + row * kCellHeight + kCellHeight / 2;
}
// Sets nothing but the position, in the control's own pixels, the same coordinates that the canvas
// records.
platform::MouseEvent at(int x, int y) {
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

// Holds one grid on one test calendar. The members are initialised in the order they are declared,
// and that order matters: the calendar is built from the clock and the grid from the calendar.
class GridTest : public ::testing::Test {
protected:
    GridTest() {
        // The handler captures this and appends to a member, so a test can see both how often a
        // date was reported and which one.
        grid.setDateHandler([this](calendar::DayNumber day) { reported.push_back(day); });
    }

    // Paints on a new canvas of exactly the size the grid asks for, so the recording holds this
    // one paint and the cells come out 28 wide. Tests that need another size build their own
    // canvas.
    RecordingCanvas paint() {
        RecordingCanvas canvas(grid.preferredSize(RecordingCanvas::kTextHeight));
        grid.paint(canvas);
        return canvas;
    }

    support::FakeServices clock;
    std::unique_ptr<calendar::Calendar> cal = fixture::makeTestCalendar(clock);
    CalendarGrid grid{*cal};
    std::vector<calendar::DayNumber> reported;
};

TEST_F(GridTest, PaintsTitleHeaderAndDaysWithTheCurrentDayInverted) {
    // 1 January 2026 is a Thursday, so three cells stay empty before it. The 31st is cell 3 + 30 =
    // 33 counted from 0, which is row 33 / 7 + 1 = 5 and column 33 % 7 + 1 = 6.
    fixture::setDate(*cal, 31, 1, 2026);
    const RecordingCanvas canvas = paint();

    const auto title = canvas.findText(" Januar 2026 ");
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->y, 0);
    // The title is 13 characters long with its blanks, so at 8 pixels each it starts at (197 -
    // 104) / 2 = 46, rounded down.
    EXPECT_EQ(title->x, (canvas.bounds().width() - RecordingCanvas::kCharWidth * 13) / 2);

    EXPECT_EQ(canvas.textsInRow(kFirstRowTop + 1),
              (std::vector<std::string>{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
    EXPECT_EQ(canvas.textsAt(textX(4), textY(1)), std::vector<std::string>{" 1"});
    // An empty cell is still painted, with two blanks, the same length as a day number.
    EXPECT_EQ(canvas.textsAt(textX(1), textY(1)), std::vector<std::string>{"  "});

    const auto inverted = canvas.invertedTexts();
    ASSERT_EQ(inverted.size(), 1u);
    EXPECT_EQ(inverted[0].utf8(), "31");
    EXPECT_EQ(inverted[0].x, textX(6));
    EXPECT_EQ(inverted[0].y, textY(5));
    EXPECT_TRUE(inverted[0].box.contains(clickX(6), clickY(5)));
}

TEST_F(GridTest, DrawsSixWeekdayLinesAndOneLinePerRow) {
    // 1 March 2026 is a Sunday, so six cells stay empty before it and the 30th is cell 35 counted
    // from 0: the first column of row 6. The month needs all six rows.
    fixture::setDate(*cal, 15, 3, 2026);
    const RecordingCanvas canvas = paint();
    int vertical = 0;
    int horizontal = 0;
    for (const auto& line : canvas.lines()) {
        // A line with equal x at both ends is vertical. Seven columns need six lines between them,
        // and the header with six rows of days needs six as well; the outer edges belong to the
        // border, which is recorded as a rectangle.
        if (line.x1 == line.x2) {
            ++vertical;
            EXPECT_EQ(line.x1 % kCellWidth, 0);
        } else {
            ++horizontal;
            EXPECT_EQ((line.y1 - kFirstRowTop) % kCellHeight, 0);
        }
    }
    EXPECT_EQ(vertical, 6);
    EXPECT_EQ(horizontal, 6);
    EXPECT_EQ(canvas.textsAt(textX(1), textY(6)), std::vector<std::string>{"30"});
}

TEST_F(GridTest, CellsShareTheWidthAndTheGridStaysItsOwnHeight) {
    fixture::setDate(*cal, 1, 1, 2026);
    // Never narrower than "MM", even in a control too small for seven of them.
    RecordingCanvas narrow({0, 0, 100, 139});
    grid.paint(narrow);
    // A seventh of 100 is 14, less than the two characters of 8 pixels that a cell must hold, so
    // the width stops at 16.
    EXPECT_EQ(grid.cellWidth(), 16);
    // Stretched by a layout: wider cells, but no lines below the last row.
    RecordingCanvas tall({0, 0, 700, 600});
    grid.paint(tall);
    EXPECT_EQ(grid.cellWidth(), 100);
    // Seven rows counting the header: 11 + 119 + 2 = 132. This is the exclusive bottom edge of the
    // border, however tall the canvas is.
    const int gridBottom = kFirstRowTop + 7 * kCellHeight + 2;
    for (const auto& line : tall.lines()) {
        EXPECT_LE(std::max(line.y1, line.y2), gridBottom);
    }
    // What the control asks for does not grow with the stretch.
    EXPECT_EQ(grid.preferredSize(RecordingCanvas::kTextHeight).width(), 7 * kCellWidth + 1);
    ASSERT_EQ(tall.rects().size(), 1u);
    EXPECT_EQ(tall.rects()[0].rect.bottom, gridBottom);
    EXPECT_EQ(tall.rects()[0].rect.right, 700);
}

TEST_F(GridTest, TheSizeItAsksForIsExactlyTheGridItDraws) {
    // A control taller or wider than its border shows a blank strip beside it.
    const struct {
        const char* name;
        calendar::CalendarDate date;
        bool focused;
    } cases[] = {
        {"a month of five rows", {1, 2, 2026}, false},
        {"a month that uses all six rows", {31, 3, 2026}, false},
        {"with the focus border", {31, 3, 2026}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::setDate(*cal, c.date.day, c.date.month, c.date.year);
        grid.focusChanged(c.focused);
        const RecordingCanvas canvas = paint();
        // The assertion must stop the test here, since the next line reads the first rectangle.
        // With focus there are several, and the first is the outermost.
        ASSERT_FALSE(canvas.rects().empty());
        const platform::Rect border = canvas.rects()[0].rect;
        EXPECT_EQ(border.bottom, canvas.bounds().bottom);
        EXPECT_EQ(border.right, canvas.bounds().right);
        EXPECT_EQ(border.left, 0);
    }
}

TEST_F(GridTest, NoLineLeavesTheBorder) {
    // Both ends of a line are drawn, so a line may reach the border's last
    // pixel but not its exclusive right or bottom edge.
    fixture::setDate(*cal, 15, 3, 2026);
    // The preferred size gives cells of 28 and the wide canvas cells of 100, so the rule is
    // checked with both an unstretched and a stretched grid.
    const platform::Rect sizes[] = {grid.preferredSize(RecordingCanvas::kTextHeight),
                                    {0, 0, 700, 600}};
    for (const platform::Rect& size : sizes) {
        SCOPED_TRACE(size.right);
        RecordingCanvas canvas(size);
        grid.paint(canvas);
        ASSERT_FALSE(canvas.rects().empty());
        const platform::Rect border = canvas.rects()[0].rect;
        ASSERT_FALSE(canvas.lines().empty());
        for (const auto& line : canvas.lines()) {
            EXPECT_TRUE(border.contains(line.x1, line.y1)) << line.x1 << "," << line.y1;
            EXPECT_TRUE(border.contains(line.x2, line.y2)) << line.x2 << "," << line.y2;
        }
    }
}

TEST_F(GridTest, FocusDrawsTheBorderThreePixelsWide) {
    fixture::setDate(*cal, 1, 1, 2026);
    EXPECT_EQ(paint().rects().size(), 1u);
    grid.focusChanged(true);
    const RecordingCanvas focused = paint();
    // The thick border is three rectangles nested one pixel apart, so the first has its top at 8
    // and the last at 10. Losing the focus must bring back the single one.
    ASSERT_EQ(focused.rects().size(), 3u);
    EXPECT_EQ(focused.rects()[0].rect.top, 8);
    EXPECT_EQ(focused.rects()[2].rect.top, 10);
    grid.focusChanged(false);
    EXPECT_EQ(paint().rects().size(), 1u);
}

TEST_F(GridTest, AClickOnADaySelectsItAndReportsTheDate) {
    fixture::setDate(*cal, 1, 1, 2026);
    // The recording is not needed, but the paint is: it sets the cell width that the click
    // positions assume.
    paint();
    grid.mouse(at(clickX(6), clickY(5)));
    EXPECT_EQ(fixture::currentDate(*cal), (calendar::CalendarDate{31, 1, 2026}));
    // Comparing the whole list also proves that the click was reported once and that setting the
    // date beforehand was not reported.
    EXPECT_EQ(reported, std::vector<calendar::DayNumber>{calendar::dayNumberOf(31, 1, 2026)});
}

TEST_F(GridTest, ClicksOnEmptyCellsOrTheHeaderChangeNothing) {
    fixture::setDate(*cal, 14, 1, 2026);
    paint();
    // The date is compared as a day number after each click, so a click that wrongly moved it
    // fails under its own case name.
    const calendar::DayNumber before = cal->currentDate();
    struct Click {
        const char* name;
        int x;
        int y;
    };
    // In January 2026 the first three cells of row 1 are empty, and so is the last cell of row 5,
    // right after the 31st. The last case clicks at x = 200, beyond the 197 pixels the grid asks
    // for.
    const Click clicks[] = {
        {"empty cell before day 1", clickX(1), clickY(1)},
        {"empty cell after the last day", clickX(7), clickY(5)},
        {"empty sixth row", clickX(3), clickY(6)},
        {"the header row", clickX(3), kFirstRowTop + 2},
        {"the title", clickX(4), 1},
        {"right of the weekday columns", 7 * kCellWidth + 4, clickY(2)},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        grid.mouse(at(c.x, c.y));
        EXPECT_EQ(cal->currentDate(), before);
    }
    EXPECT_TRUE(reported.empty());
}

// One key press: the date before, the key with or without Ctrl, and the date expected afterwards.
// Equal dates mean that the key must have no effect.
struct KeyCase {
    const char* name;
    calendar::CalendarDate from;
    Key key;
    bool control;
    calendar::CalendarDate to;
};

// Steps treat a missing day differently. A month step stops at the month's last day, so 31 March
// goes back to 28 February, while a year step from 29 February 2024 runs over into 1 March 2023. A
// step past the range is dropped, not shortened: 2350 plus a century stays at 2350 and does not
// become 2399.
const KeyCase kKeyCases[] = {
    {"Left a day back", {1, 3, 2026}, Key::Left, false, {28, 2, 2026}},
    {"Right a day on", {31, 12, 2025}, Key::Right, false, {1, 1, 2026}},
    {"Up a week back", {3, 3, 2026}, Key::Up, false, {24, 2, 2026}},
    {"Down a week on", {28, 12, 2026}, Key::Down, false, {4, 1, 2027}},
    {"Ctrl+Left from 31 March to 28 February", {31, 3, 2026}, Key::Left, true, {28, 2, 2026}},
    {"Ctrl+Left from 31 March to 29 February", {31, 3, 2024}, Key::Left, true, {29, 2, 2024}},
    {"Ctrl+Right a month on", {31, 1, 2026}, Key::Right, true, {28, 2, 2026}},
    {"Ctrl+Up a year back", {29, 2, 2024}, Key::Up, true, {1, 3, 2023}},
    {"Ctrl+Down a year on", {5, 5, 2026}, Key::Down, true, {5, 5, 2027}},
    {"Page Up ten years back", {5, 5, 2026}, Key::PageUp, false, {5, 5, 2016}},
    {"Page Down ten years on", {5, 5, 2026}, Key::PageDown, false, {5, 5, 2036}},
    {"Ctrl+Page Up a century back", {5, 5, 2026}, Key::PageUp, true, {5, 5, 1926}},
    {"Ctrl+Page Down a century on", {5, 5, 2026}, Key::PageDown, true, {5, 5, 2126}},
    {"Home to the first day", {5, 5, 2026}, Key::Home, false, {1, 1, 1582}},
    {"End to the last day", {5, 5, 2026}, Key::End, true, {31, 12, 2399}},
    {"Down at the last day stays", {31, 12, 2399}, Key::Down, false, {31, 12, 2399}},
    {"Right at the last day stays", {31, 12, 2399}, Key::Right, false, {31, 12, 2399}},
    {"Left at the first day stays", {1, 1, 1582}, Key::Left, false, {1, 1, 1582}},
    {"Ctrl+Page Down near the end stays", {5, 5, 2350}, Key::PageDown, true, {5, 5, 2350}},
};

TEST_F(GridTest, NavigationKeys) {
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        fixture::setDate(*cal, c.from.day, c.from.month, c.from.year);
        // The cases share one grid, so the report of the case before must go, or the count below
        // would be too high.
        reported.clear();
        Modifiers modifiers;
        modifiers.control = c.control;
        // The key counts as handled even where the date cannot move; otherwise the owner would get
        // an arrow key at the end of the range.
        EXPECT_TRUE(grid.key(c.key, modifiers));
        EXPECT_EQ(fixture::currentDate(*cal), c.to);
        // Only a real change is reported (and then posted by the owner).
        EXPECT_EQ(reported.size(), c.from == c.to ? 0u : 1u);
    }
}

TEST_F(GridTest, OtherKeysAreLeftToTheOwner) {
    fixture::setDate(*cal, 5, 5, 2026);
    // A false result tells the owner that the key is still to be dealt with, and the date must be
    // untouched.
    for (const Key key : {Key::F1, Key::Tab, Key::Escape, Key::Enter, Key::Other}) {
        EXPECT_FALSE(grid.key(key, {}));
    }
    EXPECT_EQ(fixture::currentDate(*cal), (calendar::CalendarDate{5, 5, 2026}));
}

TEST_F(GridTest, RebuildsTheHolidayListOnlyForANewMonthOrAfterForget) {
    // The number in a fixed-date rule is the day of the year, so 1 and 6 are 1 and 6 January. The
    // second rule is switched off, yet it is expected in the list.
    fixture::setHolidays(*cal,
                         {fixture::rule("Neujahr", calendar::kFixedDate, 1),
                          fixture::rule("Heilige drei Könige", calendar::kFixedDate, 6, false)});
    std::vector<std::vector<std::string>> lists;
    grid.setHolidayListHandler([&](const std::vector<std::string>& l) { lists.push_back(l); });
    fixture::setDate(*cal, 1, 1, 2026);
    paint();
    // Moves to 2 January. The month is still the same, so the second paint must not call the
    // handler again.
    grid.key(Key::Right, {});
    paint();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{" 1. 1.: Neujahr",
                                                  platform::ansi(" 6. 1.: Heilige drei Könige")}));
    // The second flag is Ctrl, so this is a month step to 2 February. No rule falls there, but the
    // handler is still called, with an empty list that clears the old entries.
    grid.key(Key::Right, {Modifiers{false, true, false}});
    paint();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[1].empty());
    // Drops what the grid remembers of the month, so the next paint builds the list again although
    // February is still shown.
    grid.forget();
    paint();
    EXPECT_EQ(lists.size(), 3u);
}

// Today's date (from the clock) is 14.1.2026, a Wednesday: column 3 of row 3.
// 1.1.2026 is a Thursday, so Saturdays and Sundays stand in columns 6 and 7.
TEST_F(GridTest, MarksTodayInItsCellAndOnlyInItsMonth) {
    clock.setNow({2026, 1, 14, 9, 0, 0});
    struct Case {
        const char* name;
        int day, month, year;  // the current date painted
        bool marked;
    };
    const std::vector<Case> cases = {
        {"today's month", 20, 1, 2026, true},
        {"today is the current day", 14, 1, 2026, true},
        {"the next month", 14, 2, 2026, false},
        {"the same month a year on", 14, 1, 2027, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::setDate(*cal, c.day, c.month, c.year);
        const RecordingCanvas canvas = paint();
        if (!c.marked) {
            EXPECT_TRUE(canvas.frames().empty());
            continue;
        }
        ASSERT_FALSE(canvas.frames().empty());
        for (const auto& frame : canvas.frames()) {
            EXPECT_EQ(frame.colour, platform::Colour::Today);
            // Within today's cell, its grid lines included, and in no other.
            EXPECT_TRUE(frame.rect.contains(clickX(3), clickY(3)));
            // The cell spans x from 56 to 85 and y from 62 to 80. The extra 1 is there because
            // right and bottom are exclusive and the closing grid line belongs to the cell.
            EXPECT_GE(frame.rect.left, 2 * kCellWidth);
            EXPECT_LE(frame.rect.right, 3 * kCellWidth + 1);
            EXPECT_GE(frame.rect.top, kFirstRowTop + 3 * kCellHeight);
            EXPECT_LE(frame.rect.bottom, kFirstRowTop + 4 * kCellHeight + 1);
        }
        // The current day stays inverted, in the same box, whether or not it is today.
        const auto inverted = canvas.invertedTexts();
        ASSERT_EQ(inverted.size(), 1u);
        EXPECT_EQ(inverted[0].utf8(), std::to_string(c.day));
        // The 14th is at column 3 of row 3; the 20th is cell 3 + 19 = 22 counted from 0, so column
        // 2 of row 4.
        EXPECT_TRUE(
            inverted[0].box.contains(clickX(c.day == 14 ? 3 : 2), clickY(c.day == 14 ? 3 : 4)));
        // The box leaves out the grid line on one side each way, 27 by 16 in a cell of 28 by 17,
        // so that inverting the day does not cover the lines.
        EXPECT_EQ(inverted[0].box.width(), kCellWidth - 1);
        EXPECT_EQ(inverted[0].box.height(), kCellHeight - 1);
    }
}

TEST_F(GridTest, FreeDaysAreDrawnInTheSecondColour) {
    clock.setNow({2026, 1, 14, 9, 0, 0});
    fixture::setHolidays(*cal,
                         {fixture::rule("Neujahr", calendar::kFixedDate, 1),
                          fixture::rule("Heilige drei Könige", calendar::kFixedDate, 6, false)});
    fixture::setDate(*cal, 3, 1, 2026);  // a Saturday, and the current day
    const RecordingCanvas canvas = paint();
    struct Cell {
        const char* text;
        int column, row;
        platform::Colour colour;
    };
    const std::vector<Cell> cells = {
        {" 1", 4, 1, platform::Colour::FreeDay},     // an active holiday on a Thursday
        {" 2", 5, 1, platform::Colour::WindowText},  // a working Friday
        {" 4", 7, 1, platform::Colour::FreeDay},     // Sunday
        {" 6", 2, 2, platform::Colour::WindowText},  // an inactive holiday is a working day
        {"10", 6, 2, platform::Colour::FreeDay},     // Saturday
        {"14", 3, 3, platform::Colour::WindowText},  // today is marked by its frame only
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.text);
        const auto drawn = canvas.findText(cell.text);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(drawn->x, textX(cell.column));
        EXPECT_EQ(drawn->y, textY(cell.row));
        // None of these is the current day, the 3rd, so their colours can be compared without the
        // inversion.
        EXPECT_FALSE(drawn->inverted);
        EXPECT_EQ(drawn->colour, cell.colour);
    }
    // The current day, though free, stays inverted as before.
    const auto current = canvas.findText(" 3");
    ASSERT_TRUE(current.has_value());
    EXPECT_TRUE(current->inverted);

    // A weekend day whose flag is off is a working day.
    cal->header().weekendDay1Active = false;
    // The month does not change, so the grid is told to forget it before the new flag is painted.
    // Saturday the 10th then becomes a working day, while Sunday the 4th stays free.
    grid.forget();
    const RecordingCanvas later = paint();
    ASSERT_TRUE(later.findText("10").has_value());
    EXPECT_EQ(later.findText("10")->colour, platform::Colour::WindowText);
    EXPECT_EQ(later.findText(" 4")->colour, platform::Colour::FreeDay);
}

}  // namespace
