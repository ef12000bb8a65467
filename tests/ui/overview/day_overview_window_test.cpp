// The day overview window on a real book: the working range, what it paints,
// how it follows stored changes, editing at the caret, stepping the day and the
// command group.

#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/calendar_fixture.h"
#include "overview_fixture.h"
#include "platform/charset.h"
#include "resources/menu_table.h"
#include "support/master_items.h"
#include "ui/calendar/window_notice_poster.h"
#include "util/time_text.h"

namespace {

using fixture::Appointment;
using fixture::kColumn;
using fixture::kLabelWidth;
using fixture::kMonday;
using fixture::kRow;
using platform::Key;
using platform::LineStyle;
using platform::ScrollAxis;
using support::RecordingCanvas;

// The tests' Monday is 2 March 1992, which makes these the 7th and 8th of that month. The bench's
// default hours treat the Saturday as a short working day and the Sunday as free.
constexpr std::int32_t kSaturday = kMonday + 5;
constexpr std::int32_t kSunday = kMonday + 6;

// The bench is a class of its own rather than part of the fixture, so that a test without a
// fixture can build a fresh one for each of its cases.
class OverviewTest : public ::testing::Test, protected fixture::OverviewBench {};

// Times are minutes since midnight. The first pair goes into overviewRange, the second is what the
// window should show.
struct RangeCase {
    const char* name;
    int start;
    int end;
    int shownStart;
    int shownEnd;
};
// The last column of a day starts at 1435, 23:55. Values are rounded down to the grid, 483 to 480
// and 1082 to 1080, and kept between 0 and 1435. Whether start and end are equal is judged on the
// values as given: 600 and 600 mean the whole day, while 1440 and 1435 differ and end up as the
// single column 1435.
const RangeCase kRangeCases[] = {
    {"a working day as set", 480, 1080, 480, 1080},
    {"equal start and end show the whole day", 600, 600, 0, 1435},
    {"an end of 24:00 is the last slot", 480, 1440, 480, 1435},
    {"values off the 5-minute grid are put on it", 483, 1082, 480, 1080},
    {"values outside the day are put into it", -1, 2000, 0, 1435},
    {"a start of 24:00 cannot begin a column", 1440, 1435, 1435, 1435},
};

TEST(OverviewRange, IsTheWorkingRangeOnTheGridWithinTheDay) {
    for (const auto& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::overviewRange(c.start, c.end), std::make_pair(c.shownStart, c.shownEnd));
    }
}

TEST_F(OverviewTest, TheWindowIsTheDateWithTheHelpContextAndIconOfTheOverview) {
    auto& window = open(kMonday);
    EXPECT_EQ(windows.title(window), " 2. 3. 1992");
    EXPECT_EQ(window.form().name, "KDUeberWin");
    EXPECT_EQ(window.form().helpContext, 50);
    EXPECT_EQ(window.iconName(), "0UEBERICO");
}

TEST_F(OverviewTest, ANewWindowAsksForTheWidthOfItsDayBeforeItIsLaidOut) {
    // The window system sizes the window before init: the range must be known.
    auto weekday = ui::makeDayOverviewWindow(context, kMonday);
    auto sunday = ui::makeDayOverviewWindow(context, kMonday + 6);
    const RecordingCanvas font;
    // From 480 to 1080 there are 600 / 5 + 1 = 121 columns, since the end has a column of its own.
    EXPECT_EQ(weekday->grid().preferredSizeIn(font).width(), 121 * kColumn + 1);
    EXPECT_EQ(sunday->grid().preferredSizeIn(font).width(), 145 * kColumn + 1);  // half the day
}

struct DayCase {
    const char* name;
    std::int32_t date;
    int start;
    int end;
};
// The expected range of the Sunday comes from the rule for equal start and end: 0 and 0 stand for
// the whole day, not for an empty one.
const DayCase kDayCases[] = {
    {"a weekday from 8:00 to 18:00", kMonday, 480, 1080},
    {"a working Saturday from 8:00 to 12:00", kSaturday, 480, 720},
    {"a free Sunday with start and end 0 shows 00:00 to 23:55", kSunday, 0, 1435},
};

