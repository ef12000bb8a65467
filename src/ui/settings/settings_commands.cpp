/*
 * Carries out the two settings commands, each of which asks its dialog first and returns without a
 * change when there is no answer. Working hours are stored and written here, while a new character
 * set is handed to switchCharacterSet together with the book and the lists.
 */
#include "ui/settings/settings_commands.h"

#include "appointments/character_set_switch.h"
#include "ui/settings/charset_dialog.h"
#include "ui/settings/settings_file.h"
#include "ui/settings/working_hours_dialog.h"

namespace ui {

void workingHoursCommand(SettingsContext& context) {
    const std::optional<settings::WorkingHours> hours =
        askWorkingHours(context.services, context.settings.workingHours);
    if (!hours) {
        return;
    }
    context.settings.workingHours = *hours;
    // The lambda may run several times, once for each retry.
    writeSettings(context.services, context.iniPath, [&] {
        return settings::saveWorkingHours(context.files, context.iniPath, *hours);
    });
}

void characterSetCommand(SettingsContext& context, appointments::AppointmentBook& book,
                         const master_data::ListFiles& listFiles,
                         master_data::DepartmentList& departments, master_data::AreaList& areas) {
    const std::optional<bool> ascii =
        askCharacterSet(context.services, context.settings.asciiStorage);
    if (!ascii) {
        return;
    }
    // The chosen set is not compared with the current one here; the switch receives both.
    appointments::CharacterSetSwitch change{book,  listFiles,       departments,
                                            areas, context.iniPath, context.settings.asciiStorage};
    (void)appointments::switchCharacterSet(change, *ascii);
}

}  // namespace ui
