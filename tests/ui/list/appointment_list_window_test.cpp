#include "ui/list/appointment_list_window.h"

#include <gtest/gtest.h>

#include "list_fixture.h"
#include "support/recording_canvas.h"
#include "ui/list/list_commands.h"
#include "util/text_pattern.h"

namespace fixture {
namespace {

using platform::Key;
using platform::Modifiers;
using ListKind = ap::ListKind;
using PeriodKind = ap::PeriodKind;

constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};

// Adds nothing to the fixture but gives the tests their own suite name. GoogleTest builds a new
// fixture for each test, so book, windows and beep count start afresh.
class ListWindowTest : public ListFixture {};

// One scope for the same week. The number is that of the department or area and is 0 for the list
// of all; titleEnd is what follows the period in the title.
struct ScopeCase {
    const char* name;
    ListKind kind;
    std::int16_t number;
    const char* titleEnd;
};

// 23 December 1992 is a Wednesday, so its week runs from Monday 21 to Sunday 27. Appointments on
// both edges must appear and those on the 20th and 28th must not, which catches a range that is
// off by one day at either end.
TEST_F(ListWindowTest, WeekListOfWednesday23December1992RunsFromMondayToSunday) {
    add(20, 12, 1992, 600, "Sonntag davor");
    add(21, 12, 1992, 600, "Montag");
    add(27, 12, 1992, 600, "Sonntag");
    add(28, 12, 1992, 600, "Montag danach");
    // Department 2 and area 2, so it drops out of both narrower lists and shows up in the list of
    // all.
    add(23, 12, 1992, 600, "andere Abteilung und anderer Bereich", 2, 2);
    const ScopeCase cases[] = {
        {"one department", ListKind::Department, 1, "Abteilung 1"},
        {"one area", ListKind::Area, 1, "Bereich 1"},
        {"all appointments", ListKind::All, 0, "Gesamt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = openList(c.kind, c.number, PeriodKind::Week, 23, 12, 1992);
        EXPECT_EQ(windows.title(w), std::string("52. Woche - ") + c.titleEnd);
        EXPECT_EQ(w.selection().fromDate, calendar::dayNumberOf(21, 12, 1992));
        EXPECT_EQ(w.selection().toDate, calendar::dayNumberOf(27, 12, 1992));
        std::vector<std::string> expected = {"Montag", "Sonntag"};
        // Wednesday's appointment belongs between Monday's and Sunday's because the list is in
        // date order.
        if (c.kind == ListKind::All) {
            expected.insert(expected.begin() + 1, "andere Abteilung und anderer Bereich");
        }
        EXPECT_EQ(texts(w), expected);
    }
}

// 1992 is a leap year, so the range must reach 29 February. The neighbours on 31 January and 1
// March guard both ends.
TEST_F(ListWindowTest, MonthListOfFebruary1992EndsOnTheLeapDay) {
    add(31, 1, 1992, -1, "Januar");
    add(1, 2, 1992, -1, "erster");
    add(29, 2, 1992, -1, "Schalttag");
    add(1, 3, 1992, -1, "März");
    auto& w = openList(ListKind::All, 0, PeriodKind::Month, 15, 2, 1992);
    EXPECT_EQ(windows.title(w), "Februar - Gesamt");
    EXPECT_EQ(texts(w), (std::vector<std::string>{"erster", "Schalttag"}));
}

TEST_F(ListWindowTest, SteppingCrossesYearEndsBothWays) {
    add(31, 12, 1992, -1, "Silvester");
    add(1, 1, 1993, -1, "Neujahr");
    add(15, 1, 1993, -1, "Mitte Januar");
    auto& day = openList(ListKind::All, 0, PeriodKind::Day, 31, 12, 1992);
    // Day and month are padded to two places in the title, hence "31.12." here and " 1. 1." after
    // the step.
    EXPECT_EQ(windows.title(day), "Tag (31.12. 1992) - Gesamt");
    EXPECT_TRUE(day.list().userKey(Key::Tab));
    EXPECT_EQ(windows.title(day), "Tag ( 1. 1. 1993) - Gesamt");
    EXPECT_EQ(texts(day), (std::vector<std::string>{"Neujahr"}));
    EXPECT_TRUE(day.list().userKey(Key::Tab, kShift));
    EXPECT_EQ(texts(day), (std::vector<std::string>{"Silvester"}));

    // Opened from 10 December, yet the step selects the whole of January: the 1st and the 15th are
    // both listed and the range ends on the 31st.
    auto& month = openList(ListKind::All, 0, PeriodKind::Month, 10, 12, 1992);
    EXPECT_TRUE(month.menuCommand(resources::kCmdNextPeriod));
    EXPECT_EQ(windows.title(month), "Januar - Gesamt");
    EXPECT_EQ(texts(month), (std::vector<std::string>{"Neujahr", "Mitte Januar"}));
    EXPECT_EQ(month.selection().toDate, calendar::dayNumberOf(31, 1, 1993));
    EXPECT_TRUE(month.menuCommand(resources::kCmdPreviousPeriod));
    EXPECT_EQ(windows.title(month), "Dezember - Gesamt");
}

// 31 December 2399 is the last day a list can show. The step must leave title and range together,
// since a half-made step would show one period under the name of another.
TEST_F(ListWindowTest, SteppingPastTheLastDateLeavesTheListAsItWas) {
    auto& w = openList(ListKind::All, 0, PeriodKind::Day, 31, 12, 2399);
    w.stepPeriod(true);
    EXPECT_EQ(windows.title(w), "Tag (31.12. 2399) - Gesamt");
    EXPECT_EQ(w.selection().fromDate, calendar::dayNumberOf(31, 12, 2399));
    services.verify();
}

TEST_F(ListWindowTest, AListOfTheTextSearchStepsAsAListOfAllDates) {
    add(14, 6, 1996, -1, "Zahnarzt", 1, 2);
    add(14, 6, 1996, -1, "Friseur", 1, 1);
    ap::AppointmentSelection hits;
    ASSERT_TRUE(book->scanText(util::compilePattern("Zahn", true), true, hits));
    // The search result itself says department and day. These asserts pin that starting point,
    // because a window trusting those fields would step to another day and lose the hits.
    ASSERT_EQ(hits.listKind, ListKind::Department);
    ASSERT_EQ(hits.periodKind, PeriodKind::Day);
    // The hits are moved into the window, so from here on they are read through w.selection().
    ui::openAppointmentList(context(), "Gesamt - \"Zahn\"", std::move(hits));
    auto& w = *frame.lists().back();
    // The command groups follow the focus, so the list box gets it before the frame's flags are
    // checked.
    windows.dialog(w).controls().setFocus(ui::kListBoxId);
    EXPECT_TRUE(frame.listEnabled);
    EXPECT_FALSE(frame.periodEnabled);
    // Both helpers report "all" for this selection in spite of its stored kinds. Code that steps
    // or enables commands has to ask them and not the raw fields.
    EXPECT_EQ(ap::listPeriodKind(w.selection()), PeriodKind::All);
    EXPECT_EQ(ap::listScopeKind(w.selection()), ListKind::All);
    // Tab and the period commands leave the hits, instead of jumping to today's
    // list of department 0.
    w.list().userKey(Key::Tab);
    w.stepPeriod(false);
    EXPECT_EQ(windows.title(w), "Gesamt - \"Zahn\"");
    EXPECT_EQ(texts(w), (std::vector<std::string>{"Zahnarzt"}));
    // Its lines keep the symbol and leave out the department, as a list of one
    // department's does.
    EXPECT_EQ(platform::ansiToUtf8(w.lineTexts()[0]), "14.\t 6.\t 1996\t\tA \tZahnarzt");
}

// Five tabs separate day, month, year, time, symbol with department, and text. The department is
// cut to ten characters: "Abteilung 1" has eleven, so the digit goes and the blank before it
// stays. The start of 480 minutes prints as 08:00.
TEST_F(ListWindowTest, ALineOfAListOfAllHasSixColumns) {
    add(5, 3, 1992, 480, "Zahnarzt");
    struct LineCase {
        const char* name;
        ListKind kind;
        std::int16_t number;
        const char* line;
    };
    const LineCase cases[] = {
        {"all: symbol, blank and the department's first ten characters", ListKind::All, 0,
         " 5.\t 3.\t 1992\t08:00\tA Abteilung \tZahnarzt"},
        {"one area: no symbol", ListKind::Area, 1, " 5.\t 3.\t 1992\t08:00\tAbteilung \tZahnarzt"},
        {"one department: no department", ListKind::Department, 1,
         " 5.\t 3.\t 1992\t08:00\tA \tZahnarzt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The date of 1990 does not matter for a list of all dates; the appointment of 1992 is
        // still found.
        auto& w = openList(c.kind, c.number, PeriodKind::All, 1, 1, 1990);
        ASSERT_EQ(w.lineTexts().size(), 1u);
        EXPECT_EQ(platform::ansiToUtf8(w.lineTexts()[0]), c.line);
        EXPECT_EQ(w.list().tabStops(), ap::listTabStops(c.kind));
    }
}

TEST_F(ListWindowTest, DeletingThreeMarkedLinesMarksTheLineAtTheFormerPlace) {
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        add(2, 3, 1992, -1, text);
    }
    auto& w = openList(ListKind::All, 0, PeriodKind::Day, 2, 3, 1992);
    // A plain click marks one row and Ctrl adds further ones. The last click decides the current
    // row, so rows 1 to 3 are marked and row 1 is current.
    w.list().userClick(3);
    w.list().userClick(2, kCtrl);
    w.list().userClick(1, kCtrl);
    ASSERT_EQ(w.list().markedRows(), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(w.list().current(), 1);
    EXPECT_TRUE(w.menuCommand(resources::kCmdDelete));
    // "b", "c" and "d" are gone, and "e" has moved up to row 1, where the mark is put. The user
    // can go on deleting from the same place.
    EXPECT_EQ(texts(w), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(w.list().markedRows(), (std::vector<int>{1}));
    EXPECT_EQ(w.list().current(), 1);
    // The number at the end of each entry is the repeat count of its recurrence, 0 for a single
    // appointment.
    EXPECT_EQ(bookContents(), (std::vector<std::string>{"2.3.1992 a 0", "2.3.1992 e 0"}));

    // Deleting the last lines marks the line that is now last.
    w.list().userClick(1);
    // "e" was in row 1, and afterwards row 0 is the last one left, so the mark has to move back by
    // one.
    EXPECT_TRUE(w.deleteMarked());
    EXPECT_EQ(texts(w), (std::vector<std::string>{"a"}));
    EXPECT_EQ(w.list().current(), 0);
    EXPECT_TRUE(w.deleteMarked());
    EXPECT_EQ(w.list().count(), 0);
    // Nothing left to mark: the command beeps.
    EXPECT_FALSE(w.deleteMarked());
    // One beep in the whole test: the deletions that found a line were silent.
    EXPECT_EQ(services.beepCount(), 1);
}

// The changed appointment leaves one open window and appears in another without either being
// reopened. The second list is limited to department 1, which add() uses by default.
TEST_F(ListWindowTest, AChangedDateMovesTheLineToTheListOfItsNewPeriod) {
    add(2, 3, 1992, 540, "bleibt");
    add(2, 3, 1992, 600, "wandert");
    auto& monday = openList(ListKind::All, 0, PeriodKind::Day, 2, 3, 1992);
    auto& later = openList(ListKind::Department, 1, PeriodKind::Day, 9, 3, 1992);
    monday.list().userClick(1);
    expectDate(9, 3, 1992);
    EXPECT_TRUE(monday.menuCommand(resources::kCmdChangeDate));
    services.verify();
    EXPECT_EQ(texts(monday), (std::vector<std::string>{"bleibt"}));
    EXPECT_EQ(texts(later), (std::vector<std::string>{"wandert"}));
    // The receiving list marks the line that arrived, just as it does for a new appointment.
    EXPECT_EQ(later.list().markedRows(), (std::vector<int>{0}));
    EXPECT_EQ(bookContents(),
              (std::vector<std::string>{"2.3.1992 bleibt 0", "9.3.1992 wandert 0"}));

    // Cancelled in the date dialog: nothing changes.
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) { d.press(platform::kIdCancel); });
    // No click is needed first, because the arrived line is still marked.
    later.changeDateOfMarked();
    EXPECT_EQ(texts(later), (std::vector<std::string>{"wandert"}));
}

// The list is open and empty before anything is added. Timed appointments come first by time,
// those without a time follow by text, whatever the order of adding.
TEST_F(ListWindowTest, AddedAppointmentsTakeTheirPlaceInListOrderAndAreMarked) {
    auto& w = openList(ListKind::Department, 1, PeriodKind::Day, 2, 3, 1992);
    add(2, 3, 1992, 540, "neun Uhr");
    add(2, 3, 1992, 510, "halb neun");
    add(2, 3, 1992, -1, "ohne Zeit b");
    add(2, 3, 1992, -1, "ohne Zeit a");
    // Neither this one nor the next belongs to the list. They must not disturb its marks: row 2
    // stays marked for "ohne Zeit a", the last addition that did belong.
    add(2, 3, 1992, 480, "andere Abteilung", 1, 2);
    add(3, 3, 1992, 480, "anderer Tag");
    EXPECT_EQ(texts(w),
              (std::vector<std::string>{"halb neun", "neun Uhr", "ohne Zeit a", "ohne Zeit b"}));
    EXPECT_EQ(w.list().markedRows(), (std::vector<int>{2}));
    EXPECT_EQ(w.list().current(), 2);
    // The lines stay in step with the appointments.
    EXPECT_EQ(platform::ansiToUtf8(w.lineTexts()[0]), " 2.\t 3.\t 1992\t08:30\tA \thalb neun");
}

TEST_F(ListWindowTest, ABurstOfAdditionsComesInSortedAndWidensTheList) {
    // Lines already there keep their places among the new ones.
    for (int day : {3, 10, 17, 24, 28}) {
        add(day, 2, 1992, 600, "schon da " + std::to_string(day));
    }
    auto& w = openList(ListKind::All, 0, PeriodKind::All, 1, 1, 1992);
    const int before = w.list().extent();
    for (int i = 0; i < 60; ++i) {
        // The days cycle through 1, 8, 15 and 22, so new lines land before, between and after
        // those already there. Counting from 100 keeps the numbers at three digits, so text order
        // and number order agree.
        add(1 + (i * 7) % 28, 2, 1992, -1, "Termin " + std::to_string(100 + i));
    }
    // The longest text on the latest date: it becomes the last row, 65, and sets the width of the
    // list.
    add(10, 3, 1992, -1, std::string(90, 'x'));
    const auto& items = w.selection().items();
    // 5 already there, 60 from the loop and the long one.
    ASSERT_EQ(items.size(), 66u);
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_LE(ap::compareListOrder(items[i - 1], items[i]), 0) << i;
    }
    ASSERT_EQ(w.lineTexts().size(), 66u);
    // Lines and appointments are held side by side and matched by index, so each line is compared
    // with one formatted anew from the appointment in the same place.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(w.lineTexts()[i], ap::listLine(items[i], ListKind::All, departments, areas));
    }
    // The last one stored is the marked line.
    EXPECT_EQ(w.list().markedRows(), (std::vector<int>{65}));
    EXPECT_GT(w.list().extent(), before);
    EXPECT_EQ(w.list().extent(), w.list().lineWidth(w.lineTexts()[65]));
    // Removing the widest line measures the others again.
    EXPECT_TRUE(w.deleteMarked());
    // The expected width is worked out from the remaining lines. A window that only ever widened
    // its extent would keep the width of the deleted line.
    int widest = 0;
    for (const auto& line : w.lineTexts()) {
        widest = std::max(widest, w.list().lineWidth(line));
    }
    EXPECT_EQ(w.list().extent(), widest);
}