TEST_F(OverviewTest, EveryColumnHasItsLineAndEveryHourItsLabel) {
    for (const auto& c : kDayCases) {
        SCOPED_TRACE(c.name);
        // A pane 300 columns wide holds even the 288 columns of a whole day, so nothing is
        // scrolled out of view and the lines can be counted completely.
        auto& window = open(c.date, 300);
        EXPECT_EQ(window.dayStart(), c.start);
        EXPECT_EQ(window.dayEnd(), c.end);
        // The range is the number of the last column, one less than the number of columns: 120 for
        // 8:00 to 18:00, where 121 lines are drawn.
        EXPECT_EQ(window.grid().range(ScrollAxis::Horizontal), (c.end - c.start) / 5);

        const RecordingCanvas grid = paint(window, ui::kIdOverviewGrid);
        const int columns = (c.end - c.start) / 5 + 1;  // the end's own column too
        ASSERT_EQ(static_cast<int>(grid.lines().size()), columns);
        for (int j = 0; j < columns; ++j) {
            const auto& line = grid.lines()[static_cast<std::size_t>(j)];
            const int minute = c.start + 5 * j;
            // The full hour has to be tested first, because it is a multiple of 15 as well. 9:00
            // is solid, 9:15 dashed and 9:05 dotted.
            const LineStyle style = minute % 60 == 0   ? LineStyle::Solid
                                    : minute % 15 == 0 ? LineStyle::Dashed
                                                       : LineStyle::Dotted;
            EXPECT_EQ(line.style, style) << util::formatTime(minute);
            EXPECT_EQ(line.x1, j * kColumn);
            EXPECT_EQ(line.y1, 0);
            EXPECT_EQ(line.y2, 2 * kRow);  // down to the last of the two areas
        }

        const RecordingCanvas header = paint(window, ui::kIdOverviewHeader);
        EXPECT_EQ(header.textsAt(0, 0), (std::vector<std::string>{"Zeit:"}));
        std::vector<std::string> labels;
        for (const auto& text : header.texts()) {
            // "Zeit:" stands at x = 0 and is no hour. Leaving it out here also keeps it away from
            // stoi, which would throw on it.
            if (text.x > 0) {
                labels.push_back(text.utf8());
                const int hour = std::stoi(text.utf8().substr(0, 2));
                // Centred on the hour's line: 5 characters of 8 pixels.
                EXPECT_EQ(text.x, kLabelWidth + (hour * 60 - c.start) / 5 * kColumn - 20);
            }
        }
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front(), util::formatTime(c.start));
        // The last label is the last full hour in the range: 1435 / 60 * 60 gives 1380, 23:00,
        // while 1080 stays 18:00.
        EXPECT_EQ(labels.back(), util::formatTime(c.end / 60 * 60));
        // Both ends count: 18 - 8 + 1 = 11 labels on the weekday and 23 - 0 + 1 = 24 on the
        // Sunday.
        EXPECT_EQ(static_cast<int>(labels.size()), c.end / 60 - c.start / 60 + 1);
    }
}

TEST_F(OverviewTest, SymbolsStandInTheirCellsAndNamesBesideTheirRows) {
    book.add(kMonday, 540, 15, 2, "Besprechung");
    book.add(kMonday, 480, 5, 1, "Anruf");
    // A start of -1 marks an appointment without a time. It belongs to the day but has no cell to
    // stand in.
    book.add(kMonday, -1, 5, 1, "ohne Zeit");
    book.add(kMonday + 1, 480, 60, 1, "am Dienstag");
    auto& window = open(kMonday);

    const RecordingCanvas grid = paint(window, ui::kIdOverviewGrid);
    // Areas 1 and 2 carry the symbols A and B. Symbols are drawn one pixel to the right of their
    // column's line, hence the + 1. 8:00 is the first column shown, so the call of 5 minutes fills
    // cell 0 and nothing else.
    EXPECT_EQ(grid.textsAt(1, 0), (std::vector<std::string>{"A"}));
    for (int k = 12; k < 15; ++k) {  // 09:00, 09:05, 09:10 in the second row
        EXPECT_EQ(grid.textsAt(k * kColumn + 1, kRow), (std::vector<std::string>{"B"}));
    }
    EXPECT_EQ(grid.texts().size(), 4U);  // nothing of the untimed one or of Tuesday

    const RecordingCanvas names = paint(window, ui::kIdOverviewNames);
    EXPECT_EQ(names.textsInRow(0), (std::vector<std::string>{"Bereich 1"}));
    EXPECT_EQ(names.textsInRow(kRow), (std::vector<std::string>{"Bereich 2"}));
}

