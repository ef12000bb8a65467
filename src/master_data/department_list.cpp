/*
 * Finds departments and areas by position or by number, and prepares new entries with a free
 * number and starting values. Both list types share the templates at the top, and the public
 * overloads only choose the item type. A position and a number are different things:
 * itemAtOrReport() takes the former, the finders and name lookups the latter.
 */
#include "master_data/department_list.h"

#include <algorithm>

#include "util/messages.h"

namespace master_data {
namespace {

// Returns the list's own item, not a copy, and the first one if a number occurs twice; null when
// there is none.
template <class Item>
const Item* findIn(const MasterList<Item>& list, std::int16_t number) {
    const auto& items = list.items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [number](const Item& item) { return item.number == number; });
    return it == items.end() ? nullptr : &*it;
}

// Gaps are filled first: with 0, 1 and 3 in use the result is 2. When every number below
// NoSelection is taken, NoSelection itself comes back.
template <class Item>
std::int16_t firstFree(const MasterList<Item>& list) {
    std::int16_t n = 0;
    while (n < NoSelection && findIn(list, n) != nullptr) {
        ++n;
    }
    return n;
}

// The message does not replace the check: callers still get null for a bad index.
template <class Item>
const Item* reportedAt(const MasterList<Item>& list, int index, platform::Services& services) {
    const Item* item = list.itemAt(index);
    if (item == nullptr) {
        util::listErrorMessage(services);
    }
    return item;
}

}  // namespace

const Department* itemAtOrReport(const DepartmentList& list, int index,
                                 platform::Services& services) {
    return reportedAt(list, index, services);
}

const Area* itemAtOrReport(const AreaList& list, int index, platform::Services& services) {
    return reportedAt(list, index, services);
}

// The entry is not added to the list, so a second call before it is added gives the same number.
Department DepartmentList::newItem() const {
    Department department;
    department.number = freeNumber(*this);
    return department;
}

Area AreaList::newItem(const DepartmentList& departments) const {
    Area area;
    area.number = freeNumber(*this);
    // NoSelection asks for the default, the first department in the list.
    area.department = departmentForNewArea(departments, NoSelection);
    area.normalDuration = 5;
    area.symbol = 1;
    return area;
}

const Department* findByNumber(const DepartmentList& list, std::int16_t number) {
    return findIn(list, number);
}

const Area* findByNumber(const AreaList& list, std::int16_t number) {
    return findIn(list, number);
}

// An unknown number and an entry with an empty name look the same to the caller.
std::string nameOfNumber(const DepartmentList& list, std::int16_t number) {
    const Department* item = findIn(list, number);
    return item == nullptr ? std::string() : item->name;
}

std::string nameOfNumber(const AreaList& list, std::int16_t number) {
    const Area* item = findIn(list, number);
    return item == nullptr ? std::string() : item->name;
}

// The stored number is used directly as the character code, so a new area's 1 is code 1 and not
// the digit. An unknown area gives a blank.
char symbolOfArea(const AreaList& list, std::int16_t number) {
    const Area* item = findIn(list, number);
    return item == nullptr ? ' ' : static_cast<char>(item->symbol);
}

std::int16_t freeNumber(const DepartmentList& list) {
    return firstFree(list);
}

std::int16_t freeNumber(const AreaList& list) {
    return firstFree(list);
}

// A requested number is passed on without checking that such a department exists.
std::int16_t departmentForNewArea(const DepartmentList& departments, std::int16_t requested) {
    if (requested != NoSelection) {
        return requested;
    }
    // Without any department the area gets 0, the number the first department
    // created afterwards will have.
    return departments.empty() ? std::int16_t{0} : departments.items().front().number;
}

}  // namespace master_data
