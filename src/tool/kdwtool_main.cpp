#include "tool/kdwtool_main.h"

#include <array>

#include "tool/commands.h"
#include "tool/terminal_services.h"

namespace tool {
namespace {

constexpr std::array kCommands = {
    Command{"info", "die sechs Zeilen des Kalender-Infofensters für ein Datum", runInfo},
    Command{"distance", "die Zeilen des Berechnungsfensters für Start- und aktuelles Datum",
            runDistance},
    Command{"holidays", "die Feiertage eines Monats", runHolidays},
    Command{"freedays", "die freien Tage eines Jahres", runFreeDays},
    Command{"easter", "das Datum des Ostersonntags eines Jahres", runEaster},
    Command{"month", "das Monatsblatt als Text", runMonth},
    Command{"rule", "eine Wiedervorlage-Regel beschreiben und ihre nächsten Termine", runRule},
    Command{"list", "die Zeilen einer Terminliste", runList},
    Command{"print", "eine Terminliste in eine PDF-Datei drucken", runPrint},
    Command{"search", "Termine nach Text suchen", runSearch},
    Command{"plan", "Termine nach ihrer Wiedervorlage bis zu einem Datum planen", runPlan},
    Command{"import", "Termine aus einer Text- oder iCalendar-Datei übernehmen", runImport},
    Command{"export", "Termine als iCalendar-Datei schreiben", runExport},
    Command{"check", "die Termindateien prüfen", runCheck},
    Command{"pack", "die Termindatei packen", runPack},
    Command{"rebuild", "die Indexdateien neu aufbauen", runRebuild},
};

void printUsage(std::ostream& s) {
    s << "Aufruf: kdwtool [--dir VERZEICHNIS] [--calendar DATEI] BEFEHL ARGUMENTE...\n"
         "\n"
         "  --dir VERZEICHNIS   Programmverzeichnis (Vorgabe: das Verzeichnis von kdwtool)\n"
         "  --calendar DATEI    Kalenderdatei (Vorgabe: D_KAL.DK3 wie im Planer gesucht)\n"
         "\n"
         "Befehle:\n";
    for (const auto& command : kCommands) {
        s << "  " << command.name << std::string(10 - command.name.size(), ' ') << command.summary
          << '\n';
    }
    s << "\n\"kdwtool BEFEHL --help\" beschreibt einen Befehl.\n";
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
                err << "kdwtool: " << a << " braucht einen Wert.\n";
                printUsage(err);
                return kExitUsage;
            }
            (a == "--dir" ? directory : calendar) = args[++i];
            continue;
        }
        if (a.starts_with("--")) {
            err << "kdwtool: unbekannte Option " << a << '\n';
            printUsage(err);
            return kExitUsage;
        }
        break;
    }
    if (i >= args.size()) {
        printUsage(err);
        return kExitUsage;
    }
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    const std::string& name = args[i];
    for (const auto& command : kCommands) {
        if (command.name == name) {
            TerminalServices services(err);
            ToolContext context{directory, calendar, files, services, out, err, printers};
            const Arguments rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            const int code = command.run(context, rest);
            services.runPosted();
            return code;
        }
    }
    err << "kdwtool: unbekannter Befehl " << name << '\n';
    printUsage(err);
    return kExitUsage;
}

}  // namespace tool