// 23:30 is cell 1410 / 5 = 282. Sixty minutes would need twelve cells, but the day ends with cell
// 287, so six are drawn and the rest is dropped instead of running on.
TEST_F(OverviewTest, AnHourFrom2330IsDrawnInTheLastSixCellsOfTheDayOnly) {
    book.add(kSunday, 1410, 60, 2, "Nachtschicht");
    auto& window = open(kSunday, 300);  // the whole day, 00:00 to 23:55, in view
    const RecordingCanvas grid = paint(window, ui::kIdOverviewGrid);
    std::vector<int> columns;
    for (const auto& text : grid.texts()) {
        EXPECT_EQ(text.utf8(), "B");
        EXPECT_EQ(text.y, kRow);
        // Turns the drawing position back into a column by undoing the one-pixel offset of the
        // symbols.
        columns.push_back((text.x - 1) / kColumn);
    }
    EXPECT_EQ(columns, (std::vector<int>{282, 283, 284, 285, 286, 287}));
    // A row holds 289 bytes, one more than the 288 cells of a day. An appointment that runs past
    // midnight must not mark that extra one.
    EXPECT_EQ(window.grid().rows()[1].bytes[288], 0);
}

TEST_F(OverviewTest, AreaNamesAreCutToFourteenCharacters) {
    book.areas.itemAt(0)->name = platform::ansi("Großraumbüro Nord-West");
    auto& window = open(kMonday);
    const RecordingCanvas names = paint(window, ui::kIdOverviewNames);
    // The ß and the ü count as one character each, because the name is cut in its ANSI form:
    // "Großraumbüro" has 12 characters, and the blank and the N make 14. Cutting the UTF-8 form by
    // bytes would give a shorter name.
    EXPECT_EQ(names.textsInRow(0), (std::vector<std::string>{"Großraumbüro N"}));
}

TEST_F(OverviewTest, TheStripsFollowTheGridsScrolling) {
    // Ten more areas make twelve rows for a pane that shows four, so that there is something to
    // scroll vertically.
    for (int i = 3; i <= 12; ++i) {
        master_data::Area area = support::numberedArea(i);
        area.symbol = 'x';
        book.areas.add(area);
    }
    auto& window = open(kMonday, 20, 4);
    const int headerRepaints = ui(window).repaintCount(ui::kIdOverviewHeader);
    const int nameRepaints = ui(window).repaintCount(ui::kIdOverviewNames);

    // Thirty columns of 5 minutes are 150 minutes, which moves the left edge from 8:00 to 10:30.
    // The header has to follow a horizontal movement; the names beside the rows do not depend on
    // it.
    ui(window).scroll(ui::kIdOverviewGrid, ScrollAxis::Horizontal, 30);  // 10:30 at the left
    EXPECT_EQ(ui(window).repaintCount(ui::kIdOverviewHeader), headerRepaints + 1);
    EXPECT_EQ(ui(window).repaintCount(ui::kIdOverviewNames), nameRepaints);
    const RecordingCanvas header = paint(window, ui::kIdOverviewHeader);
    // The first label is 11:00, six columns in; 12:00 still begins left of the edge.
    ASSERT_EQ(header.texts().size(), 3U);
    EXPECT_EQ(header.texts()[1].utf8(), "11:00");
    EXPECT_EQ(header.texts()[1].x, kLabelWidth + 6 * kColumn - 20);
    // Twenty columns reach from 10:30 to 12:10, and 12:00 is column 18 of them. With "Zeit:" in
    // front that makes the three texts.
    EXPECT_EQ(header.texts()[2].utf8(), "12:00");
    const RecordingCanvas grid = paint(window, ui::kIdOverviewGrid);
    EXPECT_EQ(grid.lines().front().style, LineStyle::Dashed);  // 10:30
    EXPECT_EQ(grid.lines()[6].style, LineStyle::Solid);        // 11:00

    // Now the other way round: two rows down concerns the names, and the first one shown becomes
    // that of area 3.
    ui(window).scroll(ui::kIdOverviewGrid, ScrollAxis::Vertical, 2);
    EXPECT_EQ(ui(window).repaintCount(ui::kIdOverviewNames), nameRepaints + 1);
    const RecordingCanvas names = paint(window, ui::kIdOverviewNames);
    EXPECT_EQ(names.textsInRow(0), (std::vector<std::string>{"Bereich 3"}));
    EXPECT_EQ(names.texts().size(), 4U);  // the four rows that fit
}

