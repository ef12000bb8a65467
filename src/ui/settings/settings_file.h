// ui/settings/settings_file.h
//
// How the dialogs' commands write their part of Kordavin.INI.

#pragma once
#include <string>

#include "platform/file_system.h"
#include "platform/services.h"
#include "util/messages.h"

namespace ui {

// Writes with `save` (true once written); after each failure the user is asked
// whether to try again (ioErrorDialog with the file's name), until it is
// written or the user gives up. The new values apply in this run either way.
template <class Save>
void writeSettings(platform::Services& services, const std::string& iniPath, Save save) {
    while (!save()) {
        if (util::ioErrorDialog(services, platform::kErrWrite, iniPath) !=
            util::IoErrorChoice::Retry) {
            return;
        }
    }
}

}  // namespace ui
