/*
 * Runs the calendar's editing dialogs through scripted user steps and checks what reaches the
 * calendar and which notices go out. The scripts and input answers are queued on the fake services
 * first. The edit function then plays them, and the test looks at the calendar, the recording sink
 * and the beep count. The rule that runs through the tests is that a dialog works on a draft: OK
 * with a real change stores it, marks the calendar modified and posts one notice, while Cancel or
 * an OK without a change does none of this. The last tests cover the reading of typed days.
 */
#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/recording_canvas.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/holiday_rule_dialog.h"
#include "ui/calendar/name_list_dialog.h"
#include "ui/calendar/weekend_dialog.h"

namespace {

using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
using ui::commonYearDayOfText;
using ui::editHolidays;
using ui::editMonthNames;
using ui::editWeekdayNames;
using ui::editWeekend;

// Records what the dialogs post instead of delivering it.
class RecordingSink final : public ui::CalendarNoticeSink {
public:
    void postDateChanged(calendar::DayNumber day) override { dates.push_back(day); }
    void postStartDateChanged() override { ++starts; }
    void postCalendarEdited(const calendar::Calendar& calendar) override {
        // Keeps the address, so a test can check that the notice names the very calendar that was
        // edited.
        edited.push_back(&calendar);
    }
    // True as long as none of the three kinds of notice has been posted.
    [[nodiscard]] bool empty() const { return dates.empty() && starts == 0 && edited.empty(); }

    std::vector<calendar::DayNumber> dates;
    int starts = 0;
    std::vector<const calendar::Calendar*> edited;
};

class EditingTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so cal already exists. 14 June 1996 is a Friday in a
    // leap year, and the weekend and day text tests rely on both.
    EditingTest() { fixture::setDate(*cal, 14, 6, 1996); }

    // Declared before cal, which is built with it. The member shares its name with the namespace
    // ui, but a name in front of :: is never looked up as a variable, so ui::kIdNameList still
    // means the namespace.
    support::FakeServices ui;
    std::unique_ptr<calendar::Calendar> cal = fixture::makeTestCalendar(ui);
    RecordingSink sink;
};

// ---- weekday and month names ------------------------------------------------

TEST_F(EditingTest, RenamingTheFirstWeekdayShowsInTheGridHeader) {
    ui.expectDialog("WTDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.items(ui::kIdNameList).front(), "Montag");
        EXPECT_EQ(d.selectedIndex(ui::kIdNameList), 0);
        d.press(ui::kIdNameEdit);
        EXPECT_EQ(d.items(ui::kIdNameList).front(), "Mo.");
        EXPECT_EQ(d.selectedIndex(ui::kIdNameList), 0);
        d.press(kIdOk);
    });
    // The answer to the input box that the Edit button opens. The box itself starts with the old
    // name, as checked below.
    ui.expectInput("Wochentage ändern", std::string("Mo."));
    editWeekdayNames(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(ui.inputs().at(0).prompt, "Name:");
    EXPECT_EQ(ui.inputs().at(0).text, "Montag");
    EXPECT_TRUE(cal->modified());
    // New names are announced as a date change to the current date, not as an edited calendar as
    // holiday changes are.
    EXPECT_EQ(sink.dates, std::vector<calendar::DayNumber>{cal->currentDate()});

    ui::CalendarGrid grid(*cal);
    support::RecordingCanvas canvas;
    grid.paint(canvas);
    // The grid header shows "Mo" while the calendar keeps the full "Mo.".
    EXPECT_EQ(canvas.textsInRow(12).front(), "Mo");
    EXPECT_EQ(cal->weekdayNames()[0], "Mo.");
}

TEST_F(EditingTest, CancelOrOkWithoutChangeLeavesTheNames) {
    ui.expectDialog("WTDLG", [](FakeDialog& d) {
        d.press(ui::kIdNameEdit);
        d.press(kIdCancel);
    });
    // The list takes over "Lundi", but cancelling the dialog discards it.
    ui.expectInput("Wochentage ändern", std::string("Lundi"));
    editWeekdayNames(ui, *cal, sink);

    // Renamed to the same text and a double click cancelled: no real change.
    ui.expectDialog("MONDLG", [](FakeDialog& d) {
        // A double click on an entry asks for a new name just as the button does. Entry 2 is März,
        // and it stays selected for the button press that follows.
        d.doubleClick(ui::kIdNameList, 2);
        d.press(ui::kIdNameEdit);
        d.press(kIdOk);
    });
    // The answers are used in order: nullopt cancels the input from the double click, then "März"
    // gives the button press the name it already had.
    ui.expectInput("Monate ändern", std::nullopt);
    ui.expectInput("Monate ändern", std::string("März"));
    editMonthNames(ui, *cal, sink);
    ui.verify();

    EXPECT_EQ(cal->weekdayNames()[0], "Montag");
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
}