TEST_F(OverviewTest, StoredChangesMarkAndUnmarkTheDaysCells) {
    auto& window = open(kMonday);
    const int repaints = ui(window).repaintCount(ui::kIdOverviewGrid);
    Appointment a = store(kMonday, 600, 30, 1, "Sitzung");  // 10:00-10:30
    store(kMonday + 1, 600, 30, 2, "morgen");
    // One repaint for two stored appointments: the one of Tuesday is not this window's day and
    // leaves the grid alone.
    EXPECT_EQ(ui(window).repaintCount(ui::kIdOverviewGrid), repaints + 1);
    // A reference into the window's own rows, so the checks further down see later changes without
    // fetching the row again.
    const auto& row = window.grid().rows()[0].bytes;
    EXPECT_EQ(std::count(row.begin(), row.end(), 'A'), 6);
    const auto& other = window.grid().rows()[1].bytes;
    EXPECT_EQ(std::count(other.begin(), other.end(), 0), 289);

    // Moved to 11:00: the old cells become spaces, the new ones carry the symbol.
    a.start = 660;
    // The appointment returned by store() stands for the record already in the book, so storing it
    // again moves that one instead of adding a second.
    ASSERT_TRUE(appointments::storeAppointment(storeContext, a));
    // Cells are counted from midnight whatever the working range is: 10:00 is 600 / 5 = 120 and
    // 11:00 is 660 / 5 = 132.
    EXPECT_EQ(row[120], ' ');
    EXPECT_EQ(row[132], 'A');

    a.deleteRequested = true;
    ASSERT_TRUE(appointments::storeAppointment(storeContext, a));
    EXPECT_EQ(std::count(row.begin(), row.end(), 'A'), 0);
    // Six cells left behind by the move and six by the deletion. Cleared cells hold a space,
    // unlike cells that were never marked, which hold zero.
    EXPECT_EQ(std::count(row.begin(), row.end(), ' '), 12);
    // Spaces are drawn as spaces: a removed appointment leaves no zeros behind.
    const RecordingCanvas grid = paint(window, ui::kIdOverviewGrid);
    // Rows count from midnight but the drawing starts at 8:00, cell 96, so cell 132 appears in
    // column 36.
    EXPECT_EQ(grid.textsAt((132 - 96) * kColumn + 1, 0), (std::vector<std::string>{" "}));
}

TEST_F(OverviewTest, AnAreaMadeAfterTheWindowHasNoRowAndItsAppointmentsGoNowhere) {
    auto& window = open(kMonday);
    master_data::Area late;
    late.number = 3;
    late.name = "Neu";
    late.symbol = 'N';
    book.areas.add(late);
    // The rows are laid out when the window is made. A stored change for an area without a row has
    // to be dropped, and it must not land in the row of a neighbour.
    store(kMonday, 600, 60, 3, "im neuen Bereich");
    ASSERT_EQ(window.grid().rows().size(), 2U);
    for (const auto& row : window.grid().rows()) {
        EXPECT_EQ(std::count(row.bytes.begin(), row.bytes.end(), 0), 289);
    }
    const RecordingCanvas names = paint(window, ui::kIdOverviewNames);
    EXPECT_EQ(names.texts().size(), 2U);
}

TEST_F(OverviewTest, WorkingHoursOffTheGridStillGiveFiniteLabels) {
    // Set before the window is opened, so it is built with these hours. 483 goes down to 480 and
    // 1082 to 1080, which puts the hours back on columns where they can be labelled.
    book.hours.weekdayStart = 483;
    book.hours.weekdayEnd = 1082;
    auto& window = open(kMonday);
    EXPECT_EQ(window.dayStart(), 480);
    EXPECT_EQ(window.dayEnd(), 1080);
    EXPECT_EQ(paint(window, ui::kIdOverviewHeader).texts().size(), 12U);  // "Zeit:" and 11 hours
}

