// ui/reminders/reminder_commands.h
//
// Command 162 "E&rinnerungen..." of the menu Datei (ERINNERDLG): the minutes
// and areas of the reminders, written to Kordavin.INI at once when confirmed.

#pragma once
#include "master_data/department_list.h"
#include "ui/settings/settings_commands.h"

namespace ui {

// True when the user confirmed new values; they apply in this run even when
// the settings file could not be written (reported with the retry question).
bool remindersCommand(SettingsContext& context, const master_data::AreaList& areas);

}  // namespace ui
