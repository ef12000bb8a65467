/*
 * Checks how follow-up rules are turned into appointments, from the marked lines of a list and
 * from the whole book, and how their coming dates are previewed. A test adds appointments, queues
 * the end date and any dialog or message in the order they will appear, starts the run and then
 * compares the book. Each line of bookContents() ends with the count left. That number carries the
 * main rule: a planned source drops to 0 and its newest copy takes over the rest, so a later run
 * goes on from there. The runs that end early, by the user, by a conflict or at the calendar's
 * end, must leave the book in that same state.
 */
#include "ui/followup/planning_commands.h"

#include <gtest/gtest.h>

#include "ui/followup/preview_dialog.h"
#include "ui/list/list_fixture.h"

namespace fixture {
namespace {

using ListKind = ap::ListKind;
using PeriodKind = ap::PeriodKind;

class PlanningCommandsTest : public ListFixture {
protected:
    // Built from the fixture's own services, book and notices, so what a run over the whole book
    // does can be checked through the same members as a run from a list.
    ui::PlanningContext planning() { return ui::PlanningContext{services, bookContext(), notices}; }
};

// Counting 7 days on from 10 January gives the 17th, 24th and 31st; the end date itself still
// counts. The marked line without a rule is passed over silently because the other one can be
// planned.
TEST_F(PlanningCommandsTest, PlanningTheMarkedLinesFillsAnOpenListOfAll) {
    add(10, 1, 2025, -1, "Kontrolle", 1, 1, everyDays(7, -1));
    add(10, 1, 2025, -1, "ohne Regel");
    auto& all = openList(ListKind::All, 0, PeriodKind::All, 1, 1, 2025);
    auto& day = openList(ListKind::All, 0, PeriodKind::Day, 10, 1, 2025);
    day.list().userClick(0);
    // The modifier adds this line to the marked ones instead of replacing the first.
    day.list().userClick(1, {true, false, false});
    expectDate(31, 1, 2025);
    EXPECT_TRUE(day.menuCommand(resources::kCmdPlanList));
    services.verify();
    // The list of all was open before the run and must pick up the three copies by itself.
    EXPECT_EQ(texts(all), (std::vector<std::string>{"Kontrolle", "ohne Regel", "Kontrolle",
                                                    "Kontrolle", "Kontrolle"}));
    EXPECT_EQ(bookContents(),
              (std::vector<std::string>{"10.1.2025 Kontrolle 0", "10.1.2025 ohne Regel 0",
                                        "17.1.2025 Kontrolle 0", "24.1.2025 Kontrolle 0",
                                        "31.1.2025 Kontrolle -1"}));
    // The day list keeps its two lines, the source with its count taken.
    EXPECT_EQ(texts(day), (std::vector<std::string>{"Kontrolle", "ohne Regel"}));
    EXPECT_EQ(services.progressCaptions().back(), "Planung");
    EXPECT_EQ(services.progressTexts().back(), "3 Termine geplant");
}

// A rule with count 0 is used up and is treated like no rule at all. If nothing marked can be
// planned, one warning comes after the date has been entered.
TEST_F(PlanningCommandsTest, WithoutAFollowUpToPlanTheRunSaysSoAndChangesNothing) {
    add(10, 1, 2025, -1, "ohne Regel");
    add(10, 1, 2025, -1, "verbraucht", 1, 1, everyDays(7, 0));
    auto& day = openList(ListKind::All, 0, PeriodKind::Day, 10, 1, 2025);
    day.list().userClick(0);
    day.list().userClick(1, {true, false, false});
    expectDate(31, 1, 2025);
    services.expectMessage(
        {"Keine wiedervorzulegenden Termine markiert!", "Achtung!", platform::Icon::Warning});
    day.planMarked();
    services.verify();

    // The same over the whole book, and nothing at all when the date is cancelled.
    expectDate(31, 1, 2025);
    services.expectMessage(
        {"Keine wiedervorzulegenden Termine markiert!", "Achtung!", platform::Icon::Warning});
    auto context = planning();
    ui::planFromBook(context);
    // No message is queued for this run: cancelling the date ends it before the book is searched.
    services.expectDialog("DATEDLG", [](support::FakeDialog& d) { d.press(platform::kIdCancel); });
    ui::planFromBook(context);
    services.verify();
    EXPECT_EQ(bookContents(),
              (std::vector<std::string>{"10.1.2025 ohne Regel 0", "10.1.2025 verbraucht 0"}));
}

// Up to 31 January the first rule alone would give 25 copies. Stopping after three leaves copies
// on the 7th, 8th and 9th, with -1 on the last.
TEST_F(PlanningCommandsTest, TheBookRunPlansEveryDueRuleAndStopsWhenTheUserStopsIt) {
    add(6, 1, 2025, -1, "erste", 1, 1, everyDays(1, -1));
    add(7, 1, 2025, -1, "zweite", 1, 1, everyDays(1, -1));
    services.cancelProgressAfter(3);
    expectDate(31, 1, 2025);
    auto context = planning();
    ui::planFromBook(context);
    services.verify();
    // Three copies of the first, then "Abbrechen": the last copy carries the
    // rest of the count and the second rule waits for the next run.
    EXPECT_EQ(bookContents(), (std::vector<std::string>{"6.1.2025 erste 0", "7.1.2025 erste 0",
                                                        "7.1.2025 zweite -1", "8.1.2025 erste 0",
                                                        "9.1.2025 erste -1"}));
}

// The second copy would fall on 24 January at the time already taken by "belegt". Cancelling the
// dialog for the clash drops that copy, while the one stored before it stays.
TEST_F(PlanningCommandsTest, AConflictGivenUpStopsTheRunAndKeepsWhatWasStored) {
    add(10, 1, 2025, 540, "wöchentlich", 1, 1, everyDays(7, -1));
    add(24, 1, 2025, 540, "belegt");
    expectDate(31, 1, 2025);
    services.expectDialog("TERMANPASSEN",
                          [](support::FakeDialog& d) { d.press(platform::kIdCancel); });
    auto context = planning();
    ui::planFromBook(context);
    services.verify();
    // 24 January is busy: the copy of 17 January keeps the rule going.
    EXPECT_EQ(bookContents(),
              (std::vector<std::string>{"10.1.2025 wöchentlich 0", "17.1.2025 wöchentlich -1",
                                        "24.1.2025 belegt 0"}));
}

// The first rule reaches 30 December and the second 25 December; their next dates would lie in
// 2400. Reaching the end must not stop the run before the second rule has had its turn, and the
// single queued message shows that the warning is not repeated for each rule.
TEST_F(PlanningCommandsTest, RulesRunningIntoTheCalendarsEndAreAllPlannedAndToldOnce) {
    add(2, 12, 2399, -1, "erste", 1, 1, everyDays(7, -1));
    add(4, 12, 2399, -1, "zweite", 1, 1, everyDays(7, -1));
    expectDate(31, 12, 2399);
    services.expectMessage(
        {"Kalendarium für gewählten Zeitraum ungültig!", "Achtung!", platform::Icon::Warning});
    auto context = planning();
    ui::planFromBook(context);
    services.verify();
    EXPECT_EQ(bookContents(),
              (std::vector<std::string>{
                  "2.12.2399 erste 0", "4.12.2399 zweite 0", "9.12.2399 erste 0",
                  "11.12.2399 zweite 0", "16.12.2399 erste 0", "18.12.2399 zweite 0",
                  "23.12.2399 erste 0", "25.12.2399 zweite -1", "30.12.2399 erste -1"}));
    // The progress counts the copies of the whole run.
    EXPECT_EQ(services.progressTexts().back(), "7 Termine geplant");
}

TEST_F(PlanningCommandsTest, PreviewShowsTenDatesOrMarksWhereTheRuleEnds) {
    calendar.editHolidays() = {[] {
        calendar::HolidayRule r;
        r.name = "Ein Feiertag mit langem Namen";
        r.kind = calendar::kFixedDate;
        r.value = 22;  // 22 January
        r.active = true;
        return r;
    }()};
    ap::Appointment weekly;
    // The preview starts after the appointment's own date: from 8 January the first line is the
    // 15th.
    weekly.date = calendar::dayNumberOf(8, 1, 2025);
    weekly.recurrence = followup::encodeRule(everyDays(7, 2));
    const std::string text = platform::ansiToUtf8(ui::previewText(calendar, weekly));
    // The 22nd is the holiday set above, and its name is cut after 20 characters.
    EXPECT_TRUE(text.starts_with("Mi., 15. 1. 2025\rMi., 22. 1. 2025 (Ein Feiertag mit lan)\r"))
        << text;
    // Ten lines come out although the rule's count is 2. Each ends with a carriage return alone.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 10);
    EXPECT_EQ(text.find('\n'), std::string::npos);

    // Three dates left before the calendar's end: three lines and the marker.
    ap::Appointment late;
    // From 1 December, steps of 10 days give the 11th, 21st and 31st. The next date would be in
    // 2400, so the marker follows and the list ends there.
    late.date = calendar::dayNumberOf(1, 12, 2399);
    late.recurrence = followup::encodeRule(everyDays(10, -1));
    EXPECT_EQ(platform::ansiToUtf8(ui::previewText(calendar, late)),
              "Sa., 11.12. 2399\rDi., 21.12. 2399\rFr., 31.12. 2399\rFehler!\r");

    services.expectDialog("VORSCHAUDLG", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kPreviewText),
                  "Sa., 11.12. 2399\rDi., 21.12. 2399\rFr., 31.12. 2399\rFehler!\r");
        d.press(platform::kIdOk);
    });
    ui::showPreview(services, calendar, late);
    // Without a rule the warning takes the place of the dialog, so no second VORSCHAUDLG is
    // queued.
    services.expectMessage({"Keine Wiedervorlage angegeben!", "", platform::Icon::Warning});
    ui::showPreview(services, calendar, ap::Appointment{});
    services.verify();
}

}  // namespace
}  // namespace fixture
