// Not built yet: each command reports that it is missing until its subsystem lands.
#include "tool/commands.h"

namespace tool {

int runList(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runSearch(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runImport(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runCheck(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runPack(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

int runRebuild(ToolContext& c, const Arguments&) {
    c.err << "kdwtool: dieser Befehl ist noch nicht verfügbar.\n";
    return kExitFailure;
}

}  // namespace tool
