// tool/kdwtool_main.h
//
// kdwtool [--dir DIR] [--calendar FILE] COMMAND ARGS...
// Runs in-process so that tests call it with string streams.

#pragma once
#include <ostream>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "tool/tool_context.h"

namespace tool {

// `defaultDirectory` is the program directory when --dir is not given.
// `printers` makes the printing system of kdwtool print (empty: print is not
// available).
int runKdwtool(std::span<const std::string> args, const std::string& defaultDirectory,
               platform::FileSystem& files, std::ostream& out, std::ostream& err,
               const PrinterFactory& printers = {});

}  // namespace tool
