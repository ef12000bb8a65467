// master_data/starter_lists.h
//
// The lists a new program directory starts with, so that appointments can be
// entered at once: one department "Verwaltung" and its area "Büro" (normal
// duration 30 minutes, symbol "B"), stored in the DOS character set as with the
// default setting "Zeichensatz=ASCII". The build writes them into the
// installation medium, and into the staged program directory only while it has
// no lists of its own.

#pragma once
#include <string>

#include "platform/file_system.h"

namespace master_data {

enum class StarterListsResult {
    Written,
    Kept,    // keepExisting and the directory has PLAN.ABT or PLAN.BER (any case)
    Failed,  // a file could not be written; what was there before is whole
};

StarterListsResult writeStarterLists(platform::FileSystem& files, const std::string& directory,
                                     bool keepExisting);

}  // namespace master_data
