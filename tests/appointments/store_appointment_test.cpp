// Storing appointments: conflicts, TERMANPASSEN, notifications, the backup, and
// the order of the range queries.

#include <gtest/gtest.h>

#include "appointments/conflict_check.h"
#include "appointments/conflict_dialog.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "support/fake_dialog.h"

namespace appointments {
namespace {

using namespace fixture;

using Kind = ConflictOutcome::Kind;

Appointment wish(std::int32_t date, int start, int duration, int area) {
    return appointmentOn(date, start, duration, area, "neu");
}

// Opens the book and stores "belegt" on Monday from 9 to 10 o'clock in area 1
// (record 1), the appointment every conflict here runs into.
void openWithNineToTenTaken(BookFixture& f) {
    f.open();
    f.add(kMonday, 540, 60, 1, "belegt");
}

struct ConflictCase {
    const char* name;
    int area;
    int start;
    int duration;
    ConflictOutcome outcome;
};

// A taken span includes its start but not its end: 510 + 30 = 540 is Free against an appointment
// beginning at 540, and so is a start at 600, where it ends. A start inside the span is Busy,
// since not one minute fits; a free start that runs on too long is Shorter.
TEST(BookConflict, AgainstNineToTen) {
    BookFixture f;
    openWithNineToTenTaken(f);
    // Gives the long wish something to hit: 600 + 180 = 780 passes 720, so 720 - 600 = 120 minutes
    // fit.
    f.add(kMonday, 720, 30, 1, "mittags");
    const ConflictCase cases[] = {
        {"starts inside", 1, 570, 30, {Kind::Busy}},
        {"starts at the same time", 1, 540, 5, {Kind::Busy}},
        {"runs into it", 1, 510, 60, {Kind::Shorter, 30}},
        {"ends where it begins", 1, 510, 30, {Kind::Free}},
        {"starts where it ends", 1, 600, 60, {Kind::Free}},
        {"runs into the next one after it", 1, 600, 180, {Kind::Shorter, 120}},
        {"same time in another area", 2, 540, 60, {Kind::Free}},
        {"no time of day", 1, -1, 60, {Kind::Free}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkConflict(*f.book, wish(kMonday, c.start, c.duration, c.area)), c.outcome);
    }
}

// The check must leave out the record the appointment itself came from, or changing just the text
// would be Busy against its own old version. Lengthened to 90 minutes it would end at 630, past
// "danach" at 600, so 60 minutes fit.
TEST(BookConflict, StoredAppointmentDoesNotConflictWithItself) {
    BookFixture f;
    f.open();
    Appointment a = f.add(kMonday, 540, 60, 1, "alt");
    f.add(kMonday, 600, 60, 1, "danach");
    a.text = "neuer Text";
    EXPECT_EQ(checkConflict(*f.book, a), ConflictOutcome{Kind::Free});
    a.duration = 90;
    EXPECT_EQ(checkConflict(*f.book, a), (ConflictOutcome{Kind::Shorter, 60}));
}

// A start of -1 stands for no time of day. Minutes 0 to 1440 of area 1 are all taken, so a timed
// appointment there would bring up TERMANPASSEN.
TEST(BookConflict, UntimedIsStoredWithoutCheckEvenInAFullDay) {
    BookFixture f;
    f.open();
    f.add(kMonday, 0, 1440, 1, "ganzer Tag");
    f.add(kMonday, -1, 5, 1, "ohne Zeit");
    EXPECT_TRUE(f.ui.dialogs().empty());
}

TEST(BookStore, BusyShowsTermanpassenWithoutAdjustAndCancelStoresNothing) {
    BookFixture f;
    openWithNineToTenTaken(f);
    Appointment a = wish(kMonday, 570, 30, 1);
    // The expectation is set before the store because the handler runs inside storeAppointment(),
    // and the button it presses decides the result.
    f.ui.expectDialog("TERMANPASSEN", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(appointments::kConflictProblem), "Gewünschter Termin ist belegt!");
        EXPECT_EQ(d.text(appointments::kConflictAppointment), " 2. 3. 1992, 09:30 - 10:00: A neu");
        EXPECT_FALSE(d.isVisible(appointments::kConflictAdjust));
        d.press(appointments::kConflictCancel);
    });
    BookContext c = f.context();
    EXPECT_FALSE(storeAppointment(c, a));
    EXPECT_EQ(a.recordNumber, 0);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"belegt@1"}));
}

