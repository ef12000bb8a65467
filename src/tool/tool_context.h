// tool/tool_context.h
//
// What every kdwtool command receives: the global options, the services realised
// for a terminal, the file layer and the output streams (UTF-8).

#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <memory>

#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace tool {

// Exit codes of kdwtool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the German message went to stderr
inline constexpr int kExitUsage = 2;    // a usage text went to stderr

// Makes the printing system for kdwtool print; the program's main hands it in
// (it brings the desktop's printing along), an empty one leaves print out.
using PrinterFactory = std::function<std::unique_ptr<platform::PrinterSystem>()>;

struct ToolContext {
    std::string programDirectory;  // absolute, without trailing slash
    std::string calendarFile;      // --calendar, empty: D_KAL.DK3 as the planner finds it
    platform::FileSystem& files;
    platform::Services& services;
    std::ostream& out;
    std::ostream& err;
    PrinterFactory printers = {};
    // The command that runs, and what follows a problem with its arguments.
    std::string_view command = {};
    std::string usage = {};
};

using Arguments = std::vector<std::string>;

}  // namespace tool
