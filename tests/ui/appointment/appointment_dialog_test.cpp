// EDITTERM as a user meets it: what it shows, what its buttons change, which
// times and durations it accepts, and that only a valid OK changes the
// appointment.

#include "ui/appointment/appointment_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "appointment_fixture.h"
#include "appointments/appointment.h"
#include "calendar/date.h"
#include "followup/recurrence_rule.h"
#include "ui/calendar/navigation.h"

namespace fixture {
namespace {

namespace f = ui::appointment_form;
using platform::Buttons;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;

// The starting point most tests share: 15 January 2025 at 09:30 (570 = 9 * 60 + 30) for 60
// minutes. Area 5 and department 4 are Speisesaal and Küche in the bench. That area's normal
// duration is 90, so a 60 on show comes from the appointment and not from the area. It is built
// anew on each call, so a test can call it again for an untouched copy to compare with.
appointments::Appointment stored() {
    appointments::Appointment a;
    a.text = platform::ansi("Übergabe Küche");
    a.date = kToday + 2;
    a.start = 570;
    a.duration = 60;
    a.area = 5;
    a.department = 4;
    a.recordNumber = 17;
    return a;
}

TEST(AppointmentDialog, OpensWithTheAppointmentsValues) {
    DialogBench bench;
    appointments::Appointment a = stored();
    followup::RecurrenceRule rule;
    rule.setKind(followup::RuleKind::EveryNDays);
    rule.setP1(3);
    rule.setCount(5);
    // The appointment holds its follow-up in encoded form. The text expected below reflects the
    // rule: P1 = 3 gives "Jeden 3. Tag" and the count 5 gives "5 Mal".
    a.recurrence = followup::encodeRule(rule);
    // The script is queued before the call and runs while editAppointment has the dialog open, so
    // these checks see the fields as they were filled on opening.
    bench.services.expectDialog("EDITTERM", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(f::kText), "Übergabe Küche");
        EXPECT_EQ(d.text(f::kDate), "15. 1. 2025");
        EXPECT_EQ(d.text(f::kStart), "09:30");
        EXPECT_EQ(d.text(f::kDuration), "60");
        EXPECT_EQ(d.text(f::kAreaName), "Speisesaal");
        EXPECT_EQ(d.text(f::kDepartmentName), "Küche");
        EXPECT_EQ(d.text(f::kFollowUp), "Jeden 3. Tag (exakt)  5 Mal");
        EXPECT_EQ(d.focus(), f::kText);
        d.press(kIdCancel);
    });
    EXPECT_FALSE(ui::editAppointment(bench.context, a));
}

TEST(AppointmentDialog, UnknownNumbersAndNoTimeShowEmptyFields) {
    DialogBench bench;
    appointments::Appointment a;
    a.date = kToday;
    // The bench has areas 2, 5 and 7 and departments 1 and 4, so neither number finds a name.
    // Start and duration stay at the defaults of a new Appointment, which show as an empty time
    // and 5 minutes.
    a.area = 99;
    a.department = 98;
    bench.services.expectDialog("EDITTERM", [](support::FakeDialog& d) {
        EXPECT_EQ(d.text(f::kStart), "");
        EXPECT_EQ(d.text(f::kDuration), "5");
        EXPECT_EQ(d.text(f::kAreaName), "");
        EXPECT_EQ(d.text(f::kDepartmentName), "");
        EXPECT_EQ(d.text(f::kFollowUp), "Keine Wiedervorlage");
        d.press(kIdCancel);
    });
    EXPECT_FALSE(ui::editAppointment(bench.context, a));
}

// One typed start and duration with the outcome of OK. storedStart counts minutes from midnight,
// with -1 for no time. The two stored values are compared only when refusal is nullptr, so the
// zeros in the refused rows mean nothing.
struct ConfirmCase {
    const char* name;
    const char* start;
    const char* duration;
    const char* refusal;  // the message, or nullptr when OK is accepted
    int storedStart;
    int storedDuration;
};

// With a start, the duration must be a multiple of 5, at least 5, and must not run past midnight.
// The upper limit in the message is therefore 1440 minus the start: 1440 - 480 = 960 for 08:00,
// and 1440 - 1435 = 5 for 23:55. Without a start neither grid nor limit applies, and a text that
// is no number leaves the 60 of stored() in place.
const ConfirmCase kConfirmCases[] = {
    {"a whole day from midnight", "00:00", "1440", nullptr, 0, 1440},
    {"the last five minutes of the day", "23:55", "5", nullptr, 1435, 5},
    {"past midnight by five minutes", "23:55", "10", "Dauer ungültig (5 - 5 in 5-min-Schritten)!",
     0, 0},
    {"no duration at all", "08:00", "0", "Dauer ungültig (5 - 960 in 5-min-Schritten)!", 0, 0},
    {"off the five-minute grid", "08:00", "7", "Dauer ungültig (5 - 960 in 5-min-Schritten)!", 0,
     0},
    {"a negative duration", "08:00", "-5", "Dauer ungültig (5 - 960 in 5-min-Schritten)!", 0, 0},
    {"no number in the duration", "08:00", "1h", "Dauer ungültig (5 - 960 in 5-min-Schritten)!", 0,
     0},
    {"no time keeps any whole number", "", "7", nullptr, -1, 7},
    {"no time keeps even zero", "", "0", nullptr, -1, 0},
    {"blanks are no time", "  ", "45", nullptr, -1, 45},
    {"no time and no number keeps the old duration", "", "x", nullptr, -1, 60},
    {"a typed time in another form", "8.05", " 25 ", nullptr, 485, 25},
};

