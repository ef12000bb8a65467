// Not built yet: each command reports that it is missing until its subsystem lands.
#include "tool/commands.h"

namespace tool {

int runHolidays(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runFreeDays(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runEaster(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

}  // namespace tool
