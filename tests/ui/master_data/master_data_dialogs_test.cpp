// Editing departments and areas as the user does it: EDITWARNUNG, ABTLISTEDIT,
// the department's input dialog, BEREICHEDIT and the deletion questions.

#include <gtest/gtest.h>

#include <memory>

#include "appointments/appointment_book.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar_fixture.h"
#include "master_data/item_chooser_dialog.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "store/record_store.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"
#include "ui/master_data/area_edit_dialog.h"
#include "ui/master_data/delete_question_dialog.h"
#include "ui/master_data/department_edit_dialog.h"
#include "ui/master_data/edit_warning_dialog.h"
#include "ui/master_data/list_edit_dialog.h"
#include "ui/master_data/master_data_commands.h"

namespace {

using master_data::Area;
using master_data::Department;
using platform::ansi;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;

// The two appointment notices are ignored, because the tests look at the book itself. The counter
// lets a test tell whether the views were asked to close and also when: it is still 0 after a
// cancelled warning and already 1 while the list dialog runs.
struct Listener final : appointments::BookListener {
    void appointmentRemoved(const appointments::Appointment&) override {}
    void appointmentAdded(const appointments::Appointment&) override {}
    void closeViews() override { ++closed; }
    int closed = 0;
};

// Takes the name as UTF-8, as the source is written, and converts it. Names held in the lists are
// therefore ANSI, and an expected name has to go through ansi() before it is compared with one.
Department department(int number, const std::string& nameUtf8) {
    return {ansi(nameUtf8), static_cast<std::int16_t>(number)};
}

// The default duration of 15 is also what the duration test expects to find again after a refused
// entry, so the two have to change together.
Area area(int number, const std::string& nameUtf8, int department, int duration = 15) {
    Area a;
    a.number = static_cast<std::int16_t>(number);
    a.name = ansi(nameUtf8);
    a.department = static_cast<std::int16_t>(department);
    a.normalDuration = static_cast<std::int16_t>(duration);
    a.symbol = 'x';
    return a;
}

// A program directory with an empty book, the scripted services and the lists
// (not yet on disk unless a test saves them).
class MasterDataDialogs : public ::testing::Test {
protected:
    // The page cache is set up before the book is opened on the store. Both happen in the
    // constructor body, when the members below, whatever their order, already exist.
    MasterDataDialogs() {
        store.initPageCache();
        book = appointments::AppointmentBook::openBook(ui, store, dir.path(), true);
    }
    // The body runs before the members are destroyed, so the book is closed while the store, the
    // file systems and the services beneath it still exist. The test for null covers an opening
    // that gave no book.
    ~MasterDataDialogs() override {
        if (book) {
            book->closeBook(false);
        }
    }

    // Dereferences the book and the calendar, so both must exist when it is called. The dialogs
    // work on the fixture's own lists through it, which is why a test can look at departments and
    // areas directly after a dialog has run.
    ui::MasterDataContext context() {
        return {ui,
                {*book, listener, areas, *calendar, hours},
                departments,
                areas,
                {posix, ui, dir.path(), ascii}};
    }

    // Stores through storeAppointment, as the program does, and leaves the start at its default. A
    // failing ASSERT returns from this helper alone; the test that called it goes on.
    void add(int area, int department, const std::string& text) {
        appointments::Appointment a;
        a.date = 2450249;  // 14 June 1996
        a.area = static_cast<std::int16_t>(area);
        a.department = static_cast<std::int16_t>(department);
        a.text = text;
        appointments::BookContext c{*book, listener, areas, *calendar, hours};
        ASSERT_TRUE(appointments::storeAppointment(c, a));
    }

    // Reads the areas back from the records, not from anything held in memory by a dialog.
    // Returning true lets the walk go on to the next record.
    std::vector<int> areasOfAppointments() {
        std::vector<int> out;
        book->forEachRecord(
            [&](std::int32_t, std::span<const std::uint8_t, appointments::kRecordSize> r) {
                out.push_back(appointments::decodeRecord(r).area);
                return true;
            });
        return out;
    }

