// The reminders over a real book, a fake clock (the services' now), a timer
// fired by the test as the message loop would, and a notifier that records.

#include "reminders/reminder_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appointments/appointment_selection.h"
#include "appointments/book_fixture.h"
#include "appointments/store_appointment.h"
#include "calendar/date.h"

namespace {

using appointments::Appointment;

// Day 0 of these tests: times are seconds from its midnight, and a date is kToday plus the whole
// days in them.
constexpr std::int32_t kToday = fixture::kMonday;

// Holds one wake-up at most, as start() replaces the one before. Nothing runs by itself:
// runUntil() takes the work out and calls it.
class FakeTimer final : public platform::Timer {
public:
    explicit FakeTimer(const std::int64_t& clock) : m_clock(clock) {}
    void start(std::int64_t milliseconds, std::function<void()> due) override {
        ASSERT_GE(milliseconds, 0);
        // Rounded up to whole seconds, so that the wake-up never comes before the time asked for:
        // 1500 ms make 2 seconds, 1000 make 1, and 0 is due at once.
        dueAt = m_clock + (milliseconds + 999) / 1000;
        work = std::move(due);
    }
    // dueAt keeps its old value, so work alone tells whether a wake-up is pending.
    void stop() override { work = nullptr; }

    std::int64_t dueAt = 0;  // seconds since the test's first midnight
    std::function<void()> work;

private:
    const std::int64_t& m_clock;
};

struct Shown {
    std::string title;
    std::string body;
    std::int64_t at;
};

class RecordingNotifier final : public platform::Notifier {
public:
    explicit RecordingNotifier(const std::int64_t& clock) : m_clock(clock) {}
    bool notify(std::string_view title, std::string_view body) override {
        // Recorded whatever the answer is, so refused attempts are counted too.
        shown.push_back({std::string(title), std::string(body), m_clock});
        return answers;
    }
    bool answers = true;
    std::vector<Shown> shown;

private:
    const std::int64_t& m_clock;
};

// at(9, 45) is 35100, and at(0, 15, 1), a quarter past midnight on the next day, is 87300.
constexpr std::int64_t at(int hour, int minute, int dayOffset = 0) {
    return std::int64_t{dayOffset} * 86400 + hour * 3600 + minute * 60;
}

class ReminderTest : public ::testing::Test {
protected:
    ReminderTest() {
        book.open();
        setClock(at(8, 0));
    }

    // Two views of time must agree, so both are set here: the seconds read by timer and notifier,
    // and the date and time given to the services. 87300 becomes the day after kToday, 0:15:00.
    // Negative seconds would not work, as division and remainder cut towards zero.
    void setClock(std::int64_t seconds) {
        clock = seconds;
        const calendar::CalendarDate date =
            calendar::dateOf(kToday + static_cast<std::int32_t>(seconds / 86400));
        const int inDay = static_cast<int>(seconds % 86400);
        book.ui.setNow(
            {date.year, date.month, date.day, inDay / 3600, inDay / 60 % 60, inDay % 60});
    }

    // The message loop until `target`: every wake-up due by then runs at its time.
    void runUntil(std::int64_t target) {
        while (timer.work && timer.dueAt <= target) {
            // A wake-up that is overdue runs at the present clock, which is not turned back for
            // it.
            setClock(std::max(clock, timer.dueAt));
            // Taken out and cleared before the call, since the work may start the timer again and
            // clearing afterwards would throw that wake-up away. A moved-from std::function has no
            // specified content, hence the explicit null.
            auto work = std::move(timer.work);
            timer.work = nullptr;
            work();
        }
        setClock(target);
    }

    void startPlanner(std::vector<std::int16_t> areas = {1}, std::int16_t minutes = 15) {
        settings::ReminderSettings settings;
        settings.minutes = minutes;
        settings.areas = std::move(areas);
        scheduler.configure(settings);
        // No time passes here, but a wake-up due at this very moment gets its turn.
        runUntil(clock);
    }

    // Stored as the planner stores: the scheduler hears of it.
    Appointment store(Appointment a) {
        // The scheduler is part of the context, so additions, changes and deletions made through
        // here reach it while it runs.
        appointments::BookContext context{*book.book, scheduler, book.areas, book.calendar,
                                          book.hours};
        EXPECT_TRUE(appointments::storeAppointment(context, a)) << a.text;
        return a;
    }
    // Five minutes long, so that none collides with another of its area.
    Appointment store(std::int32_t date, int start, int area, const std::string& text) {
        Appointment a;
        a.date = date;
        a.start = static_cast<std::int16_t>(start);
        a.duration = 5;
        a.area = static_cast<std::int16_t>(area);
        a.department = 1;
        a.text = text;
        return store(a);
    }

    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const Shown& s : notifier.shown) {
            out.push_back(s.body);
        }
        return out;
    }

    // The order of declaration matters: timer and notifier refer to clock, and scheduler refers to
    // book, notifier and timer. Being last, it is built after them and destroyed before them.
    fixture::BookFixture book;
    std::int64_t clock = 0;
    FakeTimer timer{clock};
    RecordingNotifier notifier{clock};
    reminders::ReminderScheduler scheduler{
        book.ui, notifier, timer, [this](calendar::DayNumber day, std::vector<Appointment>& out) {
            appointments::AppointmentSelection selection;
            // The day is both ends of the query. If it fails, out stays untouched and the
            // scheduler is told by false.
            if (!book.book->queryByDate(day, day, selection)) {
                return false;
            }
            out = selection.items();
            return true;
        }};
};