// What makes an open window's day another kind of day, or gives it other hours,
// and the notice with which the program tells the open windows.
struct FollowCase {
    const char* name;
    std::int32_t date;
    // A plain function pointer, so the cases cannot capture anything. What they work on is handed
    // in, because each case gets its own bench.
    void (*change)(fixture::OverviewBench& bench, ui::CalendarNoticeSink& notices);
    int start;
    int end;
};
const FollowCase kFollowCases[] = {
    {"a holiday put on the day in the holiday list", kMonday,
     [](fixture::OverviewBench& bench, ui::CalendarNoticeSink& notices) {
         // 2 March: the 61st day of a common year.
         fixture::setHolidays(bench.book.calendar,
                              {fixture::rule("Betriebsferien", calendar::kFixedDate, 61)});
         // The new rules are in place and the cached holidays cleared before the notice goes out,
         // so a window that asks the calendar on receiving it gets the new answer.
         bench.book.calendar.clearHolidayCache();
         notices.postCalendarEdited(bench.book.calendar);
     },
     0, 1435},
    {"the Saturday made free in the weekend dialog", kSaturday,
     [](fixture::OverviewBench& bench, ui::CalendarNoticeSink& notices) {
         bench.book.calendar.header().weekendDay1Active = true;
         notices.postDateChanged(bench.book.calendar.currentDate());
     },
     0, 1435},
    {"new working hours", kMonday,
     [](fixture::OverviewBench& bench, ui::CalendarNoticeSink& notices) {
         bench.book.hours.weekdayStart = 420;
         bench.book.hours.weekdayEnd = 1200;
         notices.postWorkingHoursChanged();
     },
     420, 1200},
    {"a date change that leaves the day as it was", kMonday,
     [](fixture::OverviewBench& bench, ui::CalendarNoticeSink& notices) {
         notices.postDateChanged(bench.book.calendar.currentDate() + 1);
     },
     480, 1080},
};

TEST(OverviewFollowsTheCalendarAndTheHours, AnOpenWindowTakesTheDaysNewRangeAtOnce) {
    for (const auto& c : kFollowCases) {
        SCOPED_TRACE(c.name);
        // The cases change the calendar and the working hours, so each starts on a new bench and
        // cannot influence the next.
        fixture::OverviewBench bench;
        ui::WindowNoticePoster notices{bench.book.ui, bench.windows};
        bench.store(c.date, 600, 30, 1, "Sitzung");  // 10:00-10:30
        auto& window = bench.open(c.date, 300);
        // The range and the repaint counts are taken before the change, so the checks below
        // measure what the notice alone has caused.
        const int before = window.dayStart();
        const int gridRepaints = bench.ui(window).repaintCount(ui::kIdOverviewGrid);
        const int headerRepaints = bench.ui(window).repaintCount(ui::kIdOverviewHeader);

        c.change(bench, notices);
        // The notices are posted, not delivered directly. The window takes them up when the posted
        // calls are run.
        bench.book.ui.runPosted();

        EXPECT_EQ(window.dayStart(), c.start);
        EXPECT_EQ(window.dayEnd(), c.end);
        EXPECT_EQ(window.grid().range(ScrollAxis::Horizontal), (c.end - c.start) / 5);
        // The day's appointments are marked again in the new range.
        const auto& row = window.grid().rows()[0].bytes;
        // The marks must survive a new range: 30 minutes are six cells. Twelve would mean the day
        // was marked twice, none that the rows were emptied and not filled again.
        EXPECT_EQ(std::count(row.begin(), row.end(), 'A'), 6);
        const RecordingCanvas header = bench.paint(window, ui::kIdOverviewHeader);
        ASSERT_GE(header.texts().size(), 2U);
        // Text 0 is "Zeit:", so text 1 is the first hour. Adding 59 before dividing rounds a start
        // up to the next full hour and leaves 420 and 480 as they are.
        EXPECT_EQ(header.texts()[1].text, util::formatTime((c.start + 59) / 60 * 60));
        // Redrawn once when the range changed; left alone otherwise.
        const int redrawn = c.start != before ? 1 : 0;
        EXPECT_EQ(bench.ui(window).repaintCount(ui::kIdOverviewGrid), gridRepaints + redrawn);
        EXPECT_EQ(bench.ui(window).repaintCount(ui::kIdOverviewHeader), headerRepaints + redrawn);
    }
}

