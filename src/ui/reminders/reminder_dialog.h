// ERINNERDLG: the reminders before today's appointments: how many minutes
// before, and for which areas.
//
// "&Minuten vorher:" takes a whole number from 0 to 720; the list holds every
// area, "[x]" before a chosen one. A double click on an area or "&Wählen" turns
// the chosen mark of the current area on or off. O&k with a wrong number shows
// a message and keeps the dialog open (help context 162).

#pragma once
#include <optional>

#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "settings/settings.h"

namespace ui {

inline constexpr int kReminderMinutes = 101;
inline constexpr int kReminderAreas = 102;
inline constexpr int kReminderToggle = 103;
inline constexpr int kReminderHelp = 162;

const platform::FormTemplate& reminderForm();

// The settings the user confirmed, or nullopt after "Abbruch". Areas chosen
// before that are no longer in the list stay chosen (they come back with the
// area's number).
std::optional<settings::ReminderSettings> askReminders(platform::Services& services,
                                                       const master_data::AreaList& areas,
                                                       const settings::ReminderSettings& current);

}  // namespace ui
