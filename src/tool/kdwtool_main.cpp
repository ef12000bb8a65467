/*
 * Parses the global options, looks the command up by name in a fixed table and runs it in a
 * context built from those options, the streams and the terminal services. Global options must
 * stand before the command name; everything after it goes to the command untouched. Help that was
 * asked for goes to `out` with kExitOk, while a usage error goes to `err` with kExitUsage.
 */
#include "tool/kdwtool_main.h"

#include <array>

#include "tool/arguments.h"
#include "tool/commands.h"
#include "tool/terminal_services.h"
#include "tool/tool_text.h"

namespace tool {
namespace {

// The table drives both the lookup and the command list in the help, so a new command needs just a
// line here. The order is the order of the help.
constexpr std::array kCommands = {
    Command{"info", 4810, 4851, 0, runInfo},
    Command{"distance", 4811, 4852, 0, runDistance},
    Command{"holidays", 4812, 4855, 4856, runHolidays},
    Command{"freedays", 4813, 4857, 4858, runFreeDays},
    Command{"easter", 4814, 4859, 4860, runEaster},
    Command{"month", 4815, 4853, 0, runMonth},
    Command{"rule", 4816, 4870, 0, runRule},
    Command{"list", 4817, 4910, 0, runList},
    Command{"print", 4818, 4911, 0, runPrint},
    Command{"search", 4819, 4913, 0, runSearch},
    Command{"plan", 4820, 4912, 0, runPlan},
    // Its help goes on with the iCalendar form (string 4919).
    Command{"import", 4821, 4914, 4919, runImport},
    Command{"export", 4822, 4918, 0, runExport},
    Command{"check", 4823, 4915, 0, runCheck},
    Command{"pack", 4824, 4916, 0, runPack},
    Command{"rebuild", 4825, 4917, 0, runRebuild},
};

void printUsage(std::ostream& s) {
    s << toolText(4800);
    for (const auto& command : kCommands) {
        // Pads the names to a column of 10: "info" gets 6 spaces. A name longer than 10 would make
        // the unsigned difference wrap, so names must stay within that length.
        s << "  " << command.name << std::string(10 - command.name.size(), ' ')
          << toolText(command.summary) << '\n';
    }
    s << toolText(4801);
}

}  // namespace

int runKdwtool(std::span<const std::string> args, const std::string& defaultDirectory,
               platform::FileSystem& files, std::ostream& out, std::ostream& err,
               const PrinterFactory& printers) {
    std::string directory = defaultDirectory;
    std::string calendar;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            printUsage(out);
            return kExitOk;
        }
        if (a == "--dir" || a == "--calendar") {
            if (i + 1 >= args.size()) {
                err << toolText(4802, {a}) << '\n';
                printUsage(err);
                return kExitUsage;
            }
            (a == "--dir" ? directory : calendar) = args[++i];
            continue;
        }
        if (a.starts_with("--")) {
            err << toolText(4803, {a}) << '\n';
            printUsage(err);
            return kExitUsage;
        }
        break;
    }
    if (i >= args.size()) {
        printUsage(err);
        return kExitUsage;
    }
    // ToolContext promises a directory without trailing slash: "/data/book//" becomes
    // "/data/book". The size test keeps the root "/" as it is.
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    const std::string& name = args[i];
    for (const auto& command : kCommands) {
        if (command.name == name) {
            const Arguments rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            const std::string usage = toolText(command.usage);
            // Help is answered before services and context exist, so it needs neither a calendar
            // nor a book.
            if (wantsHelp(rest)) {
                out << usage << (command.details != 0 ? toolText(command.details) : "");
                return kExitOk;
            }
            TerminalServices services(err);
            // The values are matched to the members of ToolContext by position, so both orders
            // must change together.
            ToolContext context{directory, calendar, files,        services, out,
                                err,       printers, command.name, usage};
            const int code = command.run(context, rest);
            // Work posted during the command runs now, while services and context still exist. The
            // exit code is fixed before it and is not changed by it.
            services.runPosted();
            return code;
        }
    }
    err << toolText(4804, {name}) << '\n';
    printUsage(err);
    return kExitUsage;
}

}  // namespace tool