TEST_F(EditingTest, EditWithoutSelectionBeeps) {
    ui.expectDialog("MONDLG", [](FakeDialog& d) {
        // Index -1 clears the selection. Edit then has no entry to work on, so it beeps and opens
        // no input box.
        d.select(ui::kIdNameList, -1);
        d.press(ui::kIdNameEdit);
        d.press(kIdOk);
    });
    editMonthNames(ui, *cal, sink);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(ui.inputs().empty());
}

// ---- weekend ---------------------------------------------------------------

TEST_F(EditingTest, WeekendChangesAreStoredAndUsedAtOnce) {
    ui.expectDialog("WEDLG", [](FakeDialog& d) {
        // Weekdays count from 0 for Monday, so 5 and 6 are Saturday and Sunday.
        EXPECT_EQ(d.selectedIndex(ui::kIdWeekendDay1), 5);
        EXPECT_EQ(d.selectedIndex(ui::kIdWeekendDay2), 6);
        EXPECT_TRUE(d.isChecked(ui::kIdWeekendDay1Active));
        d.changeSelection(ui::kIdWeekendDay1, 4);  // Friday
        d.check(ui::kIdWeekendDay2Active, false);
        d.press(kIdOk);
    });
    editWeekend(ui, *cal, sink);
    const auto& h = cal->header();
    EXPECT_EQ(h.weekendDay1, 4);
    EXPECT_TRUE(h.weekendDay1Active);
    // Switching a weekend day off keeps its weekday. The 6 stays stored and just stops counting.
    EXPECT_EQ(h.weekendDay2, 6);
    EXPECT_FALSE(h.weekendDay2Active);
    EXPECT_TRUE(cal->modified());
    // One notice for the whole dialog, although two settings changed.
    EXPECT_EQ(sink.dates.size(), 1u);
    EXPECT_TRUE(cal->isFreeDayNumber(calendar::dayNumberOf(14, 6, 1996)));   // Friday
    EXPECT_FALSE(cal->isFreeDayNumber(calendar::dayNumberOf(16, 6, 1996)));  // Sunday
}

TEST_F(EditingTest, WeekendOkWithoutChangeOrCancelSetsNothing) {
    // Two scripts for the two calls below: the first confirms without a change, the second makes a
    // change and cancels it.
    ui.expectDialog("WEDLG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("WEDLG", [](FakeDialog& d) {
        d.check(ui::kIdWeekendDay1Active, false);
        d.press(kIdCancel);
    });
    editWeekend(ui, *cal, sink);
    editWeekend(ui, *cal, sink);
    EXPECT_TRUE(cal->header().weekendDay1Active);
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
}

// ---- the holiday list -------------------------------------------------------

class HolidayTest : public EditingTest {
protected:
    // Neujahr is day 1, Ostermontag lies one day after Easter, and Silvester is day 365 of a
    // common year. The order matters, because the tests address the holidays by index.
    HolidayTest() {
        fixture::setHolidays(*cal, {fixture::holiday("Neujahr", calendar::kFixedDate, 1),
                                    fixture::holiday("Ostermontag", calendar::kEasterRelative, 1),
                                    fixture::holiday("Silvester", calendar::kFixedDate, 365)});
        // Build the cache so that a stale one would show.
        (void)cal->holidayEntries(1, 1996);
    }

    // The names in list order, so that one comparison checks both content and position.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& h : cal->holidays()) {
            list.push_back(h.name);
        }
        return list;
    }
};

