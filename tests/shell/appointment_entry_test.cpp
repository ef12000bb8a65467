// Entering appointments through the whole program as a user does: F2 and
// EDITTERM, then "&Freien Termin suchen..." with its wish, free periods and
// times, and the conflict check refusing a second appointment at a taken time.
// The program directory is real: calendar, department and area files, book.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appointments/appointment_selection.h"
#include "calendar/date.h"
#include "master_data/item_chooser_dialog.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "shell/planner_fixture.h"
#include "shell/test_windows.h"
#include "support/master_items.h"
#include "ui/appointment/appointment_dialog.h"
#include "ui/appointment/wish_dialog.h"
#include "ui/calendar/navigation.h"

namespace {

using platform::Key;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;
namespace e = ui::appointment_form;
namespace w = ui::wish_form;

// Friday 14 June 1996 is the fake clock's today; Monday is three days on.
constexpr calendar::DayNumber kMonday = 2450252;

// The planner on a real program directory with the calendar; startRunning()
// runs the start-up.
struct Program : fixture::Planner {
    Program() { writeCalendar(); }
    using fixture::Planner::writeLists;
    // Two departments; the areas "Büro" (1, department 1, 30 minutes) and "Saal"
    // (2, department 2, 120 minutes).
    void writeLists() {
        master_data::DepartmentList departments;
        departments.add({platform::ansi("Verwaltung"), 1});
        departments.add({platform::ansi("Küche"), 2});
        master_data::AreaList areas;
        areas.add(support::area("Büro", 1, 1, 30));
        areas.add(support::area("Saal", 2, 2, 120));
        writeLists(departments, areas);
    }
    std::vector<appointments::Appointment> stored() {
        appointments::AppointmentSelection all;
        EXPECT_TRUE(
            core.book().queryByDate(calendar::kFirstDayNumber, calendar::kLastDayNumber, all));
        return all.items();
    }
};

// Started with the lists, and a list window that logs what it hears.
class AppointmentEntryTest : public ::testing::Test, protected Program {
protected:
    AppointmentEntryTest() {
        writeLists();
        startRunning();
        fixture::openTestList(application.frame(), log, "Liste");
    }
};

TEST_F(AppointmentEntryTest, EnterFindAFreeTimeAndMeetTheConflictCheck) {
    // F2: a new appointment of the first area, edited and stored.
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(e::kAreaName), "Büro");
        EXPECT_EQ(d.text(e::kDepartmentName), "Verwaltung");
        EXPECT_EQ(d.text(e::kDuration), "30") << "the first area's normal duration";
        EXPECT_EQ(d.text(e::kDate), "14. 6. 1996");
        d.setText(e::kText, "Besprechung Küche");
        d.press(e::kDateButton);
        d.setText(e::kStart, "9:00");
        d.setText(e::kDuration, "60");
        d.press(kIdOk);
    });
    expectDate(0, 3);
    window.press(Key::F2);
    ui.verify();
    auto book = stored();
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(platform::ansiToUtf8(book[0].text), "Besprechung Küche");
    EXPECT_EQ(book[0].date, kMonday);
    EXPECT_EQ(book[0].start, 540);
    EXPECT_EQ(book[0].duration, 60);
    EXPECT_EQ(book[0].area, 1);
    EXPECT_EQ(book[0].department, 1);
    EXPECT_EQ(log, std::vector<std::string>{"Liste added"}) << "the windows hear of it";

    // 111: the wish, the free periods of the week, a time within the first one.
    ui.expectDialog("WUNSCHDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.text(w::kAreaName), "Büro");
        d.press(w::kDateButton);
        EXPECT_EQ(d.text(w::kDate), "17. 6. 1996");
        d.press(w::kAreaButton);
        EXPECT_EQ(d.text(w::kDuration), "120");
        d.press(w::kAreaButton);
        EXPECT_EQ(d.text(w::kDuration), "30");
        d.press(kIdOk);
    });
    expectDate(0, 3);
    ui.expectDialog("BERSEL", [](FakeDialog& d) {
        d.changeSelection(master_data::kItemSelectList, 1);
        d.press(kIdOk);
    });
    ui.expectDialog("BERSEL", [](FakeDialog& d) {
        d.changeSelection(master_data::kItemSelectList, 0);
        d.press(kIdOk);
    });
    ui.expectDialog("TERMSEL", [](FakeDialog& d) {
        const auto lines = d.items(102);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Mo.\t17. 6. 1996,\t08:00 - 08:30");
        EXPECT_EQ(lines[1], "Mo.\t17. 6. 1996,\t10:00 - 17:30");
        d.changeSelection(102, 0);
        d.press(kIdOk);
    });
    ui.expectDialog("ZEITSEL", [](FakeDialog& d) {
        EXPECT_EQ(d.items(102).size(), 7u);
        d.changeSelection(102, 6);
        d.press(kIdOk);
    });
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(e::kStart), "08:30");
        EXPECT_EQ(d.text(e::kDuration), "30");
        EXPECT_EQ(d.text(e::kDate), "17. 6. 1996");
        d.setText(e::kText, "Vorbereitung");
        d.press(kIdOk);
    });
    EXPECT_TRUE(window.choose(111));
    ui.verify();
    book = stored();
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].text, "Vorbereitung");
    EXPECT_EQ(book[0].start, 510);
    EXPECT_EQ(book[0].duration, 30);
    EXPECT_EQ(book[0].area, 1);
    EXPECT_EQ(book[0].department, 1) << "the department of the wished area";

    // A second appointment at the taken time: the conflict question, and nothing stored.
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        d.setText(e::kText, "Doppelt");
        d.press(e::kDateButton);
        d.setText(e::kStart, "09:00");
        d.press(kIdOk);
    });
    expectDate(0, 3);
    ui.expectDialog("TERMANPASSEN", [](FakeDialog& d) {
        EXPECT_EQ(d.text(101), "Gewünschter Termin ist belegt!");
        EXPECT_FALSE(d.isVisible(3)) << "a busy time cannot be shortened";
        d.press(2);
    });
    window.press(Key::F2);
    ui.verify();
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"Liste added", "Liste added"}));
    EXPECT_EQ(ui.beepCount(), 0);
}

