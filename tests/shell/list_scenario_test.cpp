// Working with appointment lists through the whole program as a user does: a
// month list with F3, a new appointment with F2 that appears in it, its date
// changed out of the month, the weekly copies of a planning run appearing in an
// open list of all appointments, the preview of its rule, one copy deleted.
// The program directory is real: calendar, department and area files, book.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appointments/appointment_selection.h"
#include "calendar/date.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "resources/menu_table.h"
#include "shell/planner_fixture.h"
#include "support/master_items.h"
#include "support/recording_printer.h"
#include "ui/appointment/appointment_dialog.h"
#include "ui/calendar/navigation.h"
#include "ui/followup/daily_dialog.h"
#include "ui/followup/preview_dialog.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_select_dialog.h"
#include "ui/printing/print_dialog.h"
#include "ui/search/search_dialog.h"

namespace {

using platform::Key;
using platform::kIdOk;
using support::FakeDialog;
namespace e = ui::appointment_form;
namespace r = resources;

class ListScenarioTest : public ::testing::Test, protected fixture::Planner {
protected:
    ListScenarioTest() {
        writeCalendar();
        master_data::DepartmentList departments;
        departments.add({"Verwaltung", 1});
        master_data::AreaList areas;
        master_data::Area office = support::area("Büro", 1, 1, 30);
        office.symbol = 'B';
        areas.add(office);
        writeLists(departments, areas);
        EXPECT_EQ(start(), shell::StartResult::Running);
    }

    std::vector<ui::AppointmentListWindow*> lists() {
        std::vector<ui::AppointmentListWindow*> out;
        for (auto* child : application.frame().children()) {
            if (auto* list = dynamic_cast<ui::AppointmentListWindow*>(child)) {
                out.push_back(list);
            }
        }
        return out;
    }

    static std::vector<std::string> lines(ui::AppointmentListWindow& w) {
        std::vector<std::string> out;
        for (const auto& line : w.lineTexts()) {
            out.push_back(platform::ansiToUtf8(line));
        }
        return out;
    }

    // F3, and LISTSELDLG confirmed with the choice `choice` (ui::kListSelectMonth ...).
    void openList(int choice) {
        ui.expectDialog("LISTSELDLG", [choice](FakeDialog& d) {
            d.check(choice, true);
            d.press(kIdOk);
        });
        window.press(Key::F3);
    }
};

TEST_F(ListScenarioTest, MonthListNewAppointmentDateChangePlanningPreviewAndDeletion) {
    // Before any list is open its commands are grayed.
    EXPECT_FALSE(window.isCommandEnabled(r::kCmdDelete));
    EXPECT_FALSE(window.isCommandEnabled(r::kCmdNextPeriod));

    // F3: the month of today (the fake clock: 14 June 1996).
    openList(ui::kListSelectMonth);
    ui.verify();
    ASSERT_EQ(lists().size(), 1u);
    ui::AppointmentListWindow& june = *lists()[0];
    EXPECT_EQ(window.windows().activeWindow(), &june);
    EXPECT_TRUE(window.isCommandEnabled(r::kCmdDelete));
    EXPECT_TRUE(window.isCommandEnabled(r::kCmdNextPeriod));
    EXPECT_TRUE(lines(june).empty());

    // F2: a weekly appointment at 9:00 today; it appears in the open list.
    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        d.setText(e::kText, "Visite");
        d.setText(e::kStart, "9:00");
        d.press(e::kFollowUpButton);
        d.press(kIdOk);
    });
    ui.expectDialog("WDVSEL", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("WDVTAG", [](FakeDialog& d) {
        d.setText(ui::daily_followup_form::kInterval, "7");
        d.check(ui::daily_followup_form::kShared.unlimited, true);
        d.press(kIdOk);
    });
    window.press(Key::F2);
    ui.verify();
    EXPECT_EQ(lines(june),
              (std::vector<std::string>{"14.\t 6.\t 1996\t09:00\tB Verwaltung\tVisite"}));

    // "Datum ändern..." to 14 July: the line leaves the June list.
    expectDate(1, 0);
    EXPECT_TRUE(window.choose(r::kCmdChangeDate));
    ui.verify();
    EXPECT_TRUE(lines(june).empty());

    // A list of all appointments, then the run from it to 4 August: the copies
    // of 21 and 28 July and 4 August appear in it.
    ui.expectDialog("LISTSELDLG", [](FakeDialog& d) {
        EXPECT_TRUE(d.isChecked(ui::kListSelectMonth)) << "the request is remembered";
        d.check(ui::kListSelectWhole, true);
        d.press(kIdOk);
    });
    window.press(Key::F3);
    ui.verify();
    ASSERT_EQ(lists().size(), 2u);
    ui::AppointmentListWindow& all = *lists()[1];
    ASSERT_EQ(lines(all).size(), 1u);
    EXPECT_FALSE(window.isCommandEnabled(r::kCmdNextPeriod)) << "a list of all dates";
    expectDate(1, 21);
    EXPECT_TRUE(window.choose(r::kCmdPlanList));
    ui.verify();
    EXPECT_EQ(lines(all),
              (std::vector<std::string>{"14.\t 7.\t 1996\t09:00\tB Verwaltung\tVisite",
                                        "21.\t 7.\t 1996\t09:00\tB Verwaltung\tVisite",
                                        "28.\t 7.\t 1996\t09:00\tB Verwaltung\tVisite",
                                        " 4.\t 8.\t 1996\t09:00\tB Verwaltung\tVisite"}));
    EXPECT_TRUE(lines(june).empty());

    // The preview of the last copy's rule: the next ten Sundays.
    all.list().userClick(3);
    ui.expectDialog("VORSCHAUDLG", [](FakeDialog& d) {
        const std::string text = d.text(ui::kPreviewText);
        EXPECT_EQ(text.substr(0, 34), "So., 11. 8. 1996\rSo., 18. 8. 1996\r");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 10);
        d.press(kIdOk);
    });
    EXPECT_TRUE(window.choose(r::kCmdPlanPreview));
    ui.verify();

    // Ctrl+Del on the copy of 21 July.
    all.list().userClick(1);
    window.press(Key::Delete, {false, true, false});
    EXPECT_EQ(lines(all).size(), 3u);
    EXPECT_EQ(all.list().markedRows(), std::vector<int>{1});
    appointments::AppointmentSelection stored;
    ASSERT_TRUE(core.book().queryByDate(0, 2147483647, stored));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].date, calendar::dayNumberOf(28, 7, 1996));
    // The last copy carries the rule on; the others have used theirs.
    EXPECT_EQ(followup::decodeRule(stored[0].recurrence).count(), 0);
    EXPECT_EQ(followup::decodeRule(stored[2].recurrence).count(), -1);
}

