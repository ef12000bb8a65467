// appointments/list_period.h
//
// What an appointment list is made of apart from its lines: the period a date
// falls in (a day, the week that ends on the calendar's second weekend day, a
// month, or every date), the list's title, the tab stops of its columns, and the
// query that fills its selection. The window, the search and kdwtool share these,
// so that a list looks the same wherever it is made.
//
// A list made by the text search holds every date (fromDate 0, toDate
// 2147483647) but carries periodKind 0 and listKind 0; for its period commands
// and its printed heading it counts as period "Gesamt" and list kind "all"
// (listPeriodKind, listScopeKind), so that stepping it never jumps to a day list
// of department 0.

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "appointments/appointment_book.h"
#include "appointments/appointment_selection.h"
#include "calendar/date.h"
#include "master_data/department_list.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace calendar {
class Calendar;
}

namespace appointments {

inline constexpr std::int32_t kLastListDate = 2147483647;

// The remembered choice of the list selection dialog, one for the whole run.
struct ListRequest {
    ListKind listKind = ListKind::All;
    std::int16_t number = 0;  // department (listKind 0) or area (listKind 1)
    PeriodKind periodKind = PeriodKind::All;
    calendar::DayNumber date = 0;  // a date inside the period; 0: today
};

struct Period {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// The period of `kind` around `date` (a date outside the calendar's range is
// taken as today). nullopt when the period reaches outside the range.
[[nodiscard]] std::optional<Period> periodRange(const calendar::Calendar& calendar,
                                                const platform::Clock& clock, PeriodKind kind,
                                                std::int32_t date);
// The same; a period outside the range shows "Kalendarium für gewählten
// Zeitraum ungültig!" ("Achtung!", error icon) first.
[[nodiscard]] std::optional<Period> periodFor(const calendar::Calendar& calendar,
                                              platform::Services& services, PeriodKind kind,
                                              std::int32_t date);

// "Tag ( 5. 3.1992)", "52. Woche", the month's name (at most 20 characters) or
// "Gesamt". ANSI.
[[nodiscard]] std::string periodTitle(const calendar::Calendar& calendar, PeriodKind kind,
                                      std::int32_t from);
// The name after " - " in a list's title: the department's, the area's, or
// "Gesamt". ANSI.
[[nodiscard]] std::string scopeTitle(ListKind kind, std::int16_t number,
                                     const master_data::DepartmentList& departments,
                                     const master_data::AreaList& areas);
// periodTitle + " - " + scopeTitle.
[[nodiscard]] std::string listTitle(const calendar::Calendar& calendar, PeriodKind periodKind,
                                    std::int32_t from, ListKind listKind, std::int16_t number,
                                    const master_data::DepartmentList& departments,
                                    const master_data::AreaList& areas);

// The period and scope a list counts as for stepping and printed headings.
[[nodiscard]] bool coversAllDates(const AppointmentSelection& selection);
[[nodiscard]] PeriodKind listPeriodKind(const AppointmentSelection& selection);
[[nodiscard]] ListKind listScopeKind(const AppointmentSelection& selection);
// The department or area a list of one was filled for.
[[nodiscard]] std::int16_t listScopeNumber(const AppointmentSelection& selection);

// The five tab stops of a list's lines in dialog units (a quarter of the
// average character width) for a dialog base unit of `baseUnit` pixels.
[[nodiscard]] std::array<int, 5> listTabStops(ListKind kind, int baseUnit = 8);

// Fills the selection by department (listKind 0), area (1) or date (2). False
// when the query failed (the user has seen why) or was cancelled in `progress`.
bool fillSelection(AppointmentBook& book, ListKind kind, std::int16_t number, std::int32_t from,
                   std::int32_t to, AppointmentSelection& selection,
                   platform::Progress* progress = nullptr);

// The period that follows (forward) or precedes the list's; nullopt when there is
// none (a list of all dates, or the range's end). Shows no message but the one
// of periodFor.
[[nodiscard]] std::optional<Period> steppedPeriod(const calendar::Calendar& calendar,
                                                  platform::Services& services,
                                                  const AppointmentSelection& selection,
                                                  bool forward);

}  // namespace appointments
