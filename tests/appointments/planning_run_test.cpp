/*
 * Plans follow-ups of recurring appointments in a fixture book and checks which copies are stored
 * and where the remaining count ends up. A source is stored with its encoded rule,
 * collectPlannable gathers the record numbers due up to an end date, and planAppointments works
 * through them; some tests call planOne directly for a single source. The planner stores and asks
 * whether to go on through Observer, which can refuse or stop at a chosen point. A count of -1 is
 * unlimited, 0 is used up, and any other is the number of copies still to make. The count travels
 * to the last appointment stored, so a later run can continue from there.
 */
#include "appointments/planning_run.h"

#include <gtest/gtest.h>

#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "followup/next_occurrence.h"
#include "followup/rule_fixture.h"

namespace fixture {
namespace {

using appointments::Appointment;
using appointments::AppointmentSelection;
using appointments::BookContext;
using appointments::collectPlannable;
using appointments::nextPlanDate;
using appointments::planAppointments;
using appointments::PlanningObserver;
using appointments::planOne;
using appointments::PlanOutcome;
using appointments::PlanResult;
using appointments::storeAppointment;

using followup::HolidayMode;
using followup::RecurrenceRule;
using followup::RuleKind;

// A rule of the test calendar's type G; its count comes third, as the runs
// here are read.
RecurrenceRule plannedRule(RuleKind kind, int p1, int count, int p2 = 0, int p3 = 0,
                           HolidayMode mode = HolidayMode::Exact) {
    // The fixture's rule() takes the count last, so the arguments change places here.
    // plannedRule(RuleKind::EveryNDays, 7, 2) means every 7 days, two copies.
    RecurrenceRule r = rule(kind, p1, p2, p3, mode, count);
    r.setCalendarLetter('G');
    return r;
}

// Stores through storeAppointment, as the planner does; can be made to refuse
// the n-th store or to stop after n copies.
class Observer final : public PlanningObserver {
public:
    explicit Observer(BookFixture& f) : m_f(f) {}
    // Counts every attempt, refused ones included, starting at 1. A refused store leaves the book
    // untouched, and because the test is for equality only that one attempt fails; later ones go
    // through. The default of -1 never matches.
    bool store(Appointment& a) override {
        ++stores;
        if (stores == refuseStore) {
            return false;
        }
        BookContext c = m_f.context();
        return storeAppointment(c, a);
    }
    // True lets the run go on. With stopAfter = 2 the first copy gives 1 < 2 and continues, the
    // second gives 2 < 2 and stops; a negative value never stops.
    bool planned(int copies) override { return stopAfter < 0 || copies < stopAfter; }
    bool noFurtherDate(const Appointment& a) override {
        noDate.push_back(a.text);
        return goOn;
    }
    bool continueAfterFailure(const Appointment&) override { return goOn; }

    int stores = 0;
    int refuseStore = -1;
    int stopAfter = -1;
    // The answer to both questions, after a source without a further date and after a failed one.
    bool goOn = false;
    std::vector<std::string> noDate;

private:
    BookFixture& m_f;
};

// A source appointment with rule r, stored through storeAppointment as the
// planner stores; false when the store refuses it.
bool storeSource(BookFixture& f, Appointment& a, calendar::DayNumber date, const RecurrenceRule& r,
                 const std::string& text = "Kontrolle", int start = -1) {
    // Stored twice: add creates the record without a rule, then the second store writes the rule
    // into the same record. Neither goes through Observer, so its count covers the planner's
    // stores alone.
    a = f.add(date, start, 30, 1, text);
    a.recurrence = followup::encodeRule(r);
    BookContext c = f.context();
    return storeAppointment(c, a);
}

// Every appointment of the book in date order as "d.m. count".
std::vector<std::string> contentsOf(BookFixture& f) {
    AppointmentSelection all;
    // The upper bound is the largest 32-bit value, so even the appointment at the calendar's last
    // day is found.
    EXPECT_TRUE(f.book->queryByDate(0, 2147483647, all));
    std::vector<std::string> out;
    for (const auto& a : all.items()) {
        const auto d = calendar::dateOf(a.date);
        // The count is decoded from the stored record, so it shows what a later run would find:
        // "17.1. 4" has four copies still to come. The year is left out.
        out.push_back(std::to_string(d.day) + "." + std::to_string(d.month) + ". " +
                      std::to_string(followup::decodeRule(a.recurrence).count()));
    }
    return out;
}

class PlanningTest : public ::testing::Test {
protected:
    PlanningTest() {
        f.open();
        // The same letter that plannedRule puts into its rules.
        f.calendar.header().typeLetter = 'G';
    }

    Appointment source(calendar::DayNumber date, const RecurrenceRule& r,
                       const std::string& text = "Kontrolle", int start = -1) {
        Appointment a;
        EXPECT_TRUE(storeSource(f, a, date, r, text, start));
        return a;
    }

    // The numbers are complete before the first copy is stored, so copies made by this run are not
    // sources of the same run. The observer keeps its store count from one call to the next.
    PlanResult planBook(calendar::DayNumber end) {
        std::vector<std::int32_t> numbers;
        EXPECT_TRUE(collectPlannable(*f.book, end, numbers));
        return planAppointments(*f.book, f.calendar, observer, numbers, end);
    }