TEST_F(ReminderTest, RemindsAtStartMinusMinutesWithTimeAndText) {
    book.add(kToday, 600, 30, 1, "Besprechung");
    startPlanner();
    runUntil(at(9, 44) + 59);
    EXPECT_TRUE(notifier.shown.empty());
    runUntil(at(9, 45));
    ASSERT_EQ(notifier.shown.size(), 1U);
    EXPECT_EQ(notifier.shown[0].title, "Termin um 10:00");
    EXPECT_EQ(notifier.shown[0].body, "Besprechung");
    EXPECT_EQ(notifier.shown[0].at, at(9, 45));
    // Once only, the rest of the day.
    runUntil(at(23, 59));
    EXPECT_EQ(notifier.shown.size(), 1U);
}

// Reminder time and start are the same moment here, so an appointment beginning right now must not
// yet count as begun.
TEST_F(ReminderTest, MinutesZeroRemindsAtTheStart) {
    book.add(kToday, 600, 30, 1, "Genau");
    startPlanner({1}, 0);
    runUntil(at(23, 0));
    ASSERT_EQ(notifier.shown.size(), 1U);
    EXPECT_EQ(notifier.shown[0].at, at(10, 0));
}

TEST_F(ReminderTest, SeveralInOrderOfTheirReminderTimes) {
    // The later one is added first, so the order shown cannot come from the order of entry. 720 -
    // 30 = 690 is 11:30, and 540 - 30 = 510 is 8:30.
    book.add(kToday, 720, 30, 2, "Mittag");
    book.add(kToday, 540, 30, 1, "Frueh");
    startPlanner({1, 2}, 30);
    runUntil(at(23, 0));
    ASSERT_EQ(notifier.shown.size(), 2U);
    EXPECT_EQ(notifier.shown[0].body, "Frueh");
    EXPECT_EQ(notifier.shown[0].at, at(8, 30));
    EXPECT_EQ(notifier.shown[1].body, "Mittag");
    EXPECT_EQ(notifier.shown[1].at, at(11, 30));
}

TEST_F(ReminderTest, AMovedAppointmentRemindsAtItsNewTime) {
    Appointment a = book.add(kToday, 600, 30, 1, "Verschoben");
    startPlanner();
    runUntil(at(9, 0));
    a.start = 660;
    store(a);
    // Past 9:45, the reminder time of the old start. The new one is 660 - 15 = 645, which is
    // 10:45.
    runUntil(at(10, 30));
    EXPECT_TRUE(notifier.shown.empty());
    runUntil(at(23, 0));
    ASSERT_EQ(notifier.shown.size(), 1U);
    EXPECT_EQ(notifier.shown[0].at, at(10, 45));
    EXPECT_EQ(notifier.shown[0].title, "Termin um 11:00");
}

TEST_F(ReminderTest, MovedIntoItsReminderTimeRemindsAtOnceNotInsideTheStore) {
    Appointment a = book.add(kToday, 720, 30, 1, "Vorgezogen");
    startPlanner();
    runUntil(at(9, 50));
    // The reminder time becomes 9:45, already past at 9:50, while the appointment has not begun:
    // it is due at once.
    a.start = 600;
    store(a);
    // Nothing shown while the store ran; the next turn of the loop shows it.
    EXPECT_TRUE(notifier.shown.empty());
    runUntil(at(9, 50));
    ASSERT_EQ(notifier.shown.size(), 1U);
    EXPECT_EQ(notifier.shown[0].at, at(9, 50));
}

TEST_F(ReminderTest, ADeletedAppointmentNeverReminds) {
    Appointment a = book.add(kToday, 600, 30, 1, "Gestrichen");
    book.add(kToday, 610, 30, 2, "Bleibt");
    startPlanner({1, 2});
    runUntil(at(9, 0));
    // A deletion is a store with this flag set and reaches the scheduler as a change does. The
    // neighbour in area 2, due at 9:55, shows that the rest of the day is kept.
    a.deleteRequested = true;
    store(a);
    runUntil(at(23, 0));
    EXPECT_EQ(bodies(), std::vector<std::string>{"Bleibt"});
}

TEST_F(ReminderTest, AnAppointmentStoredWhileRunningReminds) {
    startPlanner();
    runUntil(at(9, 0));
    store(kToday, 600, 1, "Neu");
    store(kToday + 1, 600, 1, "Morgen");  // not today
    runUntil(at(23, 0));
    EXPECT_EQ(bodies(), std::vector<std::string>{"Neu"});
}