TEST_F(HolidayTest, DeletingTheLastSelectsTheNewLastAndTheOnlyLeavesNoSelection) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        // Starting from three entries, deleting index 2 moves the selection to 1, the new last
        // entry. Deleting index 0 leaves Ostermontag selected at 0, and deleting that one leaves
        // -1.
        d.select(ui::kIdHolidayNames, 2);
        d.press(ui::kIdHolidayDelete);
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 1);
        d.select(ui::kIdHolidayNames, 0);
        d.press(ui::kIdHolidayDelete);
        EXPECT_EQ(d.items(ui::kIdHolidayNames), std::vector<std::string>{"Ostermontag"});
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 0);
        d.press(ui::kIdHolidayDelete);
        EXPECT_TRUE(d.items(ui::kIdHolidayNames).empty());
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), -1);
        d.press(ui::kIdHolidayDelete);  // empty: beeps
        d.press(ui::kIdHolidayAdd);     // empty: beeps
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    EXPECT_EQ(ui.beepCount(), 2);
    EXPECT_TRUE(cal->holidays().empty());
    EXPECT_EQ(cal->header().holidayCount, 0);
    // Year 0 means that no year is cached. The fixture had filled the cache for 1996, so storing
    // the list must have dropped it.
    EXPECT_EQ(cal->cacheYear(), 0);
    EXPECT_TRUE(cal->modified());
    // Three deletions in one session lead to a single notice, posted for this calendar.
    EXPECT_EQ(sink.edited, std::vector<const calendar::Calendar*>{cal.get()});
    // A Wednesday is no weekend day, so this date could be free only through Neujahr, which has
    // been deleted.
    EXPECT_FALSE(cal->isFreeDayNumber(calendar::dayNumberOf(1, 1, 1997)));  // a Wednesday
}

TEST_F(HolidayTest, ANewHolidayWithoutARuleIsListedButNeverFalls) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        // The new entry goes in at the selected position, ahead of Ostermontag, and becomes the
        // selection itself. Edit therefore renames the new entry.
        d.press(ui::kIdHolidayAdd);
        EXPECT_EQ(d.selectedIndex(ui::kIdHolidayNames), 1);
        d.press(ui::kIdHolidayEdit);
        d.press(kIdOk);
    });
    ui.expectInput("Feiertage ändern", std::string("Betriebsausflug"));
    editHolidays(ui, *cal, sink);
    ui.verify();
    // A new entry starts with a single blank as its name, and the input box offers that for
    // editing.
    EXPECT_EQ(ui.inputs().at(0).text, " ");
    ASSERT_EQ(names(),
              (std::vector<std::string>{"Neujahr", "Betriebsausflug", "Ostermontag", "Silvester"}));
    const auto& fresh = cal->holidays()[1];
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_FALSE(fresh.active);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(cal->header().holidayCount, 4);
    // Day 0 stands for "does not fall in this year". Common and leap years are both tried, up to
    // 2399.
    for (int year : {1582, 1996, 2000, 2399}) {
        EXPECT_EQ(cal->holidayDayOfYear(fresh, year), 0);
    }
    std::vector<std::string> june;
    // Month 1 is January. Neujahr is listed, and the entry without a rule does not turn up beside
    // it.
    cal->monthHolidayList(1, 1996, june);
    EXPECT_EQ(june, std::vector<std::string>{" 1. 1.: Neujahr"});
}

TEST_F(HolidayTest, OkWithoutAChangeOrCancelSetsNothing) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) { d.press(kIdOk); });
    // A deletion made in the list is dropped when the dialog is cancelled.
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.press(ui::kIdHolidayDelete);
        d.press(kIdCancel);
    });
    // A rule edited back to what it was is no change either.
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    // Belongs to the third FTDLG script, whose rule button opens ABHG1 and, after its OK, the
    // dialog for the chosen kind.
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(ui::kIdKindDate));
        d.press(kIdOk);
    });
    ui.expectDialog("FTDATUM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kIdRuleValue), " 1. 1.");
        d.press(kIdOk);
    });
    for (int i = 0; i < 3; ++i) {
        editHolidays(ui, *cal, sink);
    }
    ui.verify();
    EXPECT_EQ(cal->holidays().size(), 3u);
    EXPECT_FALSE(cal->modified());
    EXPECT_TRUE(sink.empty());
    // Still the year cached by the fixture: with nothing stored there was no reason to drop the
    // cache.
    EXPECT_EQ(cal->cacheYear(), 1996);
}