// Area 1 of department 7 with a normal duration of 30 minutes; appointments of
// area 1 at 10:00-10:30, and at 9:00 for 60 and 9:30 for 15 minutes (the two put
// in past the conflict check, as an old file may hold them), and one of area 2
// at 10:15.
class EditAtCaretTest : public OverviewTest {
protected:
    // Department 7 differs from the department 1 written into the unchecked appointments, and 30
    // minutes is set explicitly, so a new appointment shows where its values come from. The lot is
    // put in before a window is opened, which then reads it from the book.
    EditAtCaretTest() {
        book.areas.itemAt(0)->department = 7;
        book.areas.itemAt(0)->normalDuration = 30;
        store(kMonday, 600, 30, 1, "zehn Uhr");
        store(kMonday, 615, 30, 2, "anderer Bereich");
        addUnchecked(540, 60, "neun Uhr");
        addUnchecked(570, 15, "halb zehn");
    }
    // Writes straight to the book instead of going through storeAppointment. That is what allows
    // 9:30 for 15 minutes to lie inside the hour that starts at 9:00.
    void addUnchecked(int start, int duration, const std::string& text) {
        Appointment a;
        a.date = kMonday;
        a.area = 1;
        a.department = 1;
        a.start = static_cast<std::int16_t>(start);
        a.duration = static_cast<std::int16_t>(duration);
        a.text = text;
        ASSERT_TRUE(book.book->addAppointment(a));
    }
};

struct EditCase {
    const char* name;
    int minute;
    const char* opened;  // the text of the appointment opened; "" for a new one
};
// The closest start at or before the cell decides. At 9:50 that is 9:30, which ended at 9:45, so a
// new appointment is made although the one of 9:00 runs until 10:00. At 9:40 the one of 9:30 still
// runs and is opened. An end does not belong to its appointment: 10:30 is free after 10:00 for 30
// minutes. The one of area 2 at 10:15 plays no part, as 10:20 shows.
const EditCase kEditCases[] = {
    {"an empty cell makes a new appointment there", 675, ""},
    {"the first cell of an appointment opens it", 600, "zehn Uhr"},
    {"a cell inside an appointment opens it", 620, "zehn Uhr"},
    {"the cell after its end makes a new one", 630, ""},
    {"only the closest earlier start is looked at", 590, ""},
    {"the closest earlier start when it still runs", 580, "halb zehn"},
};

// One window serves all cases. That works because the bench cancels the edit unless a test sets an
// answer, so no case leaves an appointment behind for the next.
TEST_F(EditAtCaretTest, EnterOpensTheAppointmentUnderTheCaretOrANewOne) {
    auto& window = open(kMonday);
    for (const auto& c : kEditCases) {
        SCOPED_TRACE(c.name);
        edited.clear();
        clickCell(window, c.minute, 0);
        EXPECT_TRUE(key(window, Key::Enter));
        ASSERT_EQ(edited.size(), 1U);
        const Appointment& a = edited.front();
        EXPECT_EQ(a.text, c.opened);
        if (*c.opened == '\0') {
            // Record number 0 marks an appointment that is not in the book yet. Its start comes
            // from the caret, its duration and department from the area of the row.
            EXPECT_EQ(a.recordNumber, 0);
            EXPECT_EQ(a.start, c.minute);
            EXPECT_EQ(a.duration, 30);
            EXPECT_EQ(a.area, 1);
            EXPECT_EQ(a.department, 7);
            EXPECT_EQ(a.date, kMonday);
            EXPECT_EQ(a.recurrence, appointments::RecurrenceBytes{});
        } else {
            EXPECT_NE(a.recordNumber, 0);
        }
    }
    EXPECT_EQ(book.ui.beepCount(), 0);
}

struct RetryCase {
    const char* name;
    platform::Answer answer;
    bool opened;
};
const RetryCase kRetryCases[] = {
    {"repeating the read opens the appointment", platform::Answer::Yes, true},
    {"giving up abandons the edit without a further message", platform::Answer::No, false},
};

TEST_F(EditAtCaretTest, AFailedReadAsksAndRepeatsOrAbandonsTheEdit) {
    // Opened before the fault is set, so that the fault meets the read started by Enter and not
    // the one that fills the grid.
    auto& window = open(kMonday);
    for (const auto& c : kRetryCases) {
        SCOPED_TRACE(c.name);
        edited.clear();
        clickCell(window, 620, 0);
        // The fault strikes once. When the user answers Yes, the repeated read succeeds and the
        // appointment opens.
        book.files.failCall(platform::FileCall::Read, 1, platform::kErrRead);
        book.ui.expectMessage(
            support::MessageMatch::containing("PLAN.TER", "Fehler beim Lesen - Wiederholen?"),
            c.answer);
        key(window, Key::Enter);
        book.ui.verify();
        EXPECT_TRUE(book.files.faultHit());
        // Cleared so that the next case starts with a working file.
        book.files.clearFaults();
        EXPECT_EQ(edited.size(), c.opened ? 1U : 0U);
        if (c.opened) {
            EXPECT_EQ(edited[0].text, "zehn Uhr");
        }
    }
}

