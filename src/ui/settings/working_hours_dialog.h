// ARBEITSZEITDLG: the working hours of weekdays, Saturdays and Sundays.
//
// Six edit fields of five characters, start and end of each kind of day, in
// HH:MM (help context 502). On O&k they are read in the order 101 to 106; the
// first that is not a time on the 5-minute grid shows the time message (from
// parseTime) and then its own ("Arbeitsbeginn (Werktag): ungültige Angabe!"
// ...), and the dialog stays open with the texts as they were. An empty field
// is refused with its own message as well: it would mean "no time", which the
// day overview cannot show.

#pragma once
#include <optional>

#include "platform/forms.h"
#include "platform/services.h"
#include "settings/settings.h"

namespace ui {

inline constexpr int kWeekdayStart = 101;
inline constexpr int kWeekdayEnd = 102;
inline constexpr int kSaturdayStart = 103;
inline constexpr int kSaturdayEnd = 104;
inline constexpr int kSundayStart = 105;
inline constexpr int kSundayEnd = 106;
inline constexpr int kWorkingHoursHelp = 502;

const platform::FormTemplate& workingHoursForm();

// The hours the user confirmed, or nullopt after "Abbruch".
std::optional<settings::WorkingHours> askWorkingHours(platform::Services& services,
                                                      const settings::WorkingHours& current);

}  // namespace ui