TEST_F(AppointmentEntryTest, CancelledDialogsStoreNothing) {
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        d.setText(e::kText, "verworfen");
        d.press(kIdCancel);
    });
    window.press(Key::F2);
    ui.expectDialog("WUNSCHDLG", [](FakeDialog& d) { d.press(kIdCancel); });
    window.choose(111);
    ui.expectDialog("WUNSCHDLG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("TERMSEL", [](FakeDialog& d) { d.press(kIdCancel); });
    window.choose(111);
    ui.verify();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(core.book().modified());
}

TEST_F(AppointmentEntryTest, AListWindowEditsItsLineThroughTheAppointmentDialog) {
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        d.setText(e::kText, "Inventur");
        d.setText(e::kStart, "13:00");
        d.press(kIdOk);
    });
    window.press(Key::F2);
    ui.expectDialog("LISTSELDLG", [](FakeDialog& d) { d.press(kIdOk); });
    window.press(Key::F3);
    ui.verify();
    log.clear();

    // Command 106 of the list window: EDITTERM on its current line, then storing.
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(e::kText), "Inventur");
        EXPECT_EQ(d.text(e::kStart), "13:00");
        d.setText(e::kText, "Inventur Lager");
        d.press(kIdOk);
    });
    EXPECT_TRUE(window.choose(106));
    ui.verify();
    const auto book = stored();
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].text, "Inventur Lager");
    EXPECT_EQ(book[0].start, 780);
    EXPECT_EQ(log, (std::vector<std::string>{"Liste removed", "Liste added"}));
    EXPECT_EQ(ui.beepCount(), 0);
}

TEST(AppointmentEntryWithoutAreas, FindingAFreeTimeAsksForAnAreaFirst) {
    Program program;
    program.startRunning();
    auto& ui = program.ui;
    auto& window = program.window;
    ui.expectMessage(support::MessageMatch::containing("kein Bereich eingerichtet", "Achtung!",
                                                       platform::Icon::Warning));
    EXPECT_TRUE(window.choose(111));
    ui.verify();
    EXPECT_TRUE(ui.dialogs().empty()) << "no wish dialog without an area";

    // F2 still works: the appointment simply has no area yet.
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        EXPECT_EQ(d.text(e::kAreaName), "");
        d.setText(e::kText, "ohne Bereich");
        d.press(kIdOk);
    });
    window.press(Key::F2);
    ui.verify();
    const auto all = program.stored();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].duration, 5);
    EXPECT_EQ(all[0].start, -1);
}

TEST(AppointmentEntryWithoutBook, TheCommandsBeepBeforeStartUp) {
    Program program;
    auto& application = program.application;
    auto& ui = program.ui;
    application.frame().command(105);
    application.frame().command(111);
    EXPECT_EQ(ui.beepCount(), 2);
    EXPECT_TRUE(ui.dialogs().empty());
}

}  // namespace
