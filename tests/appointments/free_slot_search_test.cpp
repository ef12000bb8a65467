// Free periods of a week within the working hours, and the two list dialogs.

#include <gtest/gtest.h>

#include "appointments/conflict_dialog.h"
#include "appointments/free_slot_dialog.h"
#include "appointments/free_slot_search.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "platform/charset.h"
#include "support/fake_dialog.h"

namespace appointments {
namespace {

using namespace fixture;

// From Monday 8 o'clock, no department and no text.
Appointment wish(int duration, int area = 1) {
    return appointmentOn(kMonday, 480, duration, area, "", 0);
}

// A FreePeriod is a range of start times, not of free time: with a wish of 60 minutes and work
// until 18:00 the line ends at 17:00.
std::vector<std::string> linesOf(BookFixture& f, const Appointment& a) {
    std::vector<FreePeriod> periods;
    BookContext c = f.context();
    EXPECT_TRUE(collectFreePeriods(c, a, periods));
    std::vector<std::string> lines;
    for (const auto& p : periods) {
        lines.push_back(platform::ansiToUtf8(freePeriodLine(f.calendar, p)));
    }
    return lines;
}

// Six lines: on Saturday the last start is 11:00, so that 60 minutes end at 12:00, and Sunday has
// none.
TEST(BookFreeSlot, EmptyAreaOffersEveryWorkingDayWhole) {
    BookFixture f;
    f.open();
    // Appointments of an area with a higher number do not matter.
    f.add(kMonday, 480, 600, 2, "anderer Bereich");
    EXPECT_EQ(linesOf(f, wish(60)),
              (std::vector<std::string>{
                  "Mo.\t 2. 3. 1992,\t08:00 - 17:00", "Di.\t 3. 3. 1992,\t08:00 - 17:00",
                  "Mi.\t 4. 3. 1992,\t08:00 - 17:00", "Do.\t 5. 3. 1992,\t08:00 - 17:00",
                  "Fr.\t 6. 3. 1992,\t08:00 - 17:00", "Sa.\t 7. 3. 1992,\t08:00 - 11:00"}));
}

// Monday is free from 8:00 to 9:00, which leaves 60 minutes one start and so a line without a
// range. Tuesday begins at 540 (420 + 120), and the appointment at 19:00 lies after work.
// Wednesday is full from 480 to 1080. Thursday stays whole because an appointment without a time
// takes none.
TEST(BookFreeSlot, AppointmentsSplitAndBoundTheDay) {
    BookFixture f;
    f.open();
    f.add(kMonday, 540, 60, 1, "neun bis zehn");
    f.add(kMonday + 1, 420, 120, 1, "vor Arbeitsbeginn bis neun");
    f.add(kMonday + 1, 1140, 60, 1, "nach Feierabend");
    f.add(kMonday + 2, 480, 600, 1, "ganzer Tag");
    f.add(kMonday + 3, -1, 5, 1, "ohne Zeit");
    const auto lines = linesOf(f, wish(60));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Mo.\t 2. 3. 1992,\t08:00", "Mo.\t 2. 3. 1992,\t10:00 - 17:00",
                         "Di.\t 3. 3. 1992,\t09:00 - 17:00", "Do.\t 5. 3. 1992,\t08:00 - 17:00",
                         "Fr.\t 6. 3. 1992,\t08:00 - 17:00", "Sa.\t 7. 3. 1992,\t08:00 - 11:00"}));
}

TEST(BookFreeSlot, NeverOffersDaysAfterTheWeek) {
    BookFixture f;
    f.open();
    f.add(kMonday + 20, 600, 60, 1, "in drei Wochen");
    EXPECT_EQ(linesOf(f, wish(60)).size(), 6u);
}

// Only a damaged record holds such dates; the search must still give an
// answer that makes sense rather than compute on days that do not exist.
TEST(BookFreeSlot, DaysOutsideTheCalendarAreNeverOffered) {
    struct Case {
        const char* name;
        std::int32_t date;
        std::size_t offered;
    };
    // In the last case the record takes Wednesday from 9:00 to 10:00, which leaves 8:00 and 10:00
    // to 17:00, two lines. Thursday and Friday add one each, and there is no Saturday because the
    // calendar ends on Friday.
    const Case cases[] = {
        {"far beyond 2399", 538000001, 0},
        {"far before 1582", -535000001, 0},
        {"the last three days of 2399: Wednesday around the record, Thursday, Friday",
         calendar::kLastDayNumber - 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookFixture f;
        f.open();
        f.add(c.date, 540, 60, 1, "aus einer kaputten Datei");
        Appointment a = wish(60);
        a.date = c.date;
        EXPECT_EQ(linesOf(f, a).size(), c.offered);
    }
}

// Day 63 is 31 + 28 + 4. The holiday offers no period, as on a Sunday, and the other five working
// days remain.
TEST(BookFreeSlot, HolidayTakesTheHoursOfFreeDays) {
    BookFixture f;
    calendar::HolidayRule rule;
    rule.active = true;
    rule.kind = calendar::kFixedDate;
    rule.value = 63;  // 4 March (Wednesday): day 63 of a common year
    rule.name = "Testtag";
    f.calendar.editHolidays().push_back(rule);
    f.open();
    const auto lines = linesOf(f, wish(60));
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Mi."), std::string::npos) << line;
    }
}

