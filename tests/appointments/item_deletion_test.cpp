// Deleting departments and areas: what is asked, which appointments and areas
// change, the refusals, and a failing disk during a deletion with reassignment.

#include "appointments/item_deletion.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "appointments/book_checker.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "master_data/item_chooser_dialog.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

using master_data::Area;
using master_data::AreaList;
using master_data::Department;
using master_data::DepartmentList;
using platform::Icon;

// The answers to LOESCHABT and LOESCHBEREICH, in order; what was asked is kept.
struct ScriptedQuestions final : DeletionQuestions {
    Affected askDepartment(std::string_view name) override {
        return next("Abteilung " + std::string(name));
    }
    Affected askArea(std::string_view name) override {
        return next("Bereich " + std::string(name));
    }
    // Keeps the question before looking for an answer, so asked also holds one that was not
    // scripted. Without an answer the test fails and Cancel ends the deletion, where front() on an
    // empty deque would be undefined.
    Affected next(std::string question) {
        asked.push_back(std::move(question));
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << asked.back();
            return Affected::Cancel;
        }
        const Affected a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<Affected> answers;
    std::vector<std::string> asked;
};

// The symbol is the letter 'A' moved on by number, 'D' for 3, so areas made here differ in it too
// and a comparison of whole items notices a mixed-up one.
Area area(int number, const std::string& name, int department) {
    Area a;
    a.number = static_cast<std::int16_t>(number);
    a.name = name;
    a.department = static_cast<std::int16_t>(department);
    a.symbol = static_cast<std::uint8_t>('A' + number);
    return a;
}

Department department(int number, const std::string& name) {
    Department d;
    d.number = static_cast<std::int16_t>(number);
    d.name = name;
    return d;
}

// The user picks the entry with this name in ABTSEL or BERSEL.
support::FakeServices::DialogScript pick(const std::string& name) {
    // The name is captured by value because the script runs later, inside the deletion, when the
    // argument of pick may be gone. A name not in the list ends the script at the ASSERT, before a
    // button is pressed.
    return [name](support::FakeDialog& d) {
        const auto items = d.items(master_data::kItemSelectList);
        const auto at = std::find(items.begin(), items.end(), name);
        ASSERT_NE(at, items.end()) << name;
        d.changeSelection(master_data::kItemSelectList, static_cast<int>(at - items.begin()));
        d.press(platform::kIdOk);
    };
}

struct Stored {
    int department;
    int area;
    friend bool operator==(const Stored&, const Stored&) = default;
};

// Departments 0 Verwaltung, 1 Labor, 2 Praxis; areas 1 and 2 (the fixture's)
// in Labor, 3 Empfang in Praxis, 4 Kasse in Verwaltung. Both lists are on disk.
class ItemDeletion : public ::testing::Test {
protected:
    // The lists are saved before the book is opened, so memory and disk agree when a test starts.
    // A constructor cannot use ASSERT, which returns from its function, so the saves are checked
    // with EXPECT.
    ItemDeletion() {
        f.areas.add(area(3, "Empfang", 2));
        f.areas.add(area(4, "Kasse", 0));
        for (const auto& [n, name] : {std::pair{0, "Verwaltung"}, {1, "Labor"}, {2, "Praxis"}}) {
            departments.add(department(n, name));
        }
        EXPECT_TRUE(master_data::saveList(lists, departments));
        EXPECT_TRUE(master_data::saveList(lists, f.areas));
        f.open();
    }

    DeletionContext context() { return {f.context(), departments, f.areas, lists, questions}; }

    // Every appointment in the book by its text.
    std::map<std::string, Stored> stored() {
        // Texts are the keys, so appointments in a test need different ones; a later one with the
        // same text would replace the earlier. Returning true lets the walk go on to the next
        // record.
        std::map<std::string, Stored> out;
        f.book->forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
            const Appointment a = decodeRecord(r);
            out[a.text] = {a.department, a.area};
            return true;
        });
        return out;
    }

    template <class List>
    List onDisk() {
        List list;
        master_data::loadList(lists, list);
        return list;
    }

    BookFixture f;
    DepartmentList departments;
    ScriptedQuestions questions;
    bool ascii = true;
    // Members are initialised in the order of declaration: lists takes f and ascii and must stay
    // below them.
    master_data::ListFiles lists{f.files, f.ui, f.dir.path(), ascii};
};

