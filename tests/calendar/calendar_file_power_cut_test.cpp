// Power cuts while the calendar is saved twice: after a cut at any point
// D_KAL.DK3 and its backup D_KAL.DK~ load, and D_KAL.DK3 is the calendar last
// saved (or a later one).

#include <gtest/gtest.h>

#include "calendar/calendar_file.h"
#include "calendar/calendar_source.h"
#include "support/answering_services.h"
#include "support/power_cut_fixture.h"

namespace {

constexpr const char* kPath = "/p/D_KAL.DK3";

// The first month name tells which save a file holds. A file that does not load and one without
// month names both give "(none)".
std::string firstMonthOf(platform::FileSystem& files, const std::string& path,
                         platform::Services& ui) {
    const auto cal = calendar::loadCalendarFile(path, files, ui);
    return cal && !cal->monthNames().empty() ? cal->monthNames().front() : "(none)";
}

TEST(CalendarPowerCut, SavingTheCalendarLosesNothing) {
    // The first entry is the name in the prepared file; the run writes the other two in turn.
    const std::vector<std::string> states = {"Januar", "Jaenner", "Hartung"};
    // Index of the last state whose save was reported as done. It is shared by run and verify and
    // set back to 0 at the start of each run.
    int told = 0;
    support::PowerCutScenario scenario;
    scenario.prepare = [&](platform::MemoryFileSystem& disk) {
        disk.makeDirectory("/p");
        support::AnsweringServices ui;
        std::string error;
        const auto cal = calendar::parseCalendarSource(
            "type G\n"
            "weekdays Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag\n"
            "months Januar Februar Maerz April Mai Juni Juli August September Oktober November "
            "Dezember\n"
            "weekend 5 active 6 active\n"
            "holiday active D 1.1 - - - Neujahr\n",
            ui, error);
        ASSERT_TRUE(cal) << error;
        ASSERT_EQ(calendar::writeCalendarFile(*cal, kPath, disk), 0);
    };
    scenario.run = [&](platform::FileSystem& files) {
        told = 0;
        support::AnsweringServices ui;
        const auto cal = calendar::loadCalendarFile(kPath, files, ui);
        if (!cal) {
            return;
        }
        for (int s = 1; s < 3; ++s) {
            cal->monthNames().front() = states[static_cast<std::size_t>(s)];
            cal->setModified(true);
            if (!calendar::saveCalendar(*cal, false, files, ui)) {
                return;
            }
            // Raised after saveCalendar() has returned true, so a cut inside the save leaves it at
            // the older state.
            told = s;
        }
    };
    scenario.verify = [&](platform::MemoryFileSystem& disk) -> std::vector<std::string> {
        support::AnsweringServices ui;
        const std::string month = firstMonthOf(disk, kPath, ui);
        bool known = false;
        // A cut can fall after the new file is in place but before the save returns, so later
        // states pass too. With told = 1, "Jaenner" and "Hartung" pass, while "Januar" would mean
        // that a reported save was lost.
        for (int s = told; s < 3; ++s) {
            known = known || month == states[static_cast<std::size_t>(s)];
        }
        if (!known) {
            return {"D_KAL.DK3 holds " + month + ", not the calendar saved last"};
        }
        // A missing backup is accepted, as before the first save; one that exists must load.
        if (disk.fileContent("/p/D_KAL.DK~") != nullptr &&
            firstMonthOf(disk, "/p/D_KAL.DK~", ui) == "(none)") {
            return {"the backup does not load"};
        }
        return {};
    };
    support::expectNoLoss("calendar save", support::runWithEveryCut(scenario), 8);
}

}  // namespace
