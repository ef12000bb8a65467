/*
 * Counts a scenario's disk changes in one uncut run, then repeats it on fresh disks with the cut
 * moved forward by one change each time. The scenario must make the same changes on every run,
 * because the first count sets the range of the loop.
 */
#include "support/power_cut_loop.h"

#include "platform/faulty_file_system.h"
#include "platform/power_cut_file_system.h"

namespace support {

PowerCutReport runWithEveryCut(const PowerCutScenario& scenario) {
    int changes = 0;
    {
        platform::MemoryFileSystem disk;
        scenario.prepare(disk);
        platform::FaultyFileSystem faulty(disk);
        platform::PowerCutFileSystem cut(faulty);
        scenario.run(cut);
        changes = cut.changes();
    }
    PowerCutReport report;
    // With 3 changes k runs from 1 to 4; the fourth run gets its cut after the scenario returns.
    for (int k = 1; k <= changes + 1; ++k) {
        platform::MemoryFileSystem disk;
        scenario.prepare(disk);
        {
            platform::FaultyFileSystem faulty(disk);
            platform::PowerCutFileSystem cut(faulty);
            if (scenario.keepUnsynced) {
                cut.keepUnsyncedOf(scenario.keepUnsynced);
            }
            cut.cutBefore(k);
            scenario.run(cut);
            if (!cut.isOff()) {
                cut.powerCut();
            }
            cut.restart();
        }
        ++report.cutPoints;
        const std::vector<std::string> lost = scenario.verify(disk);
        if (!lost.empty()) {
            ++report.losses;
            // The cap limits the kept texts to ten; losses still counts later runs.
            if (report.lost.size() < 10) {
                report.lost.push_back("cut before change " + std::to_string(k) + " of " +
                                      std::to_string(changes) + ": " + lost.front());
            }
        }
    }
    return report;
}

}  // namespace support
