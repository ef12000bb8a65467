// A program directory for Kordavin.INI, the scripted services and the settings
// in memory: what the commands of the settings dialogs work on.

#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"
#include "ui/settings/settings_commands.h"

namespace fixture {

class SettingsFixture : public ::testing::Test {
protected:
    [[nodiscard]] std::string iniPath() const { return dir.file("Kordavin.INI"); }
    ui::SettingsContext context() { return {services, posix, iniPath(), settings}; }
    // What the next start would read from the file.
    settings::Settings onDisk() { return settings::loadSettings(posix, services, iniPath()); }

    support::TempDir dir;
    platform::PosixFileSystem posix;
    support::FakeServices services;
    settings::Settings settings;
};

}  // namespace fixture