TEST_F(ListWindowTest, HeaderStripDescribesTheCurrentLine) {
    // Replaces the holidays by one active rule, built in a lambda that is called on the spot. The
    // painted strip then names it on Friday 1 May.
    calendar.editHolidays() = {[] {
        calendar::HolidayRule r;
        r.name = "Tag der Arbeit";
        r.kind = calendar::kFixedDate;
        r.value = 121;
        r.active = true;
        return r;
    }()};
    // Repeats every 7 days, 3 times. The recurrence is what the upper line of the strip describes.
    add(1, 5, 1992, 540, "Feiertag", 1, 1, everyDays(7, 3));
    add(2, 5, 1992, -1, "ohne Zeit");
    auto& w = openList(ListKind::All, 0, PeriodKind::Month, 1, 5, 1992);
    support::FakeDialog& d = windows.dialog(w);
    // The focus starts on the first line: the strip describes it.
    support::RecordingCanvas canvas;
    // Painted by hand on a recording canvas. The upper text stands at y 1 and the second one text
    // height below it.
    d.paint(ui::kListHeaderId, canvas);
    ASSERT_EQ(canvas.texts().size(), 2u);
    EXPECT_EQ(canvas.texts()[0].y, 1);
    EXPECT_TRUE(canvas.texts()[0].utf8().starts_with("Wiedervorlage: "))
        << canvas.texts()[0].utf8();
    EXPECT_EQ(canvas.textsAt(1, support::RecordingCanvas::kTextHeight + 1),
              (std::vector<std::string>{"Dauer:   30 Minuten      Freitag (Tag der Arbeit)"}));

    w.list().userClick(1);
    // Moving to another line must ask for a repaint of the strip, or it would go on describing the
    // previous appointment.
    EXPECT_GT(d.repaintCount(ui::kListHeaderId), 0);
    support::RecordingCanvas second;
    d.paint(ui::kListHeaderId, second);
    // Only the weekday remains: this day is no holiday, and without a start time the length is
    // left out although 30 minutes are stored.
    EXPECT_EQ(second.textsAt(1, support::RecordingCanvas::kTextHeight + 1),
              (std::vector<std::string>{"Samstag"}));
}

