// The follow-up dialogs: WDVSEL, the eight kind dialogs with their shared
// controls and checks, and the rule that EDITTERM shows afterwards.

#include "ui/followup/followup_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/holiday_rule.h"
#include "followup/recurrence_rule.h"
#include "followup/rule_description.h"
#include "ui/appointment/appointment_fixture.h"
#include "ui/calendar/navigation.h"
#include "ui/followup/daily_dialog.h"
#include "ui/followup/date_weekday_dialog.h"
#include "ui/followup/holiday_dialog.h"
#include "ui/followup/monthly_date_dialog.h"
#include "ui/followup/monthly_week_dialog.h"
#include "ui/followup/weekly_dialog.h"
#include "ui/followup/yearly_dialog.h"

namespace fixture {
namespace {

using followup::RecurrenceRule;
using followup::RuleKind;
using platform::Buttons;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
namespace sel = ui::followup_kind_form;

// Every kind dialog is given this same id in the removal test, so the button has to keep the
// number 3 in all eight forms.
constexpr int kRemove = 3;

// Each bench starts with the same three holidays, and the holiday tests pick them by position: 0
// is Neujahr, 1 is Ostermontag, 2 is Heiligabend. Changing the order or adding one in front breaks
// those tests. A fixed date is given as the day of the year, so 358 is 24 December in a year of
// 365 days.
struct FollowUpBench : DialogBench {
    FollowUpBench() {
        fixture::setHolidays(*calendar,
                             {fixture::rule("Neujahr", calendar::kFixedDate, 1),
                              fixture::rule("Ostermontag", calendar::kEasterRelative, 1),
                              fixture::rule("Heiligabend", calendar::kFixedDate, 358, false)});
    }
    // WDVSEL with `button` checked and OK, then the kind dialog's script.
    void expectKind(int button, const std::string& form, std::function<void(FakeDialog&)> script) {
        // Both dialogs are queued before edit() runs, in the order in which they open. The button
        // id is captured by value because the script runs only later, inside edit(), when this
        // function has already returned.
        services.expectDialog("WDVSEL", [button](FakeDialog& d) {
            d.check(button, true);
            d.press(kIdOk);
        });
        // The script has to end the dialog itself, with OK, Cancel or the remove button; nothing
        // is pressed here on its behalf.
        services.expectDialog(form, std::move(script));
    }
    // True means that the rule was replaced or confirmed, false that the user backed out or no
    // kind dialog could be opened. The tests pair false with an unchanged rule.
    bool edit(RecurrenceRule& rule) { return ui::editFollowUp(followUp, rule); }
};

// The caption is expected to be empty. The warning for missing calendar names has the caption
// "Achtung!" instead and is therefore not queued through this helper.
void expectWarning(support::FakeServices& services, const std::string& text) {
    services.expectMessage({text, "", Icon::Warning, Buttons::Ok});
}

// Walks the kind numbers 0 to 11 through WDVSEL. Several kinds share a button: 1 and 2 are both
// daily, 3 and 4 both monthly by date. The values 0 and 11 at the ends fall back to daily, so an
// empty or unknown kind still opens with a button checked.
TEST(FollowUpKind, TheCheckedKindFollowsTheRule) {
    struct Case {
        int kind;
        int button;
    };
    const Case cases[] = {{0, sel::kDaily},          {1, sel::kDaily},       {2, sel::kDaily},
                          {3, sel::kMonthlyDate},    {4, sel::kMonthlyDate}, {5, sel::kMonthlyWeek},
                          {6, sel::kMonthlyWeekday}, {7, sel::kYearly},      {8, sel::kWeekly},
                          {9, sel::kDateAndWeekday}, {10, sel::kHoliday},    {11, sel::kDaily}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FollowUpBench bench;
        RecurrenceRule rule;
        // The kind is set as a plain number so that the loop can also store values that have no
        // button of their own, such as 11.
        rule.setKindValue(static_cast<std::uint8_t>(c.kind));
        const RecurrenceRule before = rule;
        bench.services.expectDialog("WDVSEL", [&](FakeDialog& d) {
            EXPECT_TRUE(d.isChecked(c.button));
            d.press(kIdCancel);
        });
        // Cancel in WDVSEL ends the edit at once; no kind dialog is queued, so none may open. The
        // comparison also shows that an unknown kind is not tidied up on the way.
        EXPECT_FALSE(bench.edit(rule));
        EXPECT_EQ(rule, before);
    }
}

// Starts from an empty rule and enters nothing but the interval. What the dialog shows by default
// must therefore end up in the rule: days, exact, unlimited.
TEST(FollowUpKind, NoRuleOpensAsDailyEveryDayUnlimited) {
    FollowUpBench bench;
    RecurrenceRule rule;
    bench.services.expectDialog("WDVSEL", [](FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(sel::kDaily));
        d.press(kIdOk);
    });
    namespace f = ui::daily_followup_form;
    bench.services.expectDialog("WDVTAG", [](FakeDialog& d) {
        // An empty rule shows an empty interval rather than 0, so the user has to type one. The
        // count does show "0", but the unlimited box beside it is checked and decides.
        EXPECT_EQ(d.text(f::kInterval), "");
        EXPECT_TRUE(d.isChecked(f::kDays));
        EXPECT_TRUE(d.isChecked(f::kShared.exact));
        EXPECT_EQ(d.text(f::kShared.count), "0");
        EXPECT_TRUE(d.isChecked(f::kShared.unlimited));
        d.setText(f::kInterval, "7");
        d.press(kIdOk);
    });
    ASSERT_TRUE(bench.edit(rule));
    // The expected rule is built from zero with just the five values the dialog should write.
    // Comparing whole rules also catches a stray value in a field that this kind does not use.
    RecurrenceRule expected;
    expected.setCalendarLetter('G');
    expected.setKind(RuleKind::EveryNDays);
    expected.setP1(7);
    expected.setHolidayMode(followup::HolidayMode::Exact);
    // Unlimited is stored as the count -1; the "0" in the count field is not taken over.
    expected.setCount(-1);
    EXPECT_EQ(rule, expected) << "every byte not set stays 0";
}

// The starting rule is weekly, so in seven of the eight rounds the dialog opened belongs to
// another kind than the rule. Removing must clear the whole rule all the same and report true,
// because the rule has changed.
TEST(FollowUpKind, RemovingTheRuleLeavesSeventeenZeros) {
    const std::vector<std::pair<int, std::string>> kinds = {{sel::kDaily, "WDVTAG"},
                                                            {sel::kMonthlyDate, "WDVMONATDATUM"},
                                                            {sel::kMonthlyWeek, "WDVMONATWOCHE"},
                                                            {sel::kMonthlyWeekday, "WDVMONATWT"},
                                                            {sel::kYearly, "WDVJAHR"},
                                                            {sel::kWeekly, "WDVWOCHE"},
                                                            {sel::kDateAndWeekday, "WDVBEIDES"},
                                                            {sel::kHoliday, "WDVFT"}};
    for (const auto& [button, form] : kinds) {
        SCOPED_TRACE(form);
        FollowUpBench bench;
        RecurrenceRule rule;
        rule.setKind(RuleKind::Weekly);
        rule.setP1(2);
        rule.setCount(4);
        bench.expectKind(button, form, [](FakeDialog& d) { d.press(kRemove); });
        EXPECT_TRUE(bench.edit(rule));
        EXPECT_TRUE(rule.isNone());
    }
    FollowUpBench bench;
    RecurrenceRule rule;
    rule.setKind(RuleKind::Weekly);
    // WDVSEL has a button of its own for no follow-up. It clears the rule directly, without a kind
    // dialog in between, which is why only one dialog is queued.
    bench.services.expectDialog("WDVSEL", [](FakeDialog& d) { d.press(sel::kNoFollowUp); });
    EXPECT_TRUE(bench.edit(rule));
    EXPECT_TRUE(rule.isNone());
}

// The interval is changed to 9 before Cancel, so the test would notice a dialog that writes its
// entries into the rule while the user is still typing.
TEST(FollowUpKind, CancelInTheKindDialogKeepsTheRule) {
    FollowUpBench bench;
    RecurrenceRule rule;
    rule.setKind(RuleKind::EveryNDays);
    rule.setP1(3);
    rule.setCount(2);
    const RecurrenceRule before = rule;
    bench.expectKind(sel::kDaily, "WDVTAG", [](FakeDialog& d) {
        d.setText(ui::daily_followup_form::kInterval, "9");
        d.press(kIdCancel);
    });
    EXPECT_FALSE(bench.edit(rule));
    EXPECT_EQ(rule, before);
}

// Takes one value above and one below the range 0 to 999. Both are already in the rule when the
// dialog opens, so OK alone must trigger the check.
TEST(FollowUpCount, ACountOutsideItsRangeIsRefusedWithTheFieldKept) {
    namespace f = ui::daily_followup_form;
    // 1000 does not fit the three characters a user can type; it comes from a
    // rule written elsewhere.
    for (const int count : {1000, -2}) {
        SCOPED_TRACE(count);
        FollowUpBench bench;
        RecurrenceRule rule;
        rule.setKind(RuleKind::EveryNDays);
        rule.setP1(1);
        rule.setCount(static_cast<std::int16_t>(count));
        const RecurrenceRule before = rule;
        bench.expectKind(sel::kDaily, "WDVTAG", [&](FakeDialog& d) {
            // The count is checked only while unlimited is off; with the box on, the field is
            // ignored and OK would be accepted.
            d.check(f::kShared.unlimited, false);
            d.press(kIdOk);
            // A failed ASSERT leaves only this script, not the test. The check comes before the
            // reads and the Cancel below, which need the dialog to be still open.
            ASSERT_FALSE(d.ended());
            EXPECT_EQ(d.text(f::kShared.count), std::to_string(count));
            EXPECT_EQ(d.focus(), f::kShared.count);
            d.press(kIdCancel);
        });
        expectWarning(bench.services, "Anzahl Wiedervorlagen: ungültiger Wert (0 - 999)!");
        EXPECT_FALSE(bench.edit(rule));
        EXPECT_EQ(rule, before);
    }
}

// Sets apart two rules that look alike in the count field: an empty rule shows "0" with unlimited
// checked, a used-up rule shows "0" with it unchecked. Mixing them up would turn a finished rule
// into an endless one as soon as the user presses OK.
TEST(FollowUpCount, UsedUpRuleKeepsItsZeroAndUnlimitedIgnoresTheField) {
    namespace f = ui::daily_followup_form;
    FollowUpBench bench;
    RecurrenceRule rule;
    rule.setKind(RuleKind::EveryNDays);
    rule.setP1(1);
    rule.setCount(0);
    bench.expectKind(sel::kDaily, "WDVTAG", [](FakeDialog& d) {
        EXPECT_FALSE(d.isChecked(f::kShared.unlimited))
            << "a rule with no follow-ups left is not endless";
        d.press(kIdOk);
    });
    ASSERT_TRUE(bench.edit(rule));
    EXPECT_EQ(rule.count(), 0);

    // The second pass goes on with the used-up rule. "xyz" is no number, but no warning is queued:
    // with unlimited checked the text is not looked at, and the count becomes -1.
    bench.expectKind(sel::kDaily, "WDVTAG", [](FakeDialog& d) {
        d.setText(f::kShared.count, "xyz");
        d.check(f::kShared.unlimited, true);
        d.press(kIdOk);
    });
    ASSERT_TRUE(bench.edit(rule));
    EXPECT_EQ(rule.count(), -1);
}

// The values of WDVMONATDATUM: what each entry gives.
struct MonthlyDateCase {
    // Appears only in the trace, to tell which row failed.
    const char* name;
    const char* interval;
    const char* day;
    const char* message;  // nullptr: accepted, or refused without a message
    // Says both whether OK closes the dialog and whether the edit returns true. It cannot be
    // derived from the message, because day 0 has neither a message nor success.
    bool accepted;
};

// A negative day counts from the end of the month, so -1 is the last day. The rows sit on the
// edges of the ranges, 31 against 32 and interval 0 against 1, and the last one has both entries
// wrong to fix the order of the checks.
const MonthlyDateCase kMonthlyDateCases[] = {
    {"the last day of the month", "1", "-1", nullptr, true},
    {"the 31st", "2", "31", nullptr, true},
    {"day 0 is refused silently", "1", "0", nullptr, false},
    {"day 32", "1", "32", "Tag: ungültige Eingabe (-31..-1; 1..31)!", false},
    {"day -32", "1", "-32", "Tag: ungültige Eingabe (-31..-1; 1..31)!", false},
    {"an empty day", "1", "", "Tag: ungültige Eingabe (-31..-1; 1..31)!", false},
    {"interval 0", "0", "5", "Abstand: Ungültiger Wert (1 - 999)!", false},
    {"the interval is checked before the day", "x", "32", "Abstand: Ungültiger Wert (1 - 999)!",
     false},
};

TEST(FollowUpMonthlyDate, DayAndIntervalChecks) {
    namespace f = ui::monthly_date_followup_form;
    for (const auto& c : kMonthlyDateCases) {
        SCOPED_TRACE(c.name);
        FollowUpBench bench;
        RecurrenceRule rule;
        // The script captures the table row by reference. That works because edit() runs it within
        // the same round of the loop.
        bench.expectKind(sel::kMonthlyDate, "WDVMONATDATUM", [&](FakeDialog& d) {
            d.setText(f::kInterval, c.interval);
            d.setText(f::kDay, c.day);
            // These two boxes lead to the kind 4 and the holiday mode -1 checked at the end for
            // accepted rows.
            d.check(f::kWorkingDay, true);
            d.check(f::kShared.before, true);
            d.press(kIdOk);
            EXPECT_EQ(d.ended(), c.accepted);
            // A refused dialog stays open, so the script has to cancel it. That Cancel is also
            // what makes the edit return false.
            if (!c.accepted) {
                EXPECT_EQ(d.text(f::kDay), c.day) << "the entries stay";
                d.press(kIdCancel);
            }
        });
        if (c.message != nullptr) {
            expectWarning(bench.services, c.message);
        }
        EXPECT_EQ(bench.edit(rule), c.accepted);
        // verify() shows that the queued warning came; the message count after it shows that there
        // was no more than one, and none at all for day 0.
        bench.services.verify();
        EXPECT_EQ(bench.services.messages().size(), c.message != nullptr ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(rule.kind(), 4);
            EXPECT_EQ(rule.holidayMode(), -1);
            // The day is stored with its sign: "-1" gives p2 = -1, not a day worked out for some
            // particular month.
            EXPECT_EQ(rule.p2(), std::stoi(c.day));
            EXPECT_EQ(rule.calendarLetter(), 0) << "only kinds 1, 2 and 10 carry the letter";
        }
    }
}

// Each kind dialog filled as a user would, and what the rule then says.
struct KindCase {
    // Each row names the form, the WDVSEL button that leads to it and a script that only fills in
    // the controls; the test presses OK itself. Where the description is nullptr, the text is not
    // compared and the row checks just that the rule survives being opened again.
    const char* form;
    int button;
    std::function<void(FakeDialog&)> fill;
    const char* description;
};

// Each row is entered, described and then opened a second time. The yearly dialog has no row here
// because its date comes from a second dialog; it has its own test below.
TEST(FollowUpKinds, EachDialogBuildsItsRule) {
    const std::vector<KindCase> cases = {
        {"WDVTAG", sel::kDaily,
         [](FakeDialog& d) {
             // The script uses the control numbers directly. In this form 107 is the count and 108
             // the unlimited box, which must be unchecked for "12 Mal" to appear; 103 turns days
             // into "Werktag" and 106 gives "Wt. danach".
             d.setText(101, "3");
             d.check(103, true);
             d.check(106, true);
             d.check(108, false);
             d.setText(107, "12");
         },
         "Jeden 3. Werktag (Wt. danach)  12 Mal"},
        {"WDVMONATDATUM", sel::kMonthlyDate,
         [](FakeDialog& d) {
             d.setText(101, "2");
             // -1 comes out as "1.letzten". The count and its box are left alone, so the rule
             // stays on the default, unlimited.
             d.setText(102, "-1");
         },
         "Jeden 2. Mon. am 1.letzten  (exakt)   unbegrenzt"},
        {"WDVMONATWOCHE", sel::kMonthlyWeek,
         [](FakeDialog& d) {
             d.setText(101, "1");
             d.setText(102, "-1");
             d.changeSelection(103, 2);
         },
         nullptr},
        {"WDVMONATWT", sel::kMonthlyWeekday,
         [](FakeDialog& d) {
             d.setText(101, "1");
             d.setText(102, "2");
             // Weekday positions start at 0 with Monday, so 1 gives "Di." here and 4 gives
             // "Freitag" in WDVBEIDES.
             d.changeSelection(103, 1);
             d.check(109, true);
             d.check(108, false);
             d.setText(107, "12");
         },
         "Jeden 1. Mon. am 2. Di. (Ft. überspringen)  12 Mal"},
        {"WDVWOCHE", sel::kWeekly,
         [](FakeDialog& d) {
             d.setText(101, "2");
             d.changeSelection(102, 0);
         },
         nullptr},
        {"WDVBEIDES", sel::kDateAndWeekday,
         [](FakeDialog& d) {
             d.setText(101, "13");
             d.changeSelection(102, 4);
             // The shared controls sit one number lower in this form than in WDVTAG: 106 is the
             // count and 107 the unlimited box.
             d.check(107, false);
             d.setText(106, "3");
         },
         "Wenn Freitag auf den 13. fällt (exakt)  3 Mal"},
        {"WDVFT", sel::kHoliday,
         [](FakeDialog& d) {
             // The sign gives the side of the holiday: -2 becomes "2 Tage vor". Position 1 is
             // Ostermontag in the bench's list.
             d.setText(101, "-2");
             d.changeSelection(102, 1);
         },
         "2 Tage vor Ostermontag (exakt)   unbegrenzt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        FollowUpBench bench;
        RecurrenceRule rule;
        bench.expectKind(c.button, c.form, [&](FakeDialog& d) {
            c.fill(d);
            d.press(kIdOk);
            EXPECT_TRUE(d.ended());
        });
        ASSERT_TRUE(bench.edit(rule));
        if (c.description != nullptr) {
            // describeRule gives ANSI text, while the literals here are UTF-8. Without the
            // conversion the row with "überspringen" could not match.
            EXPECT_EQ(platform::ansiToUtf8(followup::describeRule(bench.calendar.get(), rule)),
                      c.description);
        }
        // Opening the rule again shows what was entered, and OK keeps it byte for byte.
        const RecurrenceRule made = rule;
        bench.services.expectDialog("WDVSEL", [&](FakeDialog& d) {
            EXPECT_TRUE(d.isChecked(c.button));
            d.press(kIdOk);
        });
        // Nothing is touched in the second pass, so reading the rule into the controls and back
        // must lose nothing. OK returns true even though the rule stays the same.
        bench.services.expectDialog(c.form, [](FakeDialog& d) { d.press(kIdOk); });
        ASSERT_TRUE(bench.edit(rule));
        EXPECT_EQ(rule, made);
    }
}

// One script presses OK three times on the same open dialog: week 6 is refused with a warning,
// week 0 silently, week -5 is accepted. Only one warning is queued and counted, so a message for
// week 0 would fail the test.
TEST(FollowUpKinds, WeekAndWeekdayValues) {
    namespace f = ui::monthly_week_followup_form;
    FollowUpBench bench;
    RecurrenceRule rule;
    bench.expectKind(sel::kMonthlyWeek, "WDVMONATWOCHE", [](FakeDialog& d) {
        EXPECT_EQ(d.items(f::kWeekday).size(), 7u);
        EXPECT_EQ(d.selectedIndex(f::kWeekday), 0) << "a new rule starts on the first weekday";
        d.setText(f::kInterval, "1");
        d.setText(f::kWeek, "6");
        d.press(kIdOk);
        d.setText(f::kWeek, "0");
        d.press(kIdOk);
        EXPECT_FALSE(d.ended()) << "week 0 is refused without a message";
        d.setText(f::kWeek, "-5");
        d.changeSelection(f::kWeekday, 2);
        d.press(kIdOk);
    });
    expectWarning(bench.services, "Wochennummer: ungültige Eingabe (-5..-1; 1..5)!");
    ASSERT_TRUE(bench.edit(rule));
    EXPECT_EQ(bench.services.messages().size(), 1u);
    EXPECT_EQ(rule.kind(), 5);
    EXPECT_EQ(rule.p1(), 1);
    EXPECT_EQ(rule.p2(), -5);
    // The weekday is stored as its position in the list: entry 2 gives p3 = 2, the third weekday.
    EXPECT_EQ(rule.p3(), 2);
}

// Day 0 brings the warning here, whereas WDVMONATDATUM refuses it without one.
TEST(FollowUpKinds, DateAndWeekdayTakesOnlyDaysOneToThirtyOne) {
    for (const char* day : {"0", "32", "-1"}) {
        SCOPED_TRACE(day);
        FollowUpBench bench;
        RecurrenceRule rule;
        bench.expectKind(sel::kDateAndWeekday, "WDVBEIDES", [&](FakeDialog& d) {
            d.setText(101, day);
            d.press(kIdOk);
            EXPECT_FALSE(d.ended());
            d.press(kIdCancel);
        });
        expectWarning(bench.services, "Tag: ungültige Eingabe (-31..-1; 1..31)!");
        EXPECT_FALSE(bench.edit(rule));
    }
}

// Runs the yearly dialog twice on one rule. The day goes to p1, the month to p2 and the interval
// to p3, and no year is stored.
TEST(FollowUpYearly, TheDateComesFromTheRuleOrTheDateDialog) {
    namespace f = ui::yearly_followup_form;
    FollowUpBench bench;
    RecurrenceRule rule;
    bench.expectKind(sel::kYearly, "WDVJAHR", [](FakeDialog& d) {
        EXPECT_EQ(d.text(f::kDate), "13. 1.") << "a new rule starts on the current date";
        d.press(f::kChangeDate);
        EXPECT_EQ(d.text(f::kDate), "13. 2.");
        d.setText(f::kInterval, "2");
        d.press(kIdOk);
    });
    // DATEDLG is queued second because it opens from inside the first script, when the change
    // button is pressed. One month forward turns 13 January into 13 February, and the outer script
    // reads that right after the press.
    bench.services.expectDialog("DATEDLG", [](FakeDialog& d) {
        d.press(ui::kIdMonthForward);
        d.press(kIdOk);
    });
    ASSERT_TRUE(bench.edit(rule));
    EXPECT_EQ(rule.kind(), 7);
    EXPECT_EQ(rule.p1(), 13);
    EXPECT_EQ(rule.p2(), 2);
    EXPECT_EQ(rule.p3(), 2);
    EXPECT_EQ(fixture::currentDate(*bench.calendar), (calendar::CalendarDate{13, 1, 2025}))
        << "the date dialog leaves the calendar's date as it was";

    // 29 February opens as itself although 2025 and 2026 have none.
    rule.setP1(29);
    // The month is still 2 from the first pass, so p1 = 29 makes the rule 29 February. OK must not
    // move it to the 28th or to 1 March.
    bench.expectKind(sel::kYearly, "WDVJAHR", [](FakeDialog& d) {
        EXPECT_EQ(d.text(f::kDate), "29. 2.");
        EXPECT_EQ(d.text(f::kInterval), "2");
        d.press(kIdOk);
    });
    ASSERT_TRUE(bench.edit(rule));
    EXPECT_EQ(rule.p1(), 29);
    EXPECT_EQ(rule.p2(), 2);
}

// The rule outlives the first bench and is then opened under a second calendar with the same three
// holidays but another type letter.
TEST(FollowUpHoliday, TheHolidayIsFoundOnlyUnderTheSameKindOfCalendar) {
    namespace f = ui::holiday_followup_form;
    RecurrenceRule rule;
    {
        FollowUpBench bench;
        bench.expectKind(sel::kHoliday, "WDVFT", [](FakeDialog& d) {
            EXPECT_EQ(d.items(f::kHoliday),
                      (std::vector<std::string>{"Neujahr", "Ostermontag", "Heiligabend"}));
            EXPECT_EQ(d.selectedIndex(f::kHoliday), 0);
            EXPECT_EQ(d.text(f::kDistance), "");
            // 100 is just past the limit of 99 and is refused, and the dialog stays open for the
            // valid second try.
            d.setText(f::kDistance, "100");
            d.press(kIdOk);
            d.setText(f::kDistance, "3");
            d.changeSelection(f::kHoliday, 2);
            d.press(kIdOk);
        });
        expectWarning(bench.services, "Abstand vom Feiertag ungültig (-99..99)!");
        ASSERT_TRUE(bench.edit(rule));
        // The rule keeps a copy of the holiday's record, not its position in the list. The
        // comparison leaves out the first three bytes of both sides.
        const auto record = calendar::encodeHolidayRecord(bench.calendar->holidays()[2]);
        const auto stored = rule.holidayRecord();
        EXPECT_EQ(rule.kind(), 10);
        EXPECT_EQ(rule.calendarLetter(), 'G');
        EXPECT_EQ(rule.distance(), 3);
        EXPECT_TRUE(std::equal(record.begin() + 3, record.end(), stored.begin() + 3))
            << "the holiday's record except its first year, which holds the distance";

        bench.expectKind(sel::kHoliday, "WDVFT", [](FakeDialog& d) {
            EXPECT_EQ(d.selectedIndex(f::kHoliday), 2);
            EXPECT_EQ(d.text(f::kDistance), "3");
            d.press(kIdCancel);
        });
        EXPECT_FALSE(bench.edit(rule));
    }
    // The same rule under a calendar of substitute days ("E").
    FollowUpBench other;
    // The rule carries the letter 'G', so it no longer matches this calendar. Heiligabend is in
    // the list here too, yet the dialog opens as for a new rule, with the first holiday and no
    // distance.
    other.calendar->header().typeLetter = calendar::kTypeSubstituteDays;
    other.expectKind(sel::kHoliday, "WDVFT", [](FakeDialog& d) {
        EXPECT_EQ(d.selectedIndex(f::kHoliday), 0);
        EXPECT_EQ(d.text(f::kDistance), "");
        d.press(kIdCancel);
    });
    EXPECT_FALSE(other.edit(rule));
}

// Four of the kinds need weekday names and one needs holidays, so each row empties just the list
// that its dialog would show. The warning has to come in place of the kind dialog, and the daily
// rule set beforehand must survive.
TEST(FollowUpNames, ACalendarWithoutNamesOpensNoListDialog) {
    struct Case {
        int button;
        bool noWeekdays;
        const char* message;
    };
    const Case cases[] = {
        {sel::kMonthlyWeek, true, "Der Kalender enthält keine Wochentagsnamen."},
        {sel::kMonthlyWeekday, true, "Der Kalender enthält keine Wochentagsnamen."},
        {sel::kWeekly, true, "Der Kalender enthält keine Wochentagsnamen."},
        {sel::kDateAndWeekday, true, "Der Kalender enthält keine Wochentagsnamen."},
        {sel::kHoliday, false, "Der Kalender enthält keine Feiertage."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        FollowUpBench bench;
        if (c.noWeekdays) {
            bench.calendar->weekdayNames().clear();
        } else {
            fixture::setHolidays(*bench.calendar, {});
        }
        RecurrenceRule rule;
        rule.setKind(RuleKind::EveryNDays);
        rule.setP1(4);
        const RecurrenceRule before = rule;
        // expectKind does not fit here: it would also queue the kind dialog, which must not open.
        bench.services.expectDialog("WDVSEL", [&](FakeDialog& d) {
            d.check(c.button, true);
            d.press(kIdOk);
        });
        bench.services.expectMessage(
            support::MessageMatch::containing(c.message, "Achtung!", Icon::Warning));
        EXPECT_FALSE(bench.edit(rule));
        EXPECT_EQ(rule, before);
        EXPECT_EQ(bench.services.dialogs(), std::vector<std::string>{"WDVSEL"});
    }
}

// Follows a rule through EDITTERM: the encoded bytes are shown as text, the button opens WDVSEL on
// top, and the text changes as soon as that closes. The appointment ends up with all recurrence
// bytes zero after OK.
TEST(FollowUpInAppointment, TheRuleTextFollowsAndReachesTheAppointmentAtOk) {
    FollowUpBench bench;
    appointments::Appointment a;
    a.date = kToday;
    followup::RecurrenceRule weekly;
    // p2 is left at 0, which is Monday, as the text expected below shows.
    weekly.setKind(RuleKind::Weekly);
    weekly.setP1(1);
    weekly.setCount(-1);
    a.recurrence = followup::encodeRule(weekly);
    namespace e = ui::appointment_form;
    bench.services.expectDialog("EDITTERM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(e::kFollowUp), "Alle 1 Wochen Montag. (exakt)   unbegrenzt");
        d.press(e::kFollowUpButton);
        EXPECT_EQ(d.text(e::kFollowUp), "Keine Wiedervorlage");
        d.press(kIdOk);
    });
    bench.services.expectDialog("WDVSEL", [](FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(sel::kWeekly));
        d.press(sel::kNoFollowUp);
    });
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(a.recurrence, appointments::RecurrenceBytes{});
}

}  // namespace
}  // namespace fixture