    // The order of these members matters: cached is built on posix, store on cached and calendar
    // on ui. Destruction runs the other way round, so the temporary directory, being first, goes
    // last, after everything that may still use files in it.
    support::TempDir dir;
    platform::PosixFileSystem posix;
    appointments::CachingFileSystem cached{posix, appointments::CachingFileSystem::isIndexFile};
    store::RecordStore store{cached};
    support::FakeServices ui;
    std::unique_ptr<calendar::Calendar> calendar = fixture::makeTestCalendar(ui);
    std::unique_ptr<appointments::AppointmentBook> book;
    Listener listener;
    settings::WorkingHours hours;
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    bool ascii = true;
};

TEST_F(MasterDataDialogs, TheWarningComesFirstAndOnlyOkGoesOnAfterClosingTheViews) {
    auto c = context();
    ui.expectDialog("EDITWARNUNG", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kEditWarningTitle), "Achtung! ");
        d.press(kIdCancel);
    });
    // No list dialog is scripted for this run: cancelling the warning has to end the command
    // before the views are closed.
    ui::editMasterData(c, ui::MasterList::Departments);
    ui.verify();
    EXPECT_EQ(listener.closed, 0);

    ui.expectDialog("EDITWARNUNG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("ABTLISTEDIT", [this](FakeDialog& d) {
        EXPECT_EQ(listener.closed, 1) << "the views close before the list opens";
        // Both master lists share the dialog ABTLISTEDIT. The label is what shows that it was
        // opened for the areas.
        EXPECT_EQ(d.text(ui::kListEditLabel), "&Bereiche:");
        d.press(kIdOk);
    });
    ui::editMasterData(c, ui::MasterList::Areas);
    ui.verify();
    EXPECT_FALSE(dir.exists("PLAN.BER")) << "nothing changed, nothing written";
}

// Departments 0, 1 and 2 without appointments or areas: deleting line 1 takes
// number 1; the list box then shows 0 and 2, and line 1 is now number 2.
TEST_F(MasterDataDialogs, AfterTheSecondOfThreeLineOneIsTheThird) {
    departments.add(department(0, "Verwaltung"));
    departments.add(department(1, "Labor"));
    departments.add(department(2, "Praxis"));
    // Büro belongs to department 0, the one that stays. Neither deletion below finds an affected
    // area, so no LOESCHABT question is scripted.
    areas.add(area(1, "Büro", 0));
    auto c = context();
    ui.expectDialog("EDITWARNUNG", [](FakeDialog& d) { d.press(kIdOk); });
    ui.expectDialog("ABTLISTEDIT", [](FakeDialog& d) {
        d.changeSelection(ui::kListEditList, 1);
        d.press(ui::kListEditDelete);
        EXPECT_EQ(d.items(ui::kListEditList), (std::vector<std::string>{"Verwaltung", "Praxis"}));
        // The same line again, but after the first deletion it holds Praxis, number 2. A dialog
        // that kept the old line-to-item assignment would look for number 1, which is gone.
        d.changeSelection(ui::kListEditList, 1);
        d.press(ui::kListEditDelete);
        EXPECT_EQ(d.items(ui::kListEditList), std::vector<std::string>{"Verwaltung"});
        d.press(kIdOk);
    });
    ui::editMasterData(c, ui::MasterList::Departments);
    ui.verify();
    ASSERT_EQ(departments.count(), 1);
    EXPECT_EQ(departments.itemAt(0)->number, 0);
    // Reading the file into a fresh list shows that the deletions reached the disk and not just
    // the list in memory.
    master_data::DepartmentList onDisk;
    master_data::loadList(c.listFiles, onDisk);
    EXPECT_EQ(onDisk.items(), departments.items());
}