// The frame has one pair of flags for all windows, so they tell what the window and control with
// the focus allow. Stepping has no meaning in a list of all dates, where the period group stays
// off.
TEST_F(ListWindowTest, CommandGroupsFollowTheListsFocus) {
    auto& day = openList(ListKind::All, 0, PeriodKind::Day, 2, 3, 1992);
    EXPECT_TRUE(frame.listEnabled);
    EXPECT_TRUE(frame.periodEnabled);
    windows.dialog(day).controls().setFocus(ui::kListHeaderId);
    EXPECT_FALSE(frame.listEnabled);
    EXPECT_FALSE(frame.periodEnabled);
    auto& all = openList(ListKind::All, 0, PeriodKind::All, 2, 3, 1992);
    EXPECT_TRUE(frame.listEnabled);
    EXPECT_FALSE(frame.periodEnabled);
    // Tab in a list of all dates lists them again, whatever the periodKind.
    add(2, 3, 1992, -1, "neu");
    EXPECT_TRUE(all.list().userKey(Key::Tab));
    EXPECT_EQ(texts(all), (std::vector<std::string>{"neu"}));
}

TEST_F(ListWindowTest, CommandsWithoutALineBeepAndKeysReachTheirCommands) {
    // The hook changes the appointment in place and returns true, after which the change is stored
    // and shown.
    context().hooks.editAppointment = [](ap::Appointment& a) {
        a.text = platform::ansi("geändert");
        return true;
    };
    auto& w = openList(ListKind::All, 0, PeriodKind::Day, 2, 3, 1992);
    for (const int id :
         {resources::kCmdEditAppointment, resources::kCmdChangeDate, resources::kCmdDelete,
          resources::kCmdPlanPreview, resources::kCmdPlanList}) {
        SCOPED_TRACE(id);
        // Counted from the value before each command, so every case must add exactly one beep of
        // its own.
        const int beeps = services.beepCount();
        // True means the window has handled the command, even if all it could do was beep. The
        // commands further down return false and are left to the frame.
        EXPECT_TRUE(w.menuCommand(id));
        EXPECT_EQ(services.beepCount(), beeps + 1);
    }
    // Copy, cut and print are not plugged in: the frame beeps for them.
    add(2, 3, 1992, -1, "Termin");
    w.list().userClick(0);
    EXPECT_FALSE(w.menuCommand(resources::kCmdCopy));
    EXPECT_FALSE(w.menuCommand(resources::kCmdCut));
    EXPECT_FALSE(w.menuCommand(resources::kCmdPrintList));

    // Enter and a double click edit the current line.
    EXPECT_TRUE(w.list().userKey(Key::Enter));
    EXPECT_EQ(texts(w), (std::vector<std::string>{"geändert"}));
    // Exchanged while the window is open, and the double click already uses it. The window
    // therefore looks the hook up in the shared context when it needs it.
    context().hooks.editAppointment = [](ap::Appointment& a) {
        a.text = "doppelt";
        return true;
    };
    w.list().userDoubleClick(0);
    EXPECT_EQ(texts(w), (std::vector<std::string>{"doppelt"}));
    EXPECT_EQ(bookContents(), (std::vector<std::string>{"2.3.1992 doppelt 0"}));
    // F1 goes to the frame.
    EXPECT_TRUE(w.list().userKey(Key::F1));
    EXPECT_EQ(help.passedKeys, (std::vector<Key>{Key::F1}));
}

// The hook captures the local vector by reference, so it may run only while this test's body does.
TEST_F(ListWindowTest, CopyAndCutGoThroughTheHooksWithTheMarkedAppointments) {
    std::vector<std::string> copied;
    context().hooks.copyToClipboard = [&](ui::AppointmentListWindow& window) {
        for (const auto& a : window.markedAppointments()) {
            copied.push_back(platform::ansiToUtf8(a.text));
        }
        return true;
    };
    for (const char* text : {"a", "b", "c"}) {
        add(2, 3, 1992, -1, text);
    }
    auto& w = openList(ListKind::All, 0, PeriodKind::Day, 2, 3, 1992);
    w.list().userClick(2);
    // Clicked from the bottom up, yet the hook receives "a" before "c": marked appointments come
    // in list order, not in click order.
    w.list().userClick(0, kCtrl);
    EXPECT_TRUE(w.menuCommand(resources::kCmdCopy));
    EXPECT_EQ(copied, (std::vector<std::string>{"a", "c"}));
    // Cutting runs the same copy hook and then deletes the marked lines, so "b" alone is left.
    EXPECT_TRUE(w.menuCommand(resources::kCmdCut));
    EXPECT_EQ(texts(w), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace fixture
