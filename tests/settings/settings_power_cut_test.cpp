// Power cuts while the three groups of settings are saved: after a cut at any
// point Kordavin.INI reads, and holds every group the user was told is saved.

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/answering_services.h"
#include "support/power_cut_fixture.h"

namespace {

constexpr const char* kPath = "/p/Kordavin.INI";

TEST(SettingsPowerCut, SavingTheSettingsLosesNothing) {
    settings::Settings changed;
    changed.workingHours = {435, 1200, 540, 780, 600, 660};
    changed.print.marginLeft = 12;
    changed.print.font.faceName = "\"Arial\"";
    changed.asciiStorage = false;
    const settings::Settings before;
    int told = 0;  // groups saved, in the order below
    support::PowerCutScenario scenario;
    scenario.prepare = [&](platform::MemoryFileSystem& disk) {
        disk.makeDirectory("/p");
        disk.putFile(kPath, "; eigene Zeile\r\n[Kordavin]\r\nWerktagStart=480\r\n");
    };
    scenario.run = [&](platform::FileSystem& files) {
        told = 0;
        if (!settings::saveWorkingHours(files, kPath, changed.workingHours)) {
            return;
        }
        told = 1;
        if (!settings::savePrintSettings(files, kPath, changed.print)) {
            return;
        }
        told = 2;
        if (settings::saveCharacterSet(files, kPath, changed.asciiStorage)) {
            told = 3;
        }
    };
    scenario.verify = [&](platform::MemoryFileSystem& disk) -> std::vector<std::string> {
        support::AnsweringServices ui;
        const settings::Settings s = settings::loadSettings(disk, ui, kPath);
        if (!ui.messages.empty()) {
            return {"the settings file does not read"};
        }
        const std::string* text = disk.fileContent(kPath);
        if (text == nullptr || text->find("; eigene Zeile") == std::string::npos) {
            return {"the file's own line is gone"};
        }
        // Each group is the saved one once told, else the old or the saved one.
        const auto group = [&](bool isChanged, bool isBefore, int index) {
            return told > index ? isChanged : (isChanged || isBefore);
        };
        if (!group(s.workingHours == changed.workingHours, s.workingHours == before.workingHours,
                   0) ||
            !group(s.print == changed.print, s.print == before.print, 1) ||
            !group(s.asciiStorage == changed.asciiStorage, s.asciiStorage == before.asciiStorage,
                   2)) {
            return {"a group is not the one saved last"};
        }
        return {};
    };
    support::expectNoLoss("settings save", support::runWithEveryCut(scenario), 8);
}

}  // namespace
