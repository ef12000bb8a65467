// WUNSCHDLG: the wish for a free time and its duration check.

#include "ui/appointment/wish_dialog.h"

#include <gtest/gtest.h>

#include "appointment_fixture.h"
#include "ui/calendar/navigation.h"

namespace fixture {
namespace {

namespace f = ui::wish_form;
using platform::kIdCancel;
using platform::kIdOk;

// Area 2 is Büro, which belongs to department 1 in the bench. The 9 matches no department there,
// so it shows whether the department was replaced on OK or left alone after a cancel.
appointments::Appointment wish() {
    appointments::Appointment a;
    a.date = kToday;
    a.area = 2;
    a.department = 9;
    return a;
}

TEST(WishDialog, TheDurationMustBeFiveToAWholeDayInStepsOfFive) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // A wish has no start time, so the upper limit is a fixed 1440 and does not shrink as in
    // EDITTERM. 1445 lies on the five-minute grid but above the limit, 4 and 7 are off the grid,
    // and blanks around a number are ignored.
    const Case cases[] = {{"5", true},     {"1440", true}, {" 60 ", true},  {"0", false},
                          {"4", false},    {"7", false},   {"1445", false}, {"-5", false},
                          {"eine", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogBench bench;
        appointments::Appointment a = wish();
        bench.services.expectDialog("WUNSCHDLG", [&](support::FakeDialog& d) {
            // The default duration of the appointment, not the 30 minutes that are normal for
            // Büro. An area's duration comes in when the area is chosen with the button.
            EXPECT_EQ(d.text(f::kDuration), "5");
            EXPECT_EQ(d.text(f::kAreaName), "Büro");
            EXPECT_EQ(d.text(f::kDate), "13. 1. 2025");
            d.setText(f::kDuration, c.typed);
            d.press(kIdOk);
            EXPECT_EQ(d.ended(), c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(d.text(f::kDuration), c.typed);
                // A refusal keeps the dialog open with the typed text, so the script has to end
                // it.
                d.press(kIdCancel);
            }
        });
        if (!c.accepted) {
            bench.services.expectMessage({"Dauer ungültig (5 - 1440 in 5-Minuten-Schritten)!",
                                          "Achtung!", platform::Icon::Warning,
                                          platform::Buttons::Ok});
        }
        EXPECT_EQ(ui::askWish(bench.context, a), c.accepted);
        bench.services.verify();
        if (!c.accepted) {
            EXPECT_TRUE(a.sameContent(wish()));
        }
    }
}

TEST(WishDialog, AreaAndDateBecomeTheWish) {
    DialogBench bench;
    appointments::Appointment a = wish();
    bench.services.expectDialog("WUNSCHDLG", [](support::FakeDialog& d) {
        d.press(f::kAreaButton);
        EXPECT_EQ(d.text(f::kAreaName), "Speisesaal");
        EXPECT_EQ(d.text(f::kDuration), "90");
        d.press(f::kDateButton);
        d.press(platform::kIdHelp);
        d.press(kIdOk);
    });
    // Position 1 is Speisesaal, which has number 5, department 4 and 90 minutes. All three end up
    // in the wish, and department 4 replaces the 9 from wish().
    bench.expectChoice("BERSEL", 1);
    bench.services.expectDialog("DATEDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdWeekForward);
        d.press(kIdOk);
    });
    ASSERT_TRUE(ui::askWish(bench.context, a));
    EXPECT_EQ(a.area, 5);
    EXPECT_EQ(a.department, 4) << "the department of the wished area";
    EXPECT_EQ(a.duration, 90);
    // One week forward from 13 January, chosen in DATEDLG.
    EXPECT_EQ(a.date, kToday + 7);
    EXPECT_EQ(bench.services.helpRequests(), std::vector<std::string>{"context 510"});
}

}  // namespace
}  // namespace fixture