TEST_F(MasterDataDialogs, NewEditAndTheirCancelsInTheList) {
    departments.add(department(0, "Verwaltung"));
    auto c = context();
    ui.expectDialog("ABTLISTEDIT", [](FakeDialog& d) {
        d.select(ui::kListEditList, -1);
        d.press(ui::kListEditEdit);  // nothing selected: a beep
        d.press(ui::kListEditNew);   // cancelled below: nothing added
        d.press(ui::kListEditNew);
        d.doubleClick(ui::kListEditList, 0);
        EXPECT_EQ(d.items(ui::kListEditList), (std::vector<std::string>{"Büro", "Labor"}));
        EXPECT_EQ(d.selectedIndex(ui::kListEditList), 0);
        d.press(kIdOk);
    });
    ui.expectInput("Abteilung ändern", std::nullopt);
    ui.expectInput("Abteilung ändern", "Labor");
    ui.expectInput("Abteilung ändern", "Büro");
    ui::runListEditDialog(c, ui::MasterList::Departments);
    ui.verify();
    EXPECT_EQ(ui.beepCount(), 1);
    ASSERT_EQ(departments.count(), 2);
    EXPECT_EQ(departments.itemAt(0)->name, ansi("Büro"));
    // Verwaltung holds number 0, so the smallest free number is 1. The cancelled New before it has
    // not used one up.
    EXPECT_EQ(departments.itemAt(1)->number, 1) << "the new one takes the smallest free number";
    master_data::DepartmentList onDisk;
    master_data::loadList(c.listFiles, onDisk);
    EXPECT_EQ(onDisk.items(), departments.items()) << "each accepted change is written at once";
}

// A new or renamed item whose list cannot be written (the user gave up at the
// error) is not taken: the list box and the list in memory stay what the file
// holds, so nothing of this run refers to an item the next start will not know.
TEST_F(MasterDataDialogs, AnItemWhoseListCannotBeWrittenIsNotTaken) {
    departments.add(department(0, "Verwaltung"));
    auto c = context();
    ASSERT_TRUE(master_data::saveList(c.listFiles, departments));
    // A copy taken right after a successful save, when memory and file agree. Both are compared
    // with it at the end.
    const auto saved = departments.items();
    platform::FaultyFileSystem faulty(posix);
    // Only the list files go through the faulty file system. The context c keeps the real one, so
    // the file can be read back at the end without meeting the fault.
    ui::MasterDataContext failing{ui, c.book, departments, areas, {faulty, ui, dir.path(), ascii}};
    // The last argument keeps the fault in place after the first hit. Both the new item and the
    // renaming therefore fail to be written, not just the first of them.
    faulty.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
    ui.answerUnexpectedMessages(platform::Answer::No);
    ui.expectDialog("ABTLISTEDIT", [](FakeDialog& d) {
        d.press(ui::kListEditNew);
        EXPECT_EQ(d.items(ui::kListEditList), std::vector<std::string>{"Verwaltung"});
        d.doubleClick(ui::kListEditList, 0);
        EXPECT_EQ(d.items(ui::kListEditList), std::vector<std::string>{"Verwaltung"});
        d.press(kIdOk);
    });
    ui.expectInput("Abteilung ändern", "Labor");
    ui.expectInput("Abteilung ändern", "Praxis");
    ui::runListEditDialog(failing, ui::MasterList::Departments);
    ui.verify();
    // Without this check the test would also pass if the dialog had never tried to write the list.
    ASSERT_TRUE(faulty.faultHit());
    EXPECT_GE(ui.messages().size(), 2U) << "each failed write is reported";
    EXPECT_EQ(departments.items(), saved);
    master_data::DepartmentList onDisk;
    master_data::loadList(c.listFiles, onDisk);
    EXPECT_EQ(onDisk.items(), saved);
}

