#include "ui/reminders/reminder_commands.h"

#include "ui/reminders/reminder_dialog.h"
#include "util/messages.h"

namespace ui {

bool remindersCommand(SettingsContext& context, const master_data::AreaList& areas) {
    const std::optional<settings::ReminderSettings> chosen =
        askReminders(context.services, areas, context.settings.reminders);
    if (!chosen) {
        return false;
    }
    context.settings.reminders = *chosen;
    while (!settings::saveReminders(context.files, context.iniPath, *chosen)) {
        if (util::ioErrorDialog(context.services, platform::kErrWrite, context.iniPath) !=
            util::IoErrorChoice::Retry) {
            break;
        }
    }
    return true;
}

}  // namespace ui