TEST(AppointmentDialog, StartAndDurationChecks) {
    for (const auto& c : kConfirmCases) {
        SCOPED_TRACE(c.name);
        // Bench and appointment are made anew for each row, so no queued dialog, message or
        // changed value carries over to the next one.
        DialogBench bench;
        appointments::Appointment a = stored();
        bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
            d.setText(f::kStart, c.start);
            d.setText(f::kDuration, c.duration);
            d.press(kIdOk);
            if (c.refusal != nullptr) {
                EXPECT_FALSE(d.ended()) << "a refused duration keeps the dialog open";
                EXPECT_EQ(d.text(f::kDuration), c.duration) << "with the user's entry";
                EXPECT_EQ(d.focus(), f::kDuration);
                // The refused dialog is still open here. Cancelling ends it and makes
                // editAppointment return false.
                d.press(kIdCancel);
            }
        });
        if (c.refusal != nullptr) {
            // Must be queued before the call, because the message comes up while the script's OK
            // is being handled.
            bench.services.expectMessage({c.refusal, "Achtung!", Icon::Warning, Buttons::Ok});
        }
        const bool confirmed = ui::editAppointment(bench.context, a);
        bench.services.verify();
        EXPECT_EQ(confirmed, c.refusal == nullptr);
        if (confirmed) {
            EXPECT_EQ(a.start, c.storedStart);
            EXPECT_EQ(a.duration, c.storedDuration);
        } else {
            // A refused and then cancelled entry must leave no trace, so the appointment is
            // compared with a fresh stored().
            EXPECT_TRUE(a.sameContent(stored()));
        }
    }
}

TEST(AppointmentDialog, AnInvalidTimeKeepsTheDialogOpenUntilItIsMended) {
    DialogBench bench;
    appointments::Appointment a = stored();
    // One script with two OKs: 9:31 is off the five-minute grid and draws the single message
    // queued below, while 9:35 is accepted and stored as 9 * 60 + 35 = 575.
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        d.setText(f::kStart, "9:31");
        d.press(kIdOk);
        // A failing ASSERT leaves just this lambda, not the test. The result of editAppointment is
        // asserted separately below.
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(d.text(f::kStart), "9:31");
        d.setText(f::kStart, "9:35");
        d.press(kIdOk);
        EXPECT_TRUE(d.ended());
    });
    bench.services.expectMessage(
        {"Ungültige Zeitangabe (5-min.-Raster)!", "Achtung!", Icon::Error, Buttons::Ok});
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(a.start, 575);
}

TEST(AppointmentDialog, ConfirmWritesEveryFieldAndCutsTheText) {
    DialogBench bench;
    appointments::Appointment a = stored();
    // Longer than an appointment's text may be. OK accepts it all the same and stores the first
    // 100 characters.
    const std::string longText(150, 'x');
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        d.setText(f::kText, longText);
        d.setText(f::kStart, "14:00");
        d.setText(f::kDuration, "45");
        d.press(f::kDepartmentButton);
        EXPECT_EQ(d.text(f::kDepartmentName), "Verwaltung");
        d.press(kIdOk);
    });
    // The index is a position in the list, not a department number: position 0 is Verwaltung,
    // whose number 1 is what the appointment stores.
    bench.expectChoice("ABTSEL", 0);
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(a.text, std::string(100, 'x'));
    EXPECT_EQ(a.start, 840);
    EXPECT_EQ(a.duration, 45);
    EXPECT_EQ(a.department, 1);
    EXPECT_EQ(a.area, 5) << "choosing a department leaves the area";
    // Date and record number were not touched in the dialog and must come through the OK as they
    // were.
    EXPECT_EQ(a.date, kToday + 2);
    EXPECT_EQ(a.recordNumber, 17);
}

