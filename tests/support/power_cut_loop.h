// support/power_cut_loop.h
//
// Runs a scenario with a power cut before each of its changes to the disk in
// turn, and once with the cut after its end. Each run starts from the files
// `prepare` makes on a fresh disk in memory; `run` works on the file layer it
// is given (the power-cut layer over the fault injector over that disk) and
// records what it was told is stored; after the cut and the restart `verify`
// looks at the disk as the next start finds it and names everything lost.

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"

namespace support {

struct PowerCutScenario {
    // The files before the scenario (directories included).
    std::function<void(platform::MemoryFileSystem& disk)> prepare;
    // The scenario; it starts afresh (its record of what was stored emptied).
    std::function<void(platform::FileSystem& files)> run;
    // What is missing or damaged after the cut, as texts (empty: nothing).
    std::function<std::vector<std::string>(platform::MemoryFileSystem& disk)> verify;
    // Files whose unsynced writes survive the cut (see PowerCutFileSystem).
    std::function<bool(const std::string& path)> keepUnsynced;
};

struct PowerCutReport {
    int cutPoints = 0;              // runs, each with its cut at another point
    int losses = 0;                 // runs after which something was lost
    std::vector<std::string> lost;  // the first texts, with the cut point
};

PowerCutReport runWithEveryCut(const PowerCutScenario& scenario);

}  // namespace support
