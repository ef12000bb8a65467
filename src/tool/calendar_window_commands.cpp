// Not built yet: each command reports that it is missing until its subsystem lands.
#include "tool/commands.h"

namespace tool {

int runInfo(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runDistance(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runMonth(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

}  // namespace tool