TEST(AppointmentDialog, ChoosingAnAreaTakesItsDurationAndDepartment) {
    DialogBench bench;
    appointments::Appointment a = stored();
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        // Typed before the area is chosen, so that the choice has something to overwrite. Büro
        // brings 30 minutes and department 1, and these are what OK stores.
        d.setText(f::kDuration, "120");
        d.press(f::kAreaButton);
        EXPECT_EQ(d.text(f::kAreaName), "Büro");
        EXPECT_EQ(d.text(f::kDuration), "30")
            << "the area's normal duration replaces the typed one";
        EXPECT_EQ(d.text(f::kDepartmentName), "Verwaltung");
        d.press(kIdOk);
    });
    bench.expectChoice("BERSEL", 0);
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(a.area, 2);
    EXPECT_EQ(a.department, 1);
    EXPECT_EQ(a.duration, 30);
}

TEST(AppointmentDialog, CancelledChoicesChangeNothing) {
    DialogBench bench;
    appointments::Appointment a = stored();
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        d.press(f::kAreaButton);
        d.press(f::kDepartmentButton);
        d.press(f::kDateButton);
        EXPECT_EQ(d.text(f::kAreaName), "Speisesaal");
        EXPECT_EQ(d.text(f::kDepartmentName), "Küche");
        EXPECT_EQ(d.text(f::kDate), "15. 1. 2025");
        EXPECT_EQ(d.text(f::kDuration), "60");
        // OK without any change still counts as confirmed: the call returns true although the
        // content equals stored().
        d.press(kIdOk);
    });
    bench.services.expectDialog("BERSEL", [](support::FakeDialog& d) { d.press(kIdCancel); });
    bench.services.expectDialog("ABTSEL", [](support::FakeDialog& d) { d.press(kIdCancel); });
    bench.services.expectDialog("DATEDLG", [](support::FakeDialog& d) { d.press(kIdCancel); });
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_TRUE(a.sameContent(stored()));
}

TEST(AppointmentDialog, TheDateButtonAsksForANewDate) {
    DialogBench bench;
    appointments::Appointment a = stored();
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        d.press(f::kDateButton);
        // One day forward gives the 14th, so DATEDLG starts from the calendar's current date, the
        // 13th. Starting from the appointment's own 15th would have given the 16th.
        EXPECT_EQ(d.text(f::kDate), "14. 1. 2025");
        d.press(kIdOk);
    });
    bench.services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdDayForward);
        d.press(kIdOk);
    });
    ASSERT_TRUE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(a.date, kToday + 1);
    EXPECT_EQ(bench.services.inputs().size(), 0u);
    EXPECT_EQ(bench.services.dialogs().back(), "DATEDLG");
}

TEST(AppointmentDialog, CancelLeavesTheAppointmentUnchangedByteForByte) {
    DialogBench bench;
    appointments::Appointment a = stored();
    // Encoded before the dialog opens, so that the comparison at the end covers the record's
    // stored form and not just single fields.
    const auto before = appointments::encodeRecord(a);
    // Text, start, area, date and follow-up are all edited while the dialog is open. Cancelling
    // has to drop them together, including the choices already confirmed with OK in the nested
    // dialogs.
    bench.services.expectDialog("EDITTERM", [&](support::FakeDialog& d) {
        d.setText(f::kText, "ganz anders");
        d.setText(f::kStart, "10:00");
        d.press(f::kAreaButton);
        d.press(f::kDateButton);
        d.press(f::kFollowUpButton);
        EXPECT_EQ(d.text(f::kFollowUp), "Jeden 7. Tag (exakt)   unbegrenzt");
        // The close box reaches the procedure as Abbruch does.
        d.press(kIdCancel);
    });
    bench.expectChoice("BERSEL", 2);
    bench.services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdMonthForward);
        d.press(kIdOk);
    });
    // OK with the kind that is preselected leads on to WDVTAG, where the typed 7 becomes the
    // "Jeden 7. Tag" that EDITTERM shows.
    bench.services.expectDialog("WDVSEL", [](support::FakeDialog& d) { d.press(kIdOk); });
    bench.services.expectDialog("WDVTAG", [](support::FakeDialog& d) {
        d.setText(101, "7");
        d.press(kIdOk);
    });
    EXPECT_FALSE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(appointments::encodeRecord(a), before);
    EXPECT_EQ(a.recordNumber, 17);
}

TEST(AppointmentDialog, HelpShowsItsTopic) {
    DialogBench bench;
    appointments::Appointment a = stored();
    bench.services.expectDialog("EDITTERM", [](support::FakeDialog& d) {
        d.press(platform::kIdHelp);
        // Help records its topic and leaves the dialog open, so the script still has to cancel it.
        EXPECT_FALSE(d.ended());
        d.press(kIdCancel);
    });
    EXPECT_FALSE(ui::editAppointment(bench.context, a));
    EXPECT_EQ(bench.services.helpRequests(), std::vector<std::string>{"context 506"});
}

}  // namespace
}  // namespace fixture
