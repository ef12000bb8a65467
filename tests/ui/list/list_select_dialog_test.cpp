/*
 * Opens lists through the selection dialog and checks what it offers, what it writes back and
 * which window results. The scripted lambdas run inside openNewList, so checks within them see the
 * dialog while it is open. The fixture's request carries the choice from one opening to the next:
 * it fills the dialog, changes on OK and stays as it was on Cancel. A date picked on the way
 * passes through the calendar's current date.
 */
#include "ui/list/list_select_dialog.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace fixture {
namespace {

using ListKind = ap::ListKind;
using PeriodKind = ap::PeriodKind;

// The request is new in each test, so a test that wants a remembered choice must make it first or
// set the fields itself.
class ListSelectTest : public ListFixture {};

TEST_F(ListSelectTest, OpenedForTheFirstTimeItOffersAllAppointmentsOfAllDatesFromToday) {
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(ui::kListSelectAll));
        EXPECT_TRUE(d.isChecked(ui::kListSelectWhole));
        EXPECT_FALSE(d.isChecked(ui::kListSelectDepartment));
        EXPECT_FALSE(d.isChecked(ui::kListSelectDay));
        // A list of all appointments needs no department or area, so there is nothing to choose
        // from.
        EXPECT_TRUE(d.items(ui::kListSelectItems).empty());
        // FakeServices' today: Friday 14 June 1996.
        EXPECT_EQ(d.text(ui::kListSelectDateText), "14. 6. 1996");
        d.press(platform::kIdOk);
    });
    ui::openNewList(context());
    services.verify();
    ASSERT_EQ(frame.lists().size(), 1u);
    // The first word stands for the period, the second for the scope; both are unrestricted here.
    EXPECT_EQ(windows.title(*frame.lists()[0]), "Gesamt - Gesamt");
    EXPECT_EQ(request.listKind, ListKind::All);
    EXPECT_EQ(request.periodKind, PeriodKind::All);
    EXPECT_EQ(request.date, calendar::dayNumberOf(14, 6, 1996));
}

// Both appointments fall on the same day, so only the chosen department can tell them apart.
TEST_F(ListSelectTest, TheChoiceOpensItsListAndIsOfferedAgainNextTime) {
    add(20, 2, 1992, -1, "Februar Abteilung 2", 2, 2);
    add(20, 2, 1992, -1, "Februar Abteilung 1", 1, 1);
    services.expectDialog("LISTSELDLG", [this](support::FakeDialog& d) {
        // Checking the button fills the item list at once and selects its first row.
        d.check(ui::kListSelectDepartment, true);
        EXPECT_EQ(d.items(ui::kListSelectItems),
                  (std::vector<std::string>{"Abteilung 1", "Abteilung 2"}));
        EXPECT_EQ(d.selectedIndex(ui::kListSelectItems), 0);
        // Row 1 is "Abteilung 2"; the request later holds its number, 2, and not the row.
        d.changeSelection(ui::kListSelectItems, 1);
        d.check(ui::kListSelectMonth, true);
        // The date comes from the date dialog.
        services.expectDialog("DATEDLG", [this](support::FakeDialog& date) {
            calendar.setCurrentDate(15, 2, 1992);
            date.press(platform::kIdOk);
        });
        // The button opens the date dialog while this one is still open, so its answer had to be
        // scripted just before.
        d.press(ui::kListSelectDateButton);
        EXPECT_EQ(d.text(ui::kListSelectDateText), "15. 2. 1992");
        d.press(platform::kIdOk);
    });
    ui::openNewList(context());
    services.verify();
    ASSERT_EQ(frame.lists().size(), 1u);
    auto& w = *frame.lists()[0];
    // 15 February stands for the whole month, which is why the appointment of the 20th is listed.
    EXPECT_EQ(windows.title(w), "Februar - Abteilung 2");
    EXPECT_EQ(texts(w), (std::vector<std::string>{"Februar Abteilung 2"}));

    // Next time the dialog starts from that choice; the areas replace the
    // departments when "Bereich" is chosen, the first one selected.
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(ui::kListSelectDepartment));
        EXPECT_TRUE(d.isChecked(ui::kListSelectMonth));
        EXPECT_EQ(d.selectedIndex(ui::kListSelectItems), 1);
        EXPECT_EQ(d.text(ui::kListSelectDateText), "15. 2. 1992");
        d.check(ui::kListSelectArea, true);
        EXPECT_EQ(d.items(ui::kListSelectItems),
                  (std::vector<std::string>{"Bereich 1", "Bereich 2"}));
        EXPECT_EQ(d.selectedIndex(ui::kListSelectItems), 0);
        d.check(ui::kListSelectAll, true);
        EXPECT_TRUE(d.items(ui::kListSelectItems).empty());
        d.press(platform::kIdCancel);
    });
    ui::openNewList(context());
    services.verify();
    // Cancel keeps the request and opens nothing.
    EXPECT_EQ(frame.lists().size(), 1u);
    // The dialog had been switched to areas and then to all before Cancel. Neither shows here, so
    // its changes reach the request on OK and not as they are made.
    EXPECT_EQ(request.listKind, ListKind::Department);
    EXPECT_EQ(request.number, 2);
}