    std::vector<std::string> contents() { return contentsOf(f); }

    BookFixture f;
    // Must stay below f: members are initialised in the order of declaration, and the observer
    // keeps a reference to the book fixture.
    Observer observer{f};
};

TEST_F(PlanningTest, AnUnlimitedRuleMovesItsCountToTheLastCopyAndASecondRunGoesOnFromThere) {
    source(day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, -1));
    // Seven-day steps from the 10th give 17, 24 and 31 January; the end date itself still counts.
    // The -1 moves to the 31st and the source drops to 0, so the second run starts from the 31st
    // alone and adds 7 and 14 February.
    PlanResult first = planBook(day(31, 1, 2025));
    EXPECT_EQ(first.copies, 3);
    EXPECT_FALSE(first.stopped);
    EXPECT_EQ(contents(), (std::vector<std::string>{"10.1. 0", "17.1. 0", "24.1. 0", "31.1. -1"}));

    PlanResult second = planBook(day(14, 2, 2025));
    EXPECT_EQ(second.copies, 2);
    EXPECT_EQ(contents(), (std::vector<std::string>{"10.1. 0", "17.1. 0", "24.1. 0", "31.1. 0",
                                                    "7.2. 0", "14.2. -1"}));
}

TEST_F(PlanningTest, ACountOfTwoGivesTwoCopiesAndEndsThere) {
    source(day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 2));
    // 31 January would still lie within the end date, so it is the count that ends the run after
    // the 24th.
    EXPECT_EQ(planBook(day(31, 1, 2025)).copies, 2);
    EXPECT_EQ(contents(), (std::vector<std::string>{"10.1. 0", "17.1. 0", "24.1. 0"}));
    // Nothing has follow-ups left: a later run plans nothing.
    std::vector<std::int32_t> numbers;
    EXPECT_TRUE(collectPlannable(*f.book, day(31, 12, 2025), numbers));
    EXPECT_TRUE(numbers.empty());
}

TEST_F(PlanningTest, EndDatesBeforeOnAndAfterAFollowUp) {
    struct EndCase {
        const char* name;
        calendar::DayNumber end;
        std::vector<std::string> expected;
    };
    // The first follow-up is 10 + 7 = 17 January. Making it uses one of the five, so the copy
    // carries 4; the next would be the 24th, beyond all three end dates.
    const EndCase cases[] = {
        {"before the first follow-up: unchanged", day(16, 1, 2025), {"10.1. 5"}},
        {"on the first follow-up: it is planned", day(17, 1, 2025), {"10.1. 0", "17.1. 4"}},
        {"a day after it", day(18, 1, 2025), {"10.1. 0", "17.1. 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new book for each case, so that copies from the case before cannot show up in the
        // contents.
        BookFixture fresh;
        fresh.open();
        Observer o(fresh);
        Appointment a;
        ASSERT_TRUE(
            storeSource(fresh, a, day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 5)));
        int copies = 0;
        const PlanOutcome outcome = planOne(fresh.calendar, o, c.end, a, copies);
        EXPECT_EQ(outcome, c.end < day(17, 1, 2025) ? PlanOutcome::NotDue : PlanOutcome::Planned);
        EXPECT_EQ(contentsOf(fresh), c.expected);
    }
}

TEST_F(PlanningTest, TheBookRunTakesOnlyRulesWithFollowUpsDatedUpToTheEnd) {
    // Only the first of the four qualifies for an end on the 19th: the second has no rule, the
    // third has a count of 0, and the fourth is itself dated the 20th.
    source(day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 1), "mit Regel");
    f.add(day(11, 1, 2025), -1, 30, 1, "ohne Regel");
    source(day(12, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 0), "verbraucht");
    source(day(20, 1, 2025), plannedRule(RuleKind::EveryNDays, 1, 3), "zu spät");
    std::vector<std::int32_t> numbers;
    ASSERT_TRUE(collectPlannable(*f.book, day(19, 1, 2025), numbers));
    ASSERT_EQ(numbers.size(), 1u);
    Appointment a;
    a.recordNumber = numbers[0];
    ASSERT_TRUE(f.book->readAppointment(a));
    EXPECT_EQ(a.text, "mit Regel");
}

TEST_F(PlanningTest, ARuleThatGivesNoFurtherDateChangesNothingAndSaysSo) {
    // Every day, from the calendar's last day: there is no date after it.
    source(day(31, 12, 2399), plannedRule(RuleKind::EveryNDays, 1, -1));
    observer.goOn = false;
    // The end is the source's own date, which is still collected, so the run reaches the rule and
    // finds that it gives no date.
    const PlanResult result = planBook(day(31, 12, 2399));
    EXPECT_EQ(result.copies, 0);
    EXPECT_EQ(observer.noDate, (std::vector<std::string>{"Kontrolle"}));
    // The source keeps its count: its rule is not used up by a run that made nothing.
    EXPECT_EQ(contents(), (std::vector<std::string>{"31.12. -1"}));
}