TEST_F(HolidayTest, HelpShowsTheTopicOfTheHolidayDialogs) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.press(platform::kIdHelp);
        d.press(kIdCancel);
    });
    editHolidays(ui, *cal, sink);
    EXPECT_EQ(ui.helpRequests(), std::vector<std::string>{"context 500"});
}

// ---- rules ------------------------------------------------------------------

TEST_F(HolidayTest, AWeekdayRuleOnSixteenNovemberAndWednesday) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(ui::kIdKindEaster));
        // Changing the kind means the old value no longer fits. FTWTAG therefore opens with 1.1.
        // and Monday and not with the Easter distance of 1.
        d.press(ui::kIdKindWeekday);
        d.press(kIdOk);
    });
    ui.expectDialog("FTWTAG", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kIdRuleName), "Ostermontag");
        EXPECT_EQ(d.text(ui::kIdRuleValue), "1.1.");
        EXPECT_EQ(d.selectedIndex(ui::kIdRuleWeekday), 0);
        EXPECT_EQ(d.items(ui::kIdRuleWeekday).size(), 7u);
        // Stored as a day of a common year: January to October have 304 days, and 304 + 16 = 320.
        d.setText(ui::kIdRuleValue, "16.11");
        d.changeSelection(ui::kIdRuleWeekday, 2);
        d.setText(ui::kIdRuleFromYear, "1995");
        // The first year 1995 lies before 1996, so the rule already applies to the date checked at
        // the end.
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kWeekdayOnOrAfter);
    EXPECT_EQ(rule.value, 320);
    EXPECT_EQ(rule.weekday, 2);
    EXPECT_EQ(rule.fromYear, 1995);
    EXPECT_TRUE(rule.active);
    EXPECT_EQ(sink.edited.size(), 1u);
    // Placed on the Wednesday from 16 November on: 20 November 1996.
    EXPECT_EQ(cal->holidayNameOf(calendar::dayNumberOf(20, 11, 1996)), "Ostermontag");
}

TEST_F(HolidayTest, AnAdventDistanceReplacesAnEasterRule) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        d.press(ui::kIdKindAdvent);
        d.press(kIdOk);
    });
    ui.expectDialog("FTADV", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kIdRuleValue), "0");  // the rule had another kind
        // Distances may be negative. The value is stored as typed, and the cleared active box is
        // stored with it.
        d.setText(ui::kIdRuleValue, "-4");
        d.check(ui::kIdRuleActive, false);
        d.press(kIdOk);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kAdventRelative);
    EXPECT_EQ(rule.value, -4);
    EXPECT_FALSE(rule.active);
}

TEST_F(HolidayTest, InvalidFieldsBeepAndKeepTheDialogWithTheTypedTexts) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        // No entry is selected first, so this works on Neujahr, which is selected on opening. Its
        // fixed date kind leads through ABHG1 to FTDATUM.
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    ui.expectDialog("ABHG1", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("FTDATUM", [](FakeDialog& d) {
        // Empty, no number, a number with a letter after it, a number that is too large, and a
        // minus sign in the middle. Each one must be refused and leave the dialog open.
        const char* badYears[] = {"", "x", "12a", "99999", "4-4"};
        for (const char* year : badYears) {
            d.setText(ui::kIdRuleToYear, year);
            d.press(kIdOk);
            EXPECT_FALSE(d.ended()) << "to year \"" << year << "\"";
        }
        // The year is made valid first, so that the next refusals come from the date alone.
        d.setText(ui::kIdRuleToYear, "2000");
        d.setText(ui::kIdRuleValue, "24.Dez");  // month names are not accepted
        d.press(kIdOk);
        d.setText(ui::kIdRuleValue, "29.2");  // not in a common year
        d.press(kIdOk);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(ui::kIdRuleValue), "29.2");
        d.setText(ui::kIdRuleValue, "24.12.");
        d.press(kIdOk);
    });
    ui.expectMessage({"Datum ungültig!"});  // for 29.2, while the dialog is open
    editHolidays(ui, *cal, sink);
    ui.verify();
    // Five bad years, "24.Dez" and "29.2" make 5 + 1 + 1 = 7 beeps. Of these, 29.2 also brings the
    // message.
    EXPECT_EQ(ui.beepCount(), 7);
    const auto& rule = cal->holidays()[0];
    EXPECT_EQ(rule.kind, calendar::kFixedDate);
    // 24 December in a common year: 334 days up to the end of November, plus 24.
    EXPECT_EQ(rule.value, 358);
    EXPECT_EQ(rule.toYear, 2000);
}