// The appointment in area 1 is there to make the book modified, so that the checks at the end can
// see the deletion clear the mark. Area 4 has no appointment, and its deletion reaches the file
// without a dialog.
TEST_F(ItemDeletion, AnAreaWithoutAppointmentsGoesWithoutAQuestion) {
    f.add(kMonday, 600, 30, 1, "bleibt");
    ASSERT_TRUE(f.book->modified());
    auto c = context();
    EXPECT_TRUE(deleteArea(c, 4));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(f.ui.dialogs().empty());
    EXPECT_TRUE(f.ui.messages().empty());
    EXPECT_EQ(master_data::findByNumber(f.areas, 4), nullptr);
    EXPECT_EQ(onDisk<AreaList>().items(), f.areas.items());
    // The run's backup would bring back appointments of a deleted item.
    EXPECT_FALSE(f.book->modified());
    EXPECT_FALSE(f.book->backupMade());
}

// One question, but two choices: after the refusal the chooser opens again without asking anew.
// The moved appointments keep department 1 although Empfang belongs to department 2; deleting an
// area changes their area alone.
TEST_F(ItemDeletion, ChoosingTheSameAreaAgainIsRefusedThenItsAppointmentsMove) {
    f.add(kMonday, 600, 30, 1, "eins");
    f.add(kMonday + 1, -1, 30, 1, "zwei");
    f.add(kMonday, 600, 30, 2, "fremd");
    // Drops what the setup has left, so the four events counted below are two for each of the two
    // moves.
    f.listener.events.clear();
    questions.answers = {Affected::Reassign};
    f.ui.expectDialog("BERSEL", pick("Bereich 1"));
    f.ui.expectMessage({"Dieser Bereich soll doch gelöscht werden!", "Achtung!", Icon::Error});
    f.ui.expectDialog("BERSEL", pick("Empfang"));
    auto c = context();
    EXPECT_TRUE(deleteArea(c, 1));
    f.ui.verify();
    EXPECT_EQ(questions.asked, std::vector<std::string>{"Bereich Bereich 1"});
    const auto now = stored();
    EXPECT_EQ(now.at("eins"), (Stored{1, 3}));
    EXPECT_EQ(now.at("zwei"), (Stored{1, 3}));
    EXPECT_EQ(now.at("fremd"), (Stored{1, 2}));
    EXPECT_EQ(f.listener.events.size(), 4u) << "each move is removed and added, in the windows too";
    EXPECT_EQ(master_data::findByNumber(f.areas, 1), nullptr);
    f.close();
    EXPECT_TRUE(f.check().empty());
}

TEST_F(ItemDeletion, DeletingTheAreasAppointmentsFreesTheirRecords) {
    f.add(kMonday, 600, 30, 3, "weg");
    f.add(kMonday, 600, 30, 2, "bleibt");
    questions.answers = {Affected::Delete};
    auto c = context();
    EXPECT_TRUE(deleteArea(c, 3));
    const auto now = stored();
    EXPECT_EQ(now.count("weg"), 0u);
    EXPECT_EQ(now.count("bleibt"), 1u);
    EXPECT_EQ(f.book->usedRecords(), 1);
}

// Two questions with the same name come in turn: first what happens to the appointments of the
// department, then to its areas, each with its own ABTSEL. Both go to Praxis here. The
// appointments keep their area numbers, since the areas move along: {1, 1} becomes {2, 1}.
TEST_F(ItemDeletion, ADepartmentMovedToAnotherTakesExactlyItsTwoAreasAlong) {
    f.add(kMonday, 600, 30, 1, "labor eins", 1);
    f.add(kMonday, 700, 30, 2, "labor zwei", 1);
    f.add(kMonday, 600, 30, 3, "praxis", 2);
    const AreaList before = f.areas;
    questions.answers = {Affected::Reassign, Affected::Reassign};
    f.ui.expectDialog("ABTSEL", pick("Praxis"));
    f.ui.expectDialog("ABTSEL", pick("Praxis"));
    auto c = context();
    EXPECT_TRUE(deleteDepartment(c, 1));
    f.ui.verify();
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"Abteilung Labor", "Abteilung Labor"}));
    const auto now = stored();
    EXPECT_EQ(now.at("labor eins"), (Stored{2, 1}));
    EXPECT_EQ(now.at("labor zwei"), (Stored{2, 2}));
    EXPECT_EQ(now.at("praxis"), (Stored{2, 3}));
    ASSERT_EQ(f.areas.count(), before.count());
    // Compared position by position, so the order must stay too. Areas 1 and 2 may differ from
    // before in their department, 3 and 4 in nothing.
    for (int i = 0; i < before.count(); ++i) {
        Area expected = *before.itemAt(i);
        if (expected.department == 1) {
            expected.department = 2;
        }
        EXPECT_EQ(*f.areas.itemAt(i), expected) << expected.name;
    }
    EXPECT_EQ(onDisk<AreaList>().items(), f.areas.items());
    EXPECT_EQ(onDisk<DepartmentList>().items(), departments.items());
    EXPECT_EQ(master_data::findByNumber(departments, 1), nullptr);
    EXPECT_FALSE(f.book->modified());
}