// The comparison ignores case for a to z alone: "labor" clashes with "Labor", while "ärzte" and
// "Ärzte" count as two names. An item does not clash with itself, and it is recognised by its
// number: department 0 may become "LABOR", department 2 may not.
TEST_F(MasterDataDialogs, DepartmentNamesAreUniqueWithAToZInEitherCase) {
    departments.add(department(0, "Labor"));
    departments.add(department(1, "Ärzte"));
    struct Case {
        const char* name;
        int number;  // the department being named
        const char* typed;
        const char* refusal;  // nullptr: accepted
        Icon icon;
    };
    const Case cases[] = {
        {"another's name in small letters", 2, "labor", "Abteilung bereits vorhanden!",
         Icon::Error},
        {"another's name in capitals", 2, "LABOR", "Abteilung bereits vorhanden!", Icon::Error},
        {"an umlaut in the other case", 2, "ärzte", nullptr, Icon::None},
        {"its own name in capitals", 0, "LABOR", nullptr, Icon::None},
        {"no name", 2, "", "Kein Name angegeben!", Icon::Warning},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Starts from a name that none of the cases types, so the last check can tell an untouched
        // name from one that was taken over.
        Department d = department(k.number, "vorher");
        ui.expectInput("Name:", k.typed);
        if (k.refusal) {
            ui.expectMessage({k.refusal, "Achtung!", k.icon});
            // After a refusal the input is asked for again, so a second answer has to be ready. It
            // cancels, which is why editItem then returns false.
            ui.expectInput("Name:", std::nullopt);
        }
        EXPECT_EQ(ui::editItem(ui, departments, d), k.refusal == nullptr);
        ui.verify();
        if (k.refusal) {
            EXPECT_EQ(ui.inputs().back().text, ansi(k.typed)) << "asked again with what was typed";
        }
        EXPECT_EQ(d.name, k.refusal ? ansi("vorher") : ansi(k.typed));
    }
}

// Accepted are multiples of 5 from 5 to 1440, with blanks around the number allowed. 7 lies in the
// range but off the grid, 0 is on the grid but too small, and 1441 is just past the upper end.
TEST_F(MasterDataDialogs, TheNormalDurationIsWholeMinutesFrom5To1440OnTheGrid) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"1440", true}, {"5", true},  {" 30 ", true}, {"1441", false},
                          {"7", false},   {"0", false}, {"abc", false}, {"", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        Area a = area(3, "Neu", 0);
        ui.expectDialog("BEREICHEDIT", [&](FakeDialog& d) {
            d.setText(ui::kAreaDuration, k.typed);
            d.press(kIdOk);
            // An accepted OK ends the dialog. A refused one leaves it open with the text as typed,
            // and the script then has to cancel, or the dialog would have no end.
            if (!d.ended()) {
                EXPECT_EQ(d.text(ui::kAreaDuration), k.typed) << "shown again as typed";
                d.press(kIdCancel);
            }
        });
        if (!k.accepted) {
            ui.expectMessage({"Ungültige Zeitangabe (5-min.-Raster)!", "Achtung!", Icon::Warning});
        }
        EXPECT_EQ(ui::editItem(ui, areas, departments, a), k.accepted);
        ui.verify();
        // For " 30 ", stoi skips the leading blank and stops at the trailing one, giving 30. It is
        // not evaluated for refused texts, where "abc" or "" would make it throw; there the 15 set
        // by area() must still stand.
        EXPECT_EQ(a.normalDuration, k.accepted ? std::stoi(k.typed) : 15);
    }
}

// Four presses of OK meet the checks one after another: 31 fails on the duration, 45 passes but
// the name is still empty, "büRO" equals "Büro" apart from the case of plain letters, and "BÜRO"
// is accepted. Each refusal leaves the dialog open for the next try.
TEST_F(MasterDataDialogs, AreaChecksRunInOrderAndTheChoicesAreTaken) {
    departments.add(department(1, "Verwaltung"));
    departments.add(department(4, "Küche"));
    areas.add(area(2, "Büro", 1));
    Area a = area(5, "", 1, 30);
    a.symbol = 65;
    ui.expectDialog("BEREICHEDIT", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kAreaDuration), "30");
        EXPECT_EQ(d.items(ui::kAreaDepartment), (std::vector<std::string>{"Verwaltung", "Küche"}));
        EXPECT_EQ(d.selectedIndex(ui::kAreaDepartment), 0);
        ASSERT_EQ(d.items(ui::kAreaSymbol).size(), 255u);
        EXPECT_EQ(d.items(ui::kAreaSymbol)[64], " A  (#65)");
        EXPECT_EQ(d.selectedIndex(ui::kAreaSymbol), 64);
        // A bad duration is named first, even without a name.
        d.setText(ui::kAreaDuration, "31");
        d.press(kIdOk);
        d.setText(ui::kAreaDuration, "45");
        d.press(kIdOk);
        d.setText(ui::kAreaName, "büRO");
        d.press(kIdOk);
        // Ü is no letter a to z: "BÜRO" is another name than "Büro".
        d.setText(ui::kAreaName, "BÜRO");
        d.changeSelection(ui::kAreaDepartment, 1);
        d.changeSelection(ui::kAreaSymbol, 74);  // (#75) K
        d.press(kIdOk);
    });
    ui.expectMessage({"Ungültige Zeitangabe (5-min.-Raster)!", "Achtung!", Icon::Warning});
    ui.expectMessage({"Kein Name angegeben!", "Achtung!", Icon::Warning});
    ui.expectMessage({"Bereich bereits vorhanden!", "Achtung!", Icon::Warning});
    ASSERT_TRUE(ui::editItem(ui, areas, departments, a));
    ui.verify();
    EXPECT_EQ(a.name, ansi("BÜRO"));
    EXPECT_EQ(a.normalDuration, 45);
    EXPECT_EQ(a.department, 4);
    EXPECT_EQ(a.symbol, 'K');
    EXPECT_EQ(ui::symbolLine(65), " A  (#65)");
}

