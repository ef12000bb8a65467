/*
 * Asks for the reminder settings, puts confirmed ones into the running settings and only then
 * writes them to the INI file. The answer is therefore true even when the user gave up on writing.
 */
#include "ui/reminders/reminder_commands.h"

#include "ui/reminders/reminder_dialog.h"
#include "ui/settings/settings_file.h"

namespace ui {

bool remindersCommand(SettingsContext& context, const master_data::AreaList& areas) {
    const std::optional<settings::ReminderSettings> chosen =
        askReminders(context.services, areas, context.settings.reminders);
    if (!chosen) {
        return false;
    }
    context.settings.reminders = *chosen;
    writeSettings(context.services, context.iniPath,
                  [&] { return settings::saveReminders(context.files, context.iniPath, *chosen); });
    return true;
}

}  // namespace ui