TEST_F(HolidayTest, CancelInTheRuleDialogsLeavesTheRule) {
    // A copy, not a reference, so that it keeps the old rule whatever editHolidays does to the
    // list.
    const calendar::HolidayRule before = cal->holidays()[1];
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        // The rule button is pressed twice in one session. The first time ABHG1 is cancelled, the
        // second time the dialog behind it, and neither way may change the rule.
        d.press(ui::kIdHolidayRule);
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    ui.expectDialog("ABHG1", [](FakeDialog& d) { d.press(kIdCancel); });
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        d.press(ui::kIdKindLeapDay);
        d.press(kIdOk);
    });
    ui.expectDialog("FTSJ", [](FakeDialog& d) {
        d.setText(ui::kIdRuleFromYear, "2000");
        d.press(kIdCancel);
    });
    editHolidays(ui, *cal, sink);
    ui.verify();
    EXPECT_EQ(cal->holidays()[1], before);
    EXPECT_FALSE(cal->modified());
}

TEST_F(HolidayTest, ALeapDayRuleKeepsItsValue) {
    ui.expectDialog("FTDLG", [](FakeDialog& d) {
        d.select(ui::kIdHolidayNames, 1);
        d.press(ui::kIdHolidayRule);
        d.press(kIdOk);
    });
    ui.expectDialog("ABHG1", [](FakeDialog& d) {
        d.press(ui::kIdKindLeapDay);
        d.press(kIdOk);
    });
    ui.expectDialog("FTSJ", [](FakeDialog& d) { d.press(kIdOk); });
    editHolidays(ui, *cal, sink);
    const auto& rule = cal->holidays()[1];
    EXPECT_EQ(rule.kind, calendar::kLeapDay);
    // The 1 is left over from the Easter rule. Unlike the weekday and Advent kinds, this one does
    // not start from a fresh value.
    EXPECT_EQ(rule.value, 1);
    EXPECT_EQ(cal->holidayNameOf(calendar::dayNumberOf(29, 2, 2000)), "Ostermontag");
}

// A typed day and the day of a common year it stands for, or 0 when the text is no date.
struct DayTextCase {
    const char* text;
    int dayOfYear;
};

// Dot, slash and blank separate day and month, and a dot at the end or blanks around the text do
// no harm. Both parts must be numbers. 1.3 gives 31 + 28 + 1 = 60, where a leap year would give
// 61.
const DayTextCase kDayTexts[] = {
    {"24.12", 358}, {" 24/12 ", 358}, {"24.12.", 358}, {"24 12", 358}, {"1.1.", 1},
    {" 1. 1.", 1},  {"31.12", 365},   {"1.3", 60},     {"", 0},        {"24", 0},
    {"24.", 0},     {"24.Dez", 0},    {"abc", 0},
};

TEST_F(EditingTest, CommonYearDayOfText) {
    // 1996 is a leap year; the texts are read in 1997 all the same.
    for (const auto& c : kDayTexts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commonYearDayOfText(ui, *cal, c.text), c.dayOfYear);
    }
    // Texts that cannot be read give 0 silently. A message is kept for a well-formed day that does
    // not exist, as in the next test.
    EXPECT_TRUE(ui.messages().empty());
    // Reading a day must not move the calendar's current date, although the result is worked out
    // for another year.
    EXPECT_EQ(cal->currentDate(), calendar::dayNumberOf(14, 6, 1996));
}

TEST_F(EditingTest, AnImpossibleDayTellsTheUser) {
    ui.expectMessage({"Datum ungültig!"});
    // The form is right but a common year has no such day, so the user gets a message and the
    // result is 0.
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "29.2"), 0);
    ui.verify();
    fixture::setDate(*cal, 1, 1, 2396);  // 2396 leap; 2397 is the common year
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "1.3"), 60);
    // The last day the calendar can hold. There is no following year to read the text in, yet 1.3
    // must still give 60 and the current date must stay where it is.
    fixture::setDate(*cal, 31, 12, 2399);
    EXPECT_EQ(commonYearDayOfText(ui, *cal, "1.3"), 60);
    EXPECT_EQ(cal->currentDate(), calendar::kLastDayNumber);
}

}  // namespace
