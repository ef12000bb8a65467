// ui/settings/settings_commands.h
//
// Commands 103 "Arbeits&tag einrichten..." (ARBEITSZEITDLG) and 138
// "&Zeichensatz..." (CHARSETDLG) of the menu Datei. Each changes its settings
// only when confirmed with valid entries and writes them to Kordavin.INI at
// once. The caller announces new working hours to the open windows.

#pragma once
#include <string>

#include "appointments/appointment_book.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "settings/settings.h"

namespace ui {

struct SettingsContext {
    platform::Services& services;
    platform::FileSystem& files;  // the settings file and the list files
    std::string iniPath;
    settings::Settings& settings;
};

// Command 103. A settings file that cannot be written is reported with the
// retry question; the new hours apply in this run all the same.
void workingHoursCommand(SettingsContext& context);

// Command 138: converts every stored text when the user chose the other set
// (appointments/character_set_switch.h).
void characterSetCommand(SettingsContext& context, appointments::AppointmentBook& book,
                         const master_data::ListFiles& listFiles,
                         master_data::DepartmentList& departments, master_data::AreaList& areas);

}  // namespace ui