// The first appointment ends at 540 and the second begins at 570, so a wish of 30 minutes fits
// once. TERMSEL then settles the start by itself, and no script for ZEITSEL is queued.
TEST(BookFreeSlot, ExactGapNeedsNoTimeChoice) {
    BookFixture f;
    f.open();
    f.add(kMonday, 480, 60, 1, "acht");
    f.add(kMonday, 570, 510, 1, "halb zehn");
    Appointment a = wish(30);
    f.ui.expectDialog("TERMSEL", [](support::FakeDialog& d) {
        const auto items = d.items(appointments::kTermselList);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0], "Mo.\t 2. 3. 1992,\t09:00");
        EXPECT_EQ(d.selectedIndex(appointments::kTermselList), 0);
        d.doubleClick(appointments::kTermselList, 0);
    });
    BookContext c = f.context();
    ASSERT_TRUE(findFreeSlot(c, a));
    EXPECT_EQ(a.date, kMonday);
    EXPECT_EQ(a.start, 540);
}

// The gap from 600 to 670 is 70 minutes long, so a wish of 50 can begin from 600 to 620: five
// starts in steps of 5. Index 3 is 10:15, or 615.
TEST(BookFreeSlot, RangeOpensZeitselWithEveryFiveMinutes) {
    BookFixture f;
    f.open();
    f.add(kMonday, 480, 120, 1, "bis zehn");
    f.add(kMonday, 670, 410, 1, "ab zehn nach elf");
    Appointment a = wish(50);
    f.ui.expectDialog("TERMSEL", [](support::FakeDialog& d) {
        EXPECT_EQ(d.items(appointments::kTermselList)[0], "Mo.\t 2. 3. 1992,\t10:00 - 10:20");
        d.press(platform::kIdOk);
    });
    f.ui.expectDialog("ZEITSEL", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(appointments::kZeitselDate), " 2. 3. 1992");
        EXPECT_EQ(d.items(appointments::kZeitselList),
                  (std::vector<std::string>{"10:00", "10:05", "10:10", "10:15", "10:20"}));
        d.changeSelection(appointments::kZeitselList, 3);
        d.press(platform::kIdOk);
    });
    BookContext c = f.context();
    ASSERT_TRUE(findFreeSlot(c, a));
    EXPECT_EQ(a.start, 615);
}

// Equal start and end take Saturday out, and the five weekdays are full from 480 to 1080. The
// search then reports false and leaves the wish at its old start.
TEST(BookFreeSlot, NothingFreeSaysSoAndChangesNothing) {
    BookFixture f;
    f.hours.saturdayEnd = f.hours.saturdayStart;
    f.open();
    for (int d = 0; d < 5; ++d) {
        f.add(kMonday + d, 480, 600, 1, "voll");
    }
    Appointment a = wish(60);
    f.ui.expectMessage({"Kein freier Termin i. d. folgenden Woche!", "Achtung!",
                        platform::Icon::Warning, platform::Buttons::Ok});
    BookContext c = f.context();
    EXPECT_FALSE(findFreeSlot(c, a));
    EXPECT_EQ(a.start, 480);
}

// The appointment handed to the search is the stored one that f.add returned. Its own 600 minutes
// count as free, and they fill the day, so 8:00 is the one start on Monday.
TEST(BookFreeSlot, MovedAppointmentDoesNotBlockItsOwnTime) {
    BookFixture f;
    f.open();
    Appointment a = f.add(kMonday, 480, 600, 1, "ganzer Montag");
    const auto lines = linesOf(f, a);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Mo.\t 2. 3. 1992,\t08:00");
}

// 8:00 to 9:00 is taken, so the wish collides and storeAppointment opens TERMANPASSEN. Monday 9:00
// to 17:00 is the first period offered; OK in both dialogs takes the first entry, 540, and the
// appointment is stored there in the same call.
TEST(BookFreeSlot, ConflictDialogLeadsToTheSearch) {
    BookFixture f;
    f.open();
    f.add(kMonday, 480, 60, 1, "acht");
    Appointment a = wish(60);
    a.text = "neu";
    f.ui.expectDialog("TERMANPASSEN",
                      [](support::FakeDialog& d) { d.press(appointments::kConflictFindFree); });
    f.ui.expectDialog("TERMSEL", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    f.ui.expectDialog("ZEITSEL", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    BookContext c = f.context();
    ASSERT_TRUE(storeAppointment(c, a));
    EXPECT_EQ(a.start, 540);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"acht@1", "neu@2"}));
}

}  // namespace
}  // namespace appointments