TEST_F(ListScenarioTest, TheActiveListPrintsThroughCommand119AndTheSetupIsCommand120) {
    // Without the desktop's printing system both commands beep.
    EXPECT_TRUE(window.choose(r::kCmdPrinterSetup));
    EXPECT_EQ(ui.beepCount(), 1);

    support::RecordingPrinter printer;
    commands.setPrinterSystem(printer);
    EXPECT_TRUE(window.choose(r::kCmdPrinterSetup));
    EXPECT_EQ(printer.setupDialogs(), 1);

    ui.expectDialog("EDITTERM", [](FakeDialog& d) {
        d.setText(e::kText, "Visite");
        d.setText(e::kStart, "9:00");
        d.press(kIdOk);
    });
    window.press(Key::F2);
    openList(ui::kListSelectMonth);
    ui.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintStart); });
    EXPECT_TRUE(window.choose(r::kCmdPrintList));
    ui.verify();
    ASSERT_EQ(lists().size(), 1u);
    EXPECT_EQ(printer.documentTitle(), "Kordavin - " + platform::ansiToUtf8(lists()[0]->title()));
    EXPECT_TRUE(printer.documentEnded());
    ASSERT_NE(printer.find("Visite"), nullptr);
    EXPECT_NE(printer.find("Fr., 14. 6. 1996, 09:00 - "), nullptr);
    // DRUCKMEN wrote the settings into the program directory's Kordavin.INI.
    EXPECT_NE(dir.read("Kordavin.INI").value_or("").find("DruckRandLinks=5"), std::string::npos);
    EXPECT_EQ(ui.beepCount(), 1);
}

}  // namespace

TEST_F(ListScenarioTest, PasteWithShiftInsertCopyCutAndSearchThroughTheFrame) {
    openList(ui::kListSelectWhole);
    ui.verify();
    ASSERT_EQ(lists().size(), 1u);
    ui::AppointmentListWindow& all = *lists()[0];

    // Two lines from a spreadsheet: one area, one department, both remembered.
    ui.fakeClipboard().putText("24\t12\t1996\t14:30\tBescherung\n27.12.1996\tInventur\n");
    const auto chooseFirst = [this](const char* form, const char* question) {
        ui.expectDialog(form, [](FakeDialog& d) { d.press(kIdOk); });
        ui.expectMessage(support::MessageMatch::containing(question), platform::Answer::Yes);
    };
    chooseFirst("BERSEL", "Bereich, falls erforderlich");
    chooseFirst("ABTSEL", "Abteilung, falls erforderlich");
    window.press(Key::Insert, {true, false, false});
    ui.verify();
    ui.runPosted();
    EXPECT_EQ(lines(all),
              (std::vector<std::string>{"24.\t12.\t 1996\t14:30\tB Verwaltung\tBescherung",
                                        "27.\t12.\t 1996\t\tB Verwaltung\tInventur"}));

    // Ctrl+Insert copies the current line; Shift+Delete cuts it.
    all.list().userClick(0);
    window.press(Key::Insert, {false, true, false});
    EXPECT_EQ(ui.fakeClipboard().blocks().at("KORDAVIN").size(), 137u);
    window.press(Key::Delete, {true, false, false});
    EXPECT_EQ(lines(all).size(), 1u);
    // Pasting the cut one back asks nothing: the block names area and department.
    window.press(Key::Insert, {true, false, false});
    ui.runPosted();
    EXPECT_EQ(lines(all).size(), 2u);

    // Command 110: a list of the hits, titled with the search text.
    ui.expectDialog("SEEKTXTDLG", [](FakeDialog& d) {
        d.setText(ui::kSearchText, "inv#");
        d.press(kIdOk);
    });
    EXPECT_TRUE(window.choose(r::kCmdSearchText));
    ui.verify();
    ASSERT_EQ(lists().size(), 2u);
    EXPECT_EQ(lists()[1]->title(), "Gesamt - \"inv#\"");
    EXPECT_EQ(lines(*lists()[1]), std::vector<std::string>{"27.\t12.\t 1996\t\tB \tInventur"});
}
