#include "ical/local_zone.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace ical {
namespace {

// "…/zoneinfo/Europe/Berlin" gives "Europe/Berlin"; a name without a slash in
// front stays as it is; anything else gives nothing.
std::string zoneOfPath(std::string path) {
    if (const auto at = path.find("zoneinfo/"); at != std::string::npos) {
        return path.substr(at + 9);
    }
    if (!path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
        path.find('/') != std::string::npos) {
        return path;
    }
    return {};
}

}  // namespace

std::string machineZoneName() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string value = tz[0] == ':' ? tz + 1 : tz;
        // "UTC" and "CET-1CEST" are no zone names of the zone directory; a
        // name with a slash or a path into it is.
        std::string name = zoneOfPath(value);
        if (!name.empty()) {
            return name;
        }
        if (value == "UTC" || value == "GMT") {
            return "UTC";
        }
    }
    char target[512];
    const ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
    if (n > 0) {
        target[n] = '\0';
        std::string name = zoneOfPath(target);
        if (!name.empty()) {
            return name;
        }
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
            line.pop_back();
        }
        return zoneOfPath(line);
    }
    return {};
}

}  // namespace ical