TEST_F(EditAtCaretTest, ConfirmingStoresItAndTheGridShowsIt) {
    auto& window = open(kMonday);
    answer = [](Appointment& a) {
        a.text = "neu";
        return true;
    };
    // 12:00 is cell 720 / 5 = 144, and the area's 30 minutes reach to cell 149. Cell 150 must stay
    // empty.
    clickCell(window, 720, 0);  // 12:00 in area 1
    key(window, Key::Enter);
    const auto& row = window.grid().rows()[0].bytes;
    for (int k = 144; k < 150; ++k) {
        EXPECT_EQ(row[static_cast<std::size_t>(k)], 'A');
    }
    EXPECT_EQ(row[150], 0);
    // Stored for real: the same cell now opens it.
    answer = [](Appointment&) { return false; };
    edited.clear();
    // One cell after the start, so the appointment has to be found by its length as well and not
    // just by its first cell.
    clickCell(window, 725, 0);
    key(window, Key::Enter);
    ASSERT_EQ(edited.size(), 1U);
    EXPECT_EQ(edited[0].text, "neu");
}

TEST_F(EditAtCaretTest, CancellingChangesNothing) {
    auto& window = open(kMonday);
    clickCell(window, 720, 0);
    // No answer is set, so the edit is cancelled. It was opened, as the next check shows, but must
    // neither be stored nor leave a mark.
    key(window, Key::Enter);
    ASSERT_EQ(edited.size(), 1U);
    EXPECT_EQ(window.grid().rows()[0].bytes[144], 0);
}

TEST_F(EditAtCaretTest, ADoubleClickAndCommand106EditAtTheCaretToo) {
    auto& window = open(kMonday);
    clickCell(window, 620, 0);
    // The click has set the caret. The double click and the menu command both edit there, so the
    // same appointment is opened twice.
    ui(window).doubleClick(ui::kIdOverviewGrid);
    EXPECT_TRUE(window.menuCommand(resources::kCmdEditAppointment));
    ASSERT_EQ(edited.size(), 2U);
    EXPECT_EQ(edited[0].text, "zehn Uhr");
    EXPECT_EQ(edited[1].text, "zehn Uhr");
}

TEST_F(EditAtCaretTest, OutsideTheWorkingRangeOrBelowTheLastAreaEnterOnlyBeeps) {
    // The pane has room for 100 columns and 5 rows, while the Saturday fills 49 columns and 2
    // rows. The caret can therefore be put on places that belong to no time or no area.
    auto& window = open(kSaturday, 100, 5);  // 08:00 to 12:00 in a wider pane
    clickCell(window, 725, 0);               // 12:05, right of the day's end
    key(window, Key::Enter);
    clickCell(window, 600, 2);  // below the two areas
    key(window, Key::Enter);
    EXPECT_TRUE(edited.empty());
    // One beep for the time after the end and one for the row without an area. Neither may open an
    // edit.
    EXPECT_EQ(book.ui.beepCount(), 2);
    clickCell(window, 720, 1);  // 12:00 itself is the day's last column
    key(window, Key::Enter);
    EXPECT_EQ(edited.size(), 1U);
}

TEST_F(OverviewTest, TabStepsTheDayOverAMonthEndAndShiftTabBack) {
    book.add(kMonday + 29, 600, 30, 1, "am 31. März");
    book.add(kMonday + 30, 480, 60, 2, "am 1. April");
    // 2 March and 29 days is the 31st, so one step forward crosses into April.
    auto& window = open(kMonday + 29);
    const int repaints = ui(window).repaintCount(ui::kIdOverviewNames);
    EXPECT_TRUE(key(window, Key::Tab));
    EXPECT_EQ(windows.title(window), " 1. 4. 1992");
    EXPECT_EQ(ui(window).repaintCount(ui::kIdOverviewNames), repaints + 1);
    // Fetches the row on each call instead of keeping a reference, so it holds good even if a step
    // rebuilds the rows.
    const auto count = [&](int row, char c) {
        const auto& bytes = window.grid().rows()[static_cast<std::size_t>(row)].bytes;
        return std::count(bytes.begin(), bytes.end(), c);
    };
    // The marks of the old day must be gone when the new day is shown: the A cells of 31 March
    // disappear, and the hour on 1 April gives 60 / 5 = 12 cells of B.
    EXPECT_EQ(count(0, 'A'), 0);
    EXPECT_EQ(count(1, 'B'), 12);
    EXPECT_TRUE(key(window, Key::Tab, {true, false, false}));
    EXPECT_EQ(windows.title(window), "31. 3. 1992");
    EXPECT_EQ(count(0, 'A'), 6);
    EXPECT_EQ(count(1, 'B'), 0);

    EXPECT_TRUE(window.menuCommand(resources::kCmdNextDay));
    EXPECT_EQ(window.date(), kMonday + 30);
    EXPECT_TRUE(window.menuCommand(resources::kCmdPreviousDay));
    EXPECT_EQ(window.date(), kMonday + 29);
    // A command that is not the window's own is reported as not handled, and without a beep, so
    // that others can take it.
    EXPECT_FALSE(window.menuCommand(resources::kCmdNewList));
    EXPECT_EQ(book.ui.beepCount(), 0);
}