TEST(BookStore, ShorterOffersTheMinutesThatFit) {
    BookFixture f;
    openWithNineToTenTaken(f);
    // 510 + 60 = 570 runs into the appointment at 540, which leaves 540 - 510 = 30 minutes.
    Appointment a = wish(kMonday, 510, 60, 1);
    f.ui.expectDialog("TERMANPASSEN", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(appointments::kConflictProblem),
                  "Gewünschte Dauer nicht möglich (max. 30 min.)!");
        d.press(appointments::kConflictAdjust);
    });
    BookContext c = f.context();
    ASSERT_TRUE(storeAppointment(c, a));
    // The shortened duration is written back into the caller's appointment. It is record 2 but
    // sorts first, since 08:30 comes before 09:00.
    EXPECT_EQ(a.duration, 30);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"neu@2", "belegt@1"}));
}

// A store is reported only once PLAN.TER is synced; a batch of stores (an
// import, a planning run) syncs once, at its end.
TEST(BookStore, EachStoreIsSyncedAndABatchOnceAtItsEnd) {
    BookFixture f;
    f.open();
    f.add(kMonday, 480, 30, 1, "erster");  // the in-use mark and the backup come first
    f.files.resetCounts();
    f.add(kMonday, 540, 30, 1, "einzeln");
    EXPECT_EQ(f.files.callCount(platform::FileCall::Sync), 1);

    f.files.resetCounts();
    f.book->beginSyncBatch();
    for (int i = 0; i < 5; ++i) {
        // Half-hour entries an hour apart do not overlap, so no conflict dialog comes between the
        // stores.
        f.add(kMonday + 1, 480 + 60 * i, 30, 1, "im Stapel");
    }
    EXPECT_EQ(f.files.callCount(platform::FileCall::Sync), 0);
    EXPECT_TRUE(f.book->endSyncBatch());
    EXPECT_EQ(f.files.callCount(platform::FileCall::Sync), 1);

    // A sync that fails is asked about, and giving up reports the store as failed.
    f.files.failCall(platform::FileCall::Sync, 1, platform::kErrWrite);
    f.ui.expectMessage(support::MessageMatch::containing("PLAN.TER"), platform::Answer::No);
    Appointment a;
    a.date = kMonday + 2;
    a.start = 480;
    a.duration = 30;
    a.area = 1;
    a.text = "nicht auf der Platte";
    // Stored directly because the false result is what counts: the answer No gives up the sync,
    // and the store must not pass for done.
    BookContext c = f.context();
    EXPECT_FALSE(storeAppointment(c, a));
    f.ui.verify();
}

// A change is reported as the old version removed and then the new one added. Deleting goes
// through storeAppointment() too, with deleteRequested set on the appointment.
TEST(BookStore, NotificationsForAddChangeAndDelete) {
    BookFixture f;
    f.open();
    Appointment a = f.add(kMonday, 540, 60, 1, "eins");
    a.text = "zwei";
    BookContext c = f.context();
    ASSERT_TRUE(storeAppointment(c, a));
    a.deleteRequested = true;
    ASSERT_TRUE(storeAppointment(c, a));
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added eins", "removed eins",
                                                           "added zwei", "removed zwei"}));
    EXPECT_TRUE(f.dateOrder().empty());
    // Deleting it a second time would free the record twice.
    EXPECT_FALSE(storeAppointment(c, a));
    f.close();
    EXPECT_TRUE(f.check().empty());
}