TEST_F(ReminderTest, NeverForUntimedUnchosenAreaOrOtherDay) {
    struct Case {
        std::int32_t date;
        int start;
        int area;
        const char* text;
    };
    const Case cases[] = {
        {kToday, -1, 1, "ohne Zeit"},
        {kToday, 600, 2, "anderer Bereich"},
        {kToday - 1, 600, 1, "gestern"},
        {kToday + 1, 600, 1, "morgen"},
    };
    for (const Case& c : cases) {
        book.add(c.date, c.start, 5, c.area, c.text);
    }
    startPlanner({1});
    // Stored while running too.
    for (const Case& c : cases) {
        // Five minutes after the entry already there, so that the two do not collide. -1 has to
        // stay as it is, because adding 5 would turn it into a time, 0:04.
        store(c.date, c.start == -1 ? -1 : c.start + 5, c.area, std::string(c.text) + " neu");
    }
    runUntil(at(23, 59));
    // The streamed text is evaluated only when the check fails, and then there is a first element.
    EXPECT_TRUE(notifier.shown.empty()) << notifier.shown[0].body;
}

TEST_F(ReminderTest, NoAreasChosenMeansNoReminders) {
    book.add(kToday, 600, 30, 1, "Aus");
    // An empty list of areas means none, not all.
    startPlanner({});
    runUntil(at(23, 0));
    EXPECT_TRUE(notifier.shown.empty());
}

TEST_F(ReminderTest, AtStartUpDueButNotBegunRemindsAtOnceBegunNever) {
    book.add(kToday, 600, 30, 1, "gleich");   // due 9:45, begins 10:00
    book.add(kToday, 590, 5, 1, "begonnen");  // began 9:50
    book.add(kToday, 660, 30, 1, "spaeter");  // due 10:45
    setClock(at(9, 55));
    startPlanner();
    ASSERT_EQ(bodies(), std::vector<std::string>{"gleich"});
    EXPECT_EQ(notifier.shown[0].at, at(9, 55));
    runUntil(at(23, 0));
    EXPECT_EQ(bodies(), (std::vector<std::string>{"gleich", "spaeter"}));
}

TEST_F(ReminderTest, TheDaysChangeAtMidnightReadsTheNextDay) {
    book.add(kToday + 1, 30, 30, 1, "nach Mitternacht");
    book.add(kToday + 1, 600, 5, 1, "morgen frueh");
    setClock(at(23, 0));
    startPlanner();
    runUntil(at(23, 59));
    // It must turn up when the next day is read, with its reminder at 620 - 15 = 605, which is
    // 10:05.
    store(kToday + 1, 620, 1, "morgen neu");  // stored for tomorrow while today
    runUntil(at(12, 0, 1));
    ASSERT_EQ(bodies(),
              (std::vector<std::string>{"nach Mitternacht", "morgen frueh", "morgen neu"}));
    EXPECT_EQ(notifier.shown[0].at, at(0, 15, 1));
    EXPECT_EQ(notifier.shown[1].at, at(9, 45, 1));
}

TEST_F(ReminderTest, AClockThatJumpsIsCaughtUpWithAtTheNextWakeUp) {
    book.add(kToday, 600, 30, 1, "Sprung");
    startPlanner();
    // The machine slept from 8:00 to 9:50: the wake-up set at 8:00 comes late.
    ASSERT_LE(timer.dueAt - clock, reminders::kMaxSleepSeconds);
    // Moves the clock without running anything, so the wake-up is overdue when runUntil() gets to
    // it. The reminder time of 9:45 has passed but the appointment has not begun, so it is still
    // shown.
    setClock(at(9, 50));
    runUntil(at(9, 50));
    ASSERT_EQ(notifier.shown.size(), 1U);
}

// At 9:50 the appointment has not begun, and with 20 minutes its reminder time would be 9:40. It
// would therefore be due again at once if the scheduler forgot what it had shown.
TEST_F(ReminderTest, AChangedTextAfterTheReminderDoesNotRemindAgain) {
    Appointment a = book.add(kToday, 600, 30, 1, "alt");
    startPlanner();
    runUntil(at(9, 50));
    ASSERT_EQ(notifier.shown.size(), 1U);
    a.text = "neu";
    store(a);
    // New settings read the day again: still not repeated.
    startPlanner({1, 2}, 20);
    runUntil(at(23, 0));
    EXPECT_EQ(notifier.shown.size(), 1U);
}

TEST_F(ReminderTest, NoServiceGivesOneMessagePerRun) {
    notifier.answers = false;
    book.add(kToday, 600, 30, 1, "eins");
    book.add(kToday, 660, 30, 1, "zwei");
    book.ui.expectMessage(
        support::MessageMatch::containing("kein Benachrichtigungsdienst", "Erinnerung"));
    startPlanner();
    runUntil(at(23, 0));
    // Both were tried; the unexpected second message would fail the test.
    EXPECT_EQ(notifier.shown.size(), 2U);
    book.ui.verify();
}

TEST_F(ReminderTest, StoppedShowsNothing) {
    book.add(kToday, 600, 30, 1, "nie");
    startPlanner();
    scheduler.stop();
    // The stopped scheduler still hears of this store and must not set a new wake-up because of
    // it.
    store(kToday, 700, 1, "auch nicht");
    runUntil(at(23, 0));
    EXPECT_TRUE(notifier.shown.empty());
}

}  // namespace