TEST_F(OverviewTest, StepsBeyondTheCalendarsRangeOnlyBeep) {
    // At either end of the calendar the step is refused as a whole: the date stays, and so does
    // the title.
    auto& last = open(calendar::kLastDayNumber);
    EXPECT_EQ(windows.title(last), "31.12. 2399");
    key(last, Key::Tab);
    EXPECT_EQ(last.date(), calendar::kLastDayNumber);
    EXPECT_EQ(windows.title(last), "31.12. 2399");
    auto& first = open(calendar::kFirstDayNumber);
    key(first, Key::Tab, {true, false, false});
    EXPECT_EQ(first.date(), calendar::kFirstDayNumber);
    // One beep from each of the two windows.
    EXPECT_EQ(book.ui.beepCount(), 2);
}

TEST_F(OverviewTest, TheCommandGroupIsOnWhileTheGridHasTheFocus) {
    auto& window = open(kMonday);
    EXPECT_TRUE(menu.isEnabled(platform::CommandGroup::Overview));
    EXPECT_TRUE(window.grid().focused());
    window.grid().focusChanged(false);  // a dialog or another window took the focus
    EXPECT_FALSE(menu.isEnabled(platform::CommandGroup::Overview));
    window.grid().focusChanged(true);
    EXPECT_TRUE(menu.isEnabled(platform::CommandGroup::Overview));

    // Two windows now share the one command group. Closing the second must not leave it off while
    // the first is active, and closing the last one must.
    auto& second = open(kMonday + 1);
    EXPECT_TRUE(menu.isEnabled(platform::CommandGroup::Overview));
    windows.close(second);
    // The first is active again; it switches the group on once more.
    EXPECT_TRUE(menu.isEnabled(platform::CommandGroup::Overview));
    windows.close(window);
    EXPECT_FALSE(menu.isEnabled(platform::CommandGroup::Overview));
}

TEST_F(OverviewTest, F1AndEscapeInHelpModeGoToTheFrame) {
    auto& window = open(kMonday);
    EXPECT_TRUE(key(window, Key::F1));
    // Outside help mode Escape is not handled and not handed on. That is why the list of passed
    // keys at the end has F1 and a single Escape, the one pressed after the mode was switched on.
    EXPECT_FALSE(key(window, Key::Escape));  // help mode is off: not the frame's
    help.mode = true;
    key(window, Key::Escape);
    EXPECT_EQ(help.passedKeys, (std::vector<Key>{Key::F1, Key::Escape}));
}

TEST_F(OverviewTest, AFailedQueryLeavesTheGridCleared) {
    book.add(kMonday, 600, 30, 1, "Sitzung");
    // Every read of PLAN.TER fails from now on; the user gives up at the dialog.
    book.files.failCall(platform::FileCall::Read, 1, 5, true);
    // No gives up at the question. Yes would repeat a read that keeps failing, and the question
    // would come back without end.
    book.ui.answerUnexpectedMessages(platform::Answer::No);
    auto& window = open(kMonday);
    book.files.clearFaults();
    for (const auto& row : window.grid().rows()) {
        // The appointment at 10:00 is in the book and would have marked six cells. All 289 bytes
        // being zero shows that a failed query leaves no partial marks.
        EXPECT_EQ(std::count(row.bytes.begin(), row.bytes.end(), 0), 289);
    }
    EXPECT_GT(book.ui.messages().size(), 0U);
}

}  // namespace