// PLAN.TE~ is to hold the file as it stood before this run's first change. Opening leaves the
// older backup in place, the first add replaces it, and the second must not, or the backup would
// already contain "erste".
TEST(BookStore, BackupOnlyBeforeTheFirstChange) {
    BookFixture f;
    f.closedBookWith("vor dem Lauf");
    const auto before = f.dir.read("PLAN.TER");
    f.open();
    EXPECT_NE(f.dir.read("PLAN.TE~"), before);  // the first run's backup
    f.add(kMonday, 600, 60, 1, "erste");
    EXPECT_TRUE(f.book->backupMade());
    EXPECT_EQ(f.dir.read("PLAN.TE~"), before);
    f.add(kMonday, 660, 60, 1, "zweite");
    EXPECT_EQ(f.dir.read("PLAN.TE~"), before);
}

// Records are numbered in the order of the adds, 1 to 6. Untimed entries have start -1 yet come
// after the timed ones of their day, so sorting by the raw start would be wrong. Records 1 and 4
// have equal keys and follow their record numbers.
TEST(BookQuery, EveryIndexOrdersUntimedLastAndEqualKeysByRecord) {
    BookFixture f;
    f.open();
    f.add(kMonday, -1, 5, 1, "ohne Zeit");
    f.add(kMonday, 600, 5, 1, "zehn");
    f.add(kMonday, 600, 5, 2, "zehn B");
    f.add(kMonday, -1, 5, 1, "ohne Zeit");  // the same key as record 1
    f.add(kMonday - 1, 1435, 5, 1, "Vortag");
    f.add(kMonday + 1, 0, 5, 1, "Folgetag");
    EXPECT_EQ(f.dateOrder(),
              (std::vector<std::string>{"Vortag@5", "zehn@2", "zehn B@3", "ohne Zeit@1",
                                        "ohne Zeit@4", "Folgetag@6"}));
    AppointmentSelection byArea;
    // Monday in area 1 holds records 1, 2 and 4. The timed one leads here as well, but the two
    // equal ones come out as 4, 1, the reverse of their order in dateOrder().
    ASSERT_TRUE(f.book->queryByArea(1, kMonday, kMonday, byArea));
    EXPECT_EQ(byArea.listKind, ListKind::Area);
    std::vector<std::int32_t> numbers;
    for (const auto& a : byArea.items()) {
        numbers.push_back(a.recordNumber);
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 4, 1}));  // equal items: newest first
    AppointmentSelection byDepartment;
    ASSERT_TRUE(f.book->queryByDepartment(1, kMonday, kMonday + 1, byDepartment));
    EXPECT_EQ(byDepartment.size(), 5u);
    EXPECT_EQ(byDepartment.departmentLow, 1);
    EXPECT_EQ(byDepartment.items().back().text, "Folgetag");
}

// "Meier besuchen" would match, but its record is freed and must not turn up. Case is ignored,
// which is how "MEIER zahlt" is found.
TEST(BookQuery, ScanTextFindsMatchesInRecordOrderSkippingFreedRecords) {
    BookFixture f;
    f.open();
    f.add(kMonday, -1, 5, 1, "Meier anrufen");
    const Appointment gone = f.add(kMonday, -1, 5, 1, "Meier besuchen");
    f.add(kMonday + 1, -1, 5, 1, "MEIER zahlt");
    f.add(kMonday + 1, -1, 5, 1, "Schulze");
    ASSERT_TRUE(f.remove(gone));
    AppointmentSelection s;
    ASSERT_TRUE(f.book->scanText(util::compilePattern("meier", true), true, s));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].text, "Meier anrufen");
    EXPECT_EQ(s[1].text, "MEIER zahlt");
    EXPECT_TRUE(s.pattern.has_value());
    // The selection keeps its pattern, so a single appointment can be tested for whether it
    // belongs in the list.
    EXPECT_TRUE(matchesSelection(s[0], s));
    Appointment other = s[0];
    other.text = "Schulze";
    EXPECT_FALSE(matchesSelection(other, s));
}

}  // namespace
}  // namespace appointments
