// appointments/appointment_selection.h
//
// Copies of appointments in list order with the criteria that chose them. Windows
// own their selections; the book's queries fill them.
//
// List order: earlier date first; on the same date a timed appointment before
// one without a time, the earlier start first; with equal starts (or both
// untimed) the texts compared byte by byte as unsigned, a prefix first. An item
// that compares equal to items already present goes in before them.

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "appointments/appointment.h"
#include "util/text_pattern.h"

namespace appointments {

enum class PeriodKind : std::uint8_t { Day = 0, Week = 1, Month = 2, All = 3 };
enum class ListKind : std::uint8_t { Department = 0, Area = 1, All = 2 };

// Negative when a comes before b in list order, 0 when equal, positive after.
[[nodiscard]] int compareListOrder(const Appointment& a, const Appointment& b);

class AppointmentSelection {
public:
    // Inserts a copy at its place (before equal items); returns its index.
    std::size_t insert(const Appointment& a);
    // Inserts copies as if each went in by insert() in turn, in one sort.
    void insertAll(std::vector<Appointment> batch);
    void removeAt(std::size_t index);
    void clear() { m_items.clear(); }
    [[nodiscard]] const std::vector<Appointment>& items() const { return m_items; }
    [[nodiscard]] std::size_t size() const { return m_items.size(); }
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    [[nodiscard]] const Appointment& operator[](std::size_t i) const { return m_items[i]; }
    // The index of the item with this record number, or -1.
    [[nodiscard]] std::ptrdiff_t indexOfRecord(std::int32_t recordNumber) const;

    std::int32_t fromDate = 0;
    std::int32_t toDate = 2147483647;
    std::int16_t areaLow = 0;
    std::int16_t areaHigh = 32767;
    std::int16_t departmentLow = 0;
    std::int16_t departmentHigh = 32767;
    std::optional<util::SearchPattern> pattern;  // none: every text matches
    bool ignoreCase = true;
    PeriodKind periodKind = PeriodKind::Day;
    ListKind listKind = ListKind::Department;

private:
    std::vector<Appointment> m_items;
};

// The criteria of the selection: dates, department and area ranges (signed),
// and the pattern when there is one.
[[nodiscard]] bool matchesSelection(const Appointment& a, const AppointmentSelection& s);

}  // namespace appointments
