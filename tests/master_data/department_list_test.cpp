/*
 * Fills department and area lists in memory and checks the numbers, capacity, change flag and
 * lookups that come back. New items and lookups both work by item number, while replacing,
 * removing and direct access work by position. The tests clear the change flag by hand between
 * steps, so that one expectation covers one operation. Only the last test needs a user interface,
 * a fake one that takes the error message.
 */
#include <gtest/gtest.h>

#include "master_data/department_list.h"
#include "support/fake_services.h"

namespace {

using master_data::Area;
using master_data::AreaList;
using master_data::Department;
using master_data::DepartmentList;
using master_data::NoSelection;

Department department(std::int16_t number, const char* name = "") {
    Department d;
    d.number = number;
    d.name = name;
    return d;
}

Area area(std::int16_t number, std::uint8_t symbol, const char* name = "") {
    Area a;
    a.number = number;
    a.symbol = symbol;
    a.name = name;
    return a;
}

TEST(DepartmentListModel, FreeNumberIsTheSmallestUnused) {
    DepartmentList list;
    EXPECT_EQ(master_data::freeNumber(list), 0);
    // The numbers go in unsorted and with a gap: with 0, 1 and 3 taken the answer is 2, not the
    // highest number plus one.
    for (std::int16_t n : {3, 0, 1}) {
        list.add(department(n));
    }
    EXPECT_EQ(master_data::freeNumber(list), 2);
    EXPECT_EQ(list.newItem().number, 2);
    EXPECT_TRUE(list.newItem().name.empty());
}

TEST(DepartmentListModel, GrowsByItsStepAndStopsAtTheLimit) {
    DepartmentList list;
    EXPECT_EQ(list.capacity(), 10);
    for (std::int16_t n = 0; n < 10; ++n) {
        list.add(department(n));
    }
    EXPECT_EQ(list.capacity(), 10);
    // Ten items just fill the first capacity of 10; the eleventh makes it grow by the step of 10
    // to 20.
    list.add(department(10));
    EXPECT_EQ(list.capacity(), 20);

    AreaList areas;
    for (int n = 0; n < master_data::kMaxListItems; ++n) {
        ASSERT_TRUE(areas.add(area(static_cast<std::int16_t>(n), 1)));
    }
    EXPECT_EQ(areas.capacity(), master_data::kMaxListItems);
    // The refusal comes from the full list and not from the number, which no earlier area has.
    EXPECT_FALSE(areas.add(area(30000, 1)));
    EXPECT_EQ(areas.count(), master_data::kMaxListItems);
}

TEST(DepartmentListModel, EveryChangeSetsModified) {
    DepartmentList list;
    EXPECT_FALSE(list.modified());
    list.add(department(1));
    EXPECT_TRUE(list.modified());
    // Without this reset the flag left by add would hide a replaceAt that fails to set it.
    list.setModified(false);
    EXPECT_TRUE(list.replaceAt(0, department(1, "Neu")));
    EXPECT_TRUE(list.modified());
    list.setModified(false);
    EXPECT_FALSE(list.removeAt(5));  // outside the list: nothing happens
    EXPECT_FALSE(list.modified());
    // With one item only index 0 is valid; both neighbours give a null pointer.
    EXPECT_EQ(list.itemAt(-1), nullptr);
    EXPECT_EQ(list.itemAt(1), nullptr);
}

TEST(AreaListModel, LookupsByNumber) {
    AreaList list;
    list.add(area(4, '*', "Labor"));
    list.add(area(2, 'K', "Kasse"));
    // add accepts a number that is already in the list, so lookups have to settle which item wins.
    list.add(area(4, '!', "Doppelt"));
    EXPECT_EQ(master_data::nameOfNumber(list, 2), "Kasse");
    EXPECT_EQ(master_data::nameOfNumber(list, 4), "Labor");  // the first with the number
    EXPECT_EQ(master_data::nameOfNumber(list, 7), "");
    EXPECT_EQ(master_data::symbolOfArea(list, 2), 'K');
    // An unknown number gives a blank as symbol and an empty name, so only findByNumber needs a
    // null check.
    EXPECT_EQ(master_data::symbolOfArea(list, 7), ' ');
    EXPECT_EQ(master_data::findByNumber(list, 7), nullptr);
    ASSERT_NE(master_data::findByNumber(list, 4), nullptr);
    EXPECT_EQ(master_data::findByNumber(list, 4)->symbol, '*');
}

TEST(AreaListModel, NewAreaBelongsToTheFirstDepartment) {
    DepartmentList departments;
    AreaList areas;
    areas.add(area(0, 1));
    Area fresh = areas.newItem(departments);
    EXPECT_EQ(fresh.number, 1);
    EXPECT_EQ(fresh.department, 0);  // no department yet
    EXPECT_EQ(fresh.normalDuration, 5);
    EXPECT_EQ(fresh.symbol, 1);
    // Number 7 is added before 3, which shows that "first" means the position in the list and not
    // the smallest number.
    departments.add(department(7));
    departments.add(department(3));
    EXPECT_EQ(areas.newItem(departments).department, 7);
    EXPECT_EQ(master_data::departmentForNewArea(departments, NoSelection), 7);
    // A department that is already selected takes precedence over the first one.
    EXPECT_EQ(master_data::departmentForNewArea(departments, 3), 3);
}

TEST(DepartmentListModel, AnAccessOutsideTheListIsAListError) {
    support::FakeServices ui;
    DepartmentList list;
    list.add(department(4, "Vier"));
    ASSERT_NE(master_data::itemAtOrReport(list, 0, ui), nullptr);
    EXPECT_TRUE(ui.messages().empty());
    ui.expectMessage({"Listenfehler!", "Fehler", platform::Icon::None});
    // Index 1 is one past the only item. The result is null as with itemAt, but the user also gets
    // the message expected above.
    EXPECT_EQ(master_data::itemAtOrReport(list, 1, ui), nullptr);
    ui.verify();
}

}  // namespace