// Area 1 goes without a question because it has no appointment. Area 2 is then the last, and it is
// refused before its own appointment is asked about; a question there would find no answer and
// fail the test. What was deleted before the refusal stays deleted, but Labor itself remains.
TEST_F(ItemDeletion, DeletingTheAreasOfADepartmentStopsAtTheLastArea) {
    // Only Labor's two areas are left: the first goes, the last may not.
    auto c = context();
    ASSERT_TRUE(deleteArea(c, 3));
    ASSERT_TRUE(deleteArea(c, 4));
    f.add(kMonday, 600, 30, 2, "im letzten Bereich", 0);
    questions.answers = {Affected::Delete};
    f.ui.expectMessage({"Es dürfen nicht alle Bereiche gelöscht werden!", "Achtung!", Icon::Error});
    EXPECT_FALSE(deleteDepartment(c, 1));
    f.ui.verify();
    // Labor has no appointment, so only its areas were asked about.
    EXPECT_EQ(questions.asked.back(), "Abteilung Labor");
    EXPECT_NE(master_data::findByNumber(departments, 1), nullptr);
    ASSERT_EQ(f.areas.count(), 1);
    EXPECT_EQ(f.areas.itemAt(0)->number, 2);
    EXPECT_EQ(stored().at("im letzten Bereich"), (Stored{0, 2}));
    EXPECT_EQ(onDisk<DepartmentList>().items(), departments.items());
}

