// master_data/department_list.h
//
// The two master lists of the planner: departments and areas. Every appointment
// names one of each by number. The order of the items is the order of the file
// and the order of every list box that shows them; lookups are linear scans.
// Numbers are unique within a list and never renumbered; a deleted item's number
// becomes free again. Files: appointments/list_files.h.

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace master_data {

// The number chooseItem gives when nothing was chosen.
inline constexpr std::int16_t NoSelection = 32767;
inline constexpr std::int16_t kMaxListItems = 16380;

struct Department {
    std::string name;  // ANSI, 0 to 255 characters
    std::int16_t number = 0;
    friend bool operator==(const Department&, const Department&) = default;
};

struct Area : Department {
    std::int16_t department = 0;      // the number of the department it belongs to
    std::int16_t normalDuration = 5;  // minutes, 5..1440, a multiple of 5
    std::uint8_t symbol = 1;          // 1..255
    friend bool operator==(const Area&, const Area&) = default;
};

// An ordered list that owns its items, with the reserved room and its growth step
// as the file records them, and the two flags of the run.
template <class Item>
class MasterList {
public:
    MasterList(std::int16_t capacity, std::int16_t growthStep)
        : m_capacity(capacity), m_growthStep(growthStep) {}

    [[nodiscard]] const std::vector<Item>& items() const { return m_items; }
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    // The item at a position, or none (outside the list).
    [[nodiscard]] const Item* itemAt(int index) const {
        return index >= 0 && index < count() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    [[nodiscard]] Item* itemAt(int index) {
        return index >= 0 && index < count() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
    }

    // Appends at the end; a full list grows by the growth step. False (nothing
    // added) when the list already holds kMaxListItems.
    bool add(Item item) {
        if (count() >= kMaxListItems) {
            return false;
        }
        if (count() >= m_capacity) {
            const int grown = m_capacity + (m_growthStep > 0 ? m_growthStep : 1);
            m_capacity = static_cast<std::int16_t>(grown < kMaxListItems ? grown : kMaxListItems);
        }
        m_items.push_back(std::move(item));
        m_modified = true;
        return true;
    }
    // Removes the item at a position; false when there is none.
    bool removeAt(int index) {
        if (itemAt(index) == nullptr) {
            return false;
        }
        m_items.erase(m_items.begin() + index);
        m_modified = true;
        return true;
    }
    // Replaces the item at a position; false when there is none.
    bool replaceAt(int index, Item item) {
        Item* slot = itemAt(index);
        if (slot == nullptr) {
            return false;
        }
        *slot = std::move(item);
        m_modified = true;
        return true;
    }

    [[nodiscard]] std::int16_t capacity() const { return m_capacity; }
    [[nodiscard]] std::int16_t growthStep() const { return m_growthStep; }
    [[nodiscard]] bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    [[nodiscard]] bool backupMade() const { return m_backupMade; }
    void setBackupMade(bool made) { m_backupMade = made; }

    // Used by the file decoder: the stored room (clamped to count..kMaxListItems).
    void setCapacity(std::int16_t capacity) { m_capacity = capacity; }
    void setGrowthStep(std::int16_t step) { m_growthStep = step; }

private:
    std::vector<Item> m_items;
    std::int16_t m_capacity;
    std::int16_t m_growthStep;
    bool m_modified = false;
    bool m_backupMade = false;
};

class DepartmentList : public MasterList<Department> {
public:
    static constexpr std::int16_t kInitialCapacity = 10;
    static constexpr std::int16_t kGrowthStep = 10;
    DepartmentList() : MasterList(kInitialCapacity, kGrowthStep) {}

    // A department with an empty name and the smallest free number; not yet added.
    [[nodiscard]] Department newItem() const;
};

class AreaList : public MasterList<Area> {
public:
    static constexpr std::int16_t kInitialCapacity = 100;
    static constexpr std::int16_t kGrowthStep = 10;
    AreaList() : MasterList(kInitialCapacity, kGrowthStep) {}

    // An area with an empty name, the smallest free number, the first department of
    // `departments` (0 when that list is empty), duration 5 and symbol 1.
    [[nodiscard]] Area newItem(const DepartmentList& departments) const;
};

// The item at a position; an access outside the list shows "Listenfehler!" and
// gives none.
const Department* itemAtOrReport(const DepartmentList& list, int index,
                                 platform::Services& services);
const Area* itemAtOrReport(const AreaList& list, int index, platform::Services& services);

// The first item with that number, or none.
const Department* findByNumber(const DepartmentList& list, std::int16_t number);
const Area* findByNumber(const AreaList& list, std::int16_t number);
// The item's name, or an empty text when no item has that number.
std::string nameOfNumber(const DepartmentList& list, std::int16_t number);
std::string nameOfNumber(const AreaList& list, std::int16_t number);
// The area's symbol, or a blank when no area has that number.
char symbolOfArea(const AreaList& list, std::int16_t number);
// The smallest number from 0 upward that no item uses; stops at NoSelection.
std::int16_t freeNumber(const DepartmentList& list);
std::int16_t freeNumber(const AreaList& list);

// The department an area made with `requested` belongs to: NoSelection becomes the
// first department's number (0 when there is none).
std::int16_t departmentForNewArea(const DepartmentList& departments, std::int16_t requested);

}  // namespace master_data