TEST_F(PlanningTest, DatesAlwaysMoveForwardEvenWhereTheRuleFallsBackBeforeItsBase) {
    // The first Monday of the month, a working day before a free day, from Good
    // Friday 29 March 2024: Easter Monday 1 April falls back over the weekend and
    // Good Friday to Thursday 28 March, a day before the base. Followed date by
    // date, the run would make a copy dated before its source.
    auto holiday = [](int value, const char* name) {
        calendar::HolidayRule h;
        h.active = true;
        h.kind = calendar::kEasterRelative;
        h.value = static_cast<std::int16_t>(value);
        h.name = name;
        return h;
    };
    // The values are days from Easter Sunday, 31 March in 2024: -2 is Friday 29 March and 1 is
    // Monday 1 April. The weekend day must be free as well, or falling back would stop there,
    // after the base, and the case would not arise.
    f.calendar.editHolidays() = {holiday(-2, "Karfreitag"), holiday(1, "Ostermontag")};
    f.calendar.header().weekendDay1Active = true;
    const RecurrenceRule firstMonday =
        plannedRule(RuleKind::MonthlyOnWeekday, 1, -1, 1, 0, HolidayMode::WorkingDayBefore);
    // Shows first that the plain rule really steps back; nextPlanDate must then pass over that
    // date and take the first Monday of May, the 6th.
    ASSERT_EQ(followup::nextOccurrence(f.calendar, day(29, 3, 2024), firstMonday),
              day(28, 3, 2024));
    EXPECT_EQ(nextPlanDate(f.calendar, day(29, 3, 2024), firstMonday), day(6, 5, 2024));

    source(day(29, 3, 2024), firstMonday);
    // The copies fall on 6 May and 3 June. The next first Monday is 1 July, past the end, so the
    // unlimited count rests on the June copy.
    const PlanResult result = planBook(day(30, 6, 2024));
    EXPECT_EQ(result.copies, 2);
    EXPECT_EQ(contents(), (std::vector<std::string>{"29.3. 0", "6.5. 0", "3.6. -1"}));
}

TEST_F(PlanningTest, AStoppedRunGivesTheRestOfTheCountToTheLastAppointmentItStored) {
    source(day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 10));
    struct StopCase {
        const char* name;
        int refuseStore;
        int stopAfter;
        std::vector<std::string> expected;
    };
    // The rest is 10 less the copies stored: one copy leaves 9 on the 17th, two leave 8 on the
    // 24th, and none leaves 10 on the source.
    const StopCase cases[] = {
        // Store 1 is the source, 2 the copy of 17 January, 3 that of 24 January.
        {"the second copy refused", 3, -1, {"10.1. 0", "17.1. 9"}},
        {"the first copy refused: the source keeps its count", 2, -1, {"10.1. 10"}},
        {"stopped by the user after two copies", -1, 2, {"10.1. 0", "17.1. 0", "24.1. 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookFixture fresh;
        fresh.open();
        Observer o(fresh);
        o.refuseStore = c.refuseStore;
        o.stopAfter = c.stopAfter;
        Appointment a;
        ASSERT_TRUE(
            storeSource(fresh, a, day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 10)));
        int copies = 0;
        // Up to 28 February seven copies would fit, so neither the end date nor the count of ten
        // ends the run before the refusal or the stop does.
        const PlanOutcome outcome = planOne(fresh.calendar, o, day(28, 2, 2025), a, copies);
        EXPECT_EQ(outcome, c.stopAfter > 0 ? PlanOutcome::Stopped : PlanOutcome::Failed);
        EXPECT_EQ(contentsOf(fresh), c.expected);
        // A later run goes on from where this one stopped.
        std::vector<std::int32_t> numbers;
        ASSERT_TRUE(collectPlannable(*fresh.book, day(28, 2, 2025), numbers));
        // Exactly one appointment may still carry a count; two would plan the same dates twice,
        // and none would end the series early.
        EXPECT_EQ(numbers.size(), 1u);
    }
}

TEST_F(PlanningTest, AFailedSourceStopsThePlannersRunButNotOneThatGoesOn) {
    source(day(10, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 1), "erster");
    source(day(11, 1, 2025), plannedRule(RuleKind::EveryNDays, 7, 1), "zweiter");
    // The planner's first store is that of the source "erster". With goOn false its failure ends
    // the run before "zweiter" is planned.
    observer.refuseStore = 1;
    PlanResult stopped = planBook(day(31, 1, 2025));
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.failed, 1);
    EXPECT_EQ(stopped.copies, 0);

    // The count has to start again, because refuseStore = 1 would not match a running count that
    // is already past it.
    observer.stores = 0;
    observer.goOn = true;
    // The failed source kept its count, so both are collected again. "erster" is refused once
    // more, and "zweiter" then gets its one copy, on 18 January.
    PlanResult goneOn = planBook(day(31, 1, 2025));
    EXPECT_FALSE(goneOn.stopped);
    EXPECT_EQ(goneOn.failed, 1);
    EXPECT_EQ(goneOn.copies, 1);
}

}  // namespace
}  // namespace fixture