// Lists of one item each, kept apart from those of the fixture. No answer is scripted, since the
// refusal comes before a question.
TEST_F(ItemDeletion, TheLastItemOfEitherListIsRefused) {
    DepartmentList one;
    one.add(department(0, "Einzige"));
    AreaList single;
    single.add(area(1, "Einziger", 0));
    DeletionContext c{f.context(), one, single, lists, questions};
    f.ui.expectMessage(
        {"Es dürfen nicht alle Abteilungen gelöscht werden!", "Achtung!", Icon::Error});
    EXPECT_FALSE(deleteDepartment(c, 0));
    f.ui.expectMessage({"Es dürfen nicht alle Bereiche gelöscht werden!", "Achtung!", Icon::Error});
    EXPECT_FALSE(deleteArea(c, 1));
    f.ui.verify();
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(single.count(), 1);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(ItemDeletion, CancelAtAnyQuestionKeepsTheItem) {
    f.add(kMonday, 600, 30, 1, "eins", 1);
    struct Case {
        const char* name;
        std::deque<Affected> answers;
        bool choose;  // the user gets to ABTSEL and cancels it
    };
    // The order matters, as the cases share one book. The first two leave the appointment in
    // place; the third deletes it before its cancel, and after that the question about
    // appointments would no longer come.
    const Case cases[] = {
        {"the appointments' question", {Affected::Cancel}, false},
        {"the choice of the new department", {Affected::Reassign}, true},
        {"the areas' question", {Affected::Delete, Affected::Cancel}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        questions.answers = k.answers;
        if (k.choose) {
            f.ui.expectDialog("ABTSEL",
                              [](support::FakeDialog& d) { d.press(platform::kIdCancel); });
        }
        auto c = context();
        EXPECT_FALSE(deleteDepartment(c, 1));
        f.ui.verify();
        // An answer left over would mean that the deletion stopped before the question the case is
        // about.
        EXPECT_TRUE(questions.answers.empty());
        EXPECT_NE(master_data::findByNumber(departments, 1), nullptr);
        EXPECT_EQ(onDisk<DepartmentList>().count(), 3);
    }
    // What the last case stored before its cancel stays stored.
    EXPECT_EQ(stored().count("eins"), 0u);
}

// The error dialog is given up, every other message answered OK; ABTSEL takes
// the third department, any other dialog is cancelled.
support::AnsweringServices faultServices() {
    support::AnsweringServices services({.otherQuestions = platform::Answer::Ok});
    // No script here: how many dialogs come depends on where the fault strikes, so each is
    // answered by its name. Index 2 is Praxis.
    services.onDialog = [](const platform::FormTemplate& form, platform::DialogProcedure& p) {
        support::FakeDialog d(form, p);
        d.start();
        if (form.name == "ABTSEL") {
            d.changeSelection(master_data::kItemSelectList, 2);
            d.press(platform::kIdOk);
        } else {
            d.press(platform::kIdCancel);
        }
        return d.result();
    };
    return services;
}

// Fail the k-th call of the file layer (once, then for good) while Labor is
// deleted and its appointments and areas go to Praxis. Afterwards, in a new
// run (which rebuilds the indexes after a failure given up), the book is
// sound and nothing refers to an item that is gone; the lists
// in memory are what their files hold.
TEST(ItemDeletionFaults, ADepartmentMovedToAnotherOnAFailingDisk) {
    // Each round builds everything anew, so that call k falls at the same place in the same work.
    // A round in which k lies beyond the calls made runs without a fault, and the deletion must
    // then succeed.
    forEachFailingCall(500, "the deletion", [](bool persistent, int k, bool& hit) {
        BookFixture f;
        support::AnsweringServices services = faultServices();
        f.areas.add(area(3, "Empfang", 2));
        DepartmentList departments;
        for (const auto& [n, name] : {std::pair{0, "Verwaltung"}, {1, "Labor"}, {2, "Praxis"}}) {
            departments.add(department(n, name));
        }
        bool ascii = true;
        master_data::ListFiles lists{f.files, services, f.dir.path(), ascii};
        ASSERT_TRUE(master_data::saveList(lists, departments));
        ASSERT_TRUE(master_data::saveList(lists, f.areas));
        f.open();
        // Areas go 1, 2, 3, 1, 2, 3, 1, 2 and departments alternate 0 and 1, so Labor has t1, t3,
        // t5 and t7, spread over all three areas. One appointment a day keeps them from
        // overlapping.
        for (int i = 0; i < 8; ++i) {
            f.add(kMonday + i, 600, 30, i % 3 + 1, "t" + std::to_string(i), i % 2);
        }
        f.close();
        // A new run: the deletion makes the run's first change.
        f.cached.clear();
        f.book = AppointmentBook::openBook(services, f.store, f.dir.path(), true);
        ASSERT_TRUE(f.book);
        // The lists were saved during the setup; taking the mark back makes them behave as in a
        // new run, in which their backup is still to be made.
        departments.setBackupMade(false);
        f.areas.setBackupMade(false);

        struct Answers final : DeletionQuestions {
            Affected askDepartment(std::string_view) override { return Affected::Reassign; }
            Affected askArea(std::string_view) override { return Affected::Reassign; }
        } answers;
        // Set after all preparation, so that the fault falls into the deletion and not into the
        // setup.
        f.files.failCall(std::nullopt, k, platform::kErrWrite, persistent);
        DeletionContext c{{*f.book, f.listener, f.areas, f.calendar, f.hours},
                          departments,
                          f.areas,
                          lists,
                          answers};
        const bool deleted = deleteDepartment(c, 1);
        hit = f.files.faultHit();
        // The faults go before the book is closed, so that closing and reading back meet a working
        // disk.
        f.files.clearFaults();
        f.book->closeBook(false);
        f.book.reset();

        DepartmentList departmentsNow;
        AreaList areasNow;
        master_data::loadList(lists, departmentsNow);
        master_data::loadList(lists, areasNow);
        EXPECT_EQ(departmentsNow.items(), departments.items());
        EXPECT_EQ(areasNow.items(), f.areas.items());
        // The result and the disk must agree: Labor is gone from the file exactly when the
        // deletion reported success. After false, some appointments and areas may already be in
        // Praxis, and the loops below accept that as long as their items exist.
        EXPECT_EQ(master_data::findByNumber(departmentsNow, 1) == nullptr, deleted);
        for (const auto& a : areasNow.items()) {
            EXPECT_NE(master_data::findByNumber(departmentsNow, a.department), nullptr) << a.name;
        }
        f.open();
        int count = 0;
        f.book->forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
            const Appointment a = decodeRecord(r);
            ++count;
            EXPECT_NE(master_data::findByNumber(departmentsNow, a.department), nullptr) << a.text;
            EXPECT_NE(master_data::findByNumber(areasNow, a.area), nullptr) << a.text;
            return true;
        });
        EXPECT_EQ(count, 8) << "reassigning never loses an appointment";
        f.close();
        EXPECT_TRUE(f.check().empty());
        if (!hit) {
            EXPECT_TRUE(deleted);
        }
    });
}

}  // namespace
}  // namespace appointments