TEST_F(ListSelectTest, APeriodOutsideTheCalendarOpensNoList) {
    // The week of Friday 1 January 1582 begins before the calendar's first day.
    request.periodKind = PeriodKind::Week;
    // Monday of that week would be 28 December 1581. The request is set directly, and the dialog
    // takes it over unchanged when OK is pressed.
    request.date = calendar::dayNumberOf(1, 1, 1582);
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    services.expectMessage({"Kalendarium für gewählten Zeitraum ungültig!", "Achtung!",
                            platform::Icon::Error, platform::Buttons::Ok});
    ui::openNewList(context());
    services.verify();
    // The range is refused before a window exists, so no empty list is left behind.
    EXPECT_TRUE(frame.lists().empty());
}

TEST_F(ListSelectTest, AListStoppedWhileItIsReadIsNotOpened) {
    // Progress is reported after 4096 appointments, so 4200 are enough to reach one report with
    // some still to read. Days stay at 28 or below and are valid in each month.
    for (int i = 0; i < 4200; ++i) {
        ap::Appointment a;
        a.date = calendar::dayNumberOf(1 + i % 28, 1 + i % 12, 1996);
        a.area = 1;
        a.department = 1;
        a.text = "Termin " + std::to_string(i);
        ASSERT_TRUE(book->addAppointment(a));
    }
    // Cancels at the first report, that is in the middle of reading.
    services.cancelProgressAfter(1);
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    ui::openNewList(context());
    services.verify();
    // A partly read list must not open, as it would look complete.
    EXPECT_TRUE(frame.lists().empty());
    EXPECT_EQ(services.progressCaptions(),
              std::vector<std::string>{platform::ansi("Liste öffnen")});
    EXPECT_EQ(services.progressTexts(), std::vector<std::string>{"4096 Termine gelesen"});
    // Left to run, the same list opens with all of them.
    services.cancelProgressAfter(-1);
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) { d.press(platform::kIdOk); });
    ui::openNewList(context());
    ASSERT_EQ(frame.lists().size(), 1u);
    // The full count shows that the stopped attempt left neither the book nor the request damaged.
    EXPECT_EQ(frame.lists()[0]->lineTexts().size(), 4200u);
}

// Help leaves the dialog open, so it still needs Cancel to end.
TEST_F(ListSelectTest, TheHelpButtonShowsTheDialogsTopic) {
    services.expectDialog("LISTSELDLG", [](support::FakeDialog& d) {
        d.press(platform::kIdHelp);
        d.press(platform::kIdCancel);
    });
    ui::openNewList(context());
    EXPECT_EQ(services.fakeHelp().requests(), (std::vector<std::string>{"context 51"}));
}

}  // namespace
}  // namespace fixture