TEST_F(MasterDataDialogs, AnAreaWithAppointmentsIsAskedAboutAndTheyMove) {
    departments.add(department(0, "Verwaltung"));
    areas.add(area(1, "Büro", 0));
    areas.add(area(2, "Keller", 0));
    add(1, 0, "eins");
    add(1, 0, "zwei");
    add(2, 0, "drei");
    auto c = context();
    ui.expectDialog("ABTLISTEDIT", [](FakeDialog& d) {
        d.changeSelection(ui::kListEditList, 0);
        d.press(ui::kListEditDelete);
        EXPECT_EQ(d.items(ui::kListEditList), std::vector<std::string>{"Keller"});
        d.press(kIdOk);
    });
    // This question and the chooser open inside the press of Delete above, while the list dialog's
    // script is still running. By the time that script looks at the list box, the area is already
    // gone.
    ui.expectDialog("LOESCHBEREICH", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kDeleteItemName), "Büro");
        EXPECT_TRUE(d.isChecked(ui::kDeleteAffected));
        // Help does not end the question: the script can still change the choice and press OK
        // afterwards.
        d.press(platform::kIdHelp);
        d.check(ui::kReassignAffected, true);
        d.press(kIdOk);
    });
    ui.expectDialog("BERSEL", [](FakeDialog& d) {
        d.changeSelection(master_data::kItemSelectList, 1);
        d.press(kIdOk);
    });
    ui::runListEditDialog(c, ui::MasterList::Areas);
    ui.verify();
    EXPECT_EQ(ui.helpRequests(), std::vector<std::string>{"context 508"});
    // Two records moved from area 1 to area 2, and the third was there from the start. None was
    // lost.
    EXPECT_EQ(areasOfAppointments(), (std::vector<int>{2, 2, 2}));
}

TEST_F(MasterDataDialogs, TheDepartmentsQuestionOffersToDeleteOrMoveItsAreas) {
    departments.add(department(0, "Verwaltung"));
    departments.add(department(1, "Labor"));
    areas.add(area(1, "Büro", 0));
    areas.add(area(2, "Probe", 1));
    areas.add(area(3, "Archiv", 1));
    auto c = context();
    ui.expectDialog("ABTLISTEDIT", [](FakeDialog& d) {
        d.changeSelection(ui::kListEditList, 1);
        d.press(ui::kListEditDelete);
        d.press(kIdOk);
    });
    // Labor has the areas Probe and Archiv, so its deletion raises this question. OK without
    // touching the choices takes the preset one, which deletes both areas. They hold no
    // appointments, so no further question about an area is scripted.
    ui.expectDialog("LOESCHABT", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kDeleteItemName), "Labor");
        d.press(kIdOk);  // "&Betroffene Bereiche löschen"
    });
    ui::runListEditDialog(c, ui::MasterList::Departments);
    ui.verify();
    EXPECT_EQ(departments.count(), 1);
    ASSERT_EQ(areas.count(), 1);
    EXPECT_EQ(areas.itemAt(0)->name, ansi("Büro"));
}

}  // namespace
