// kdwcalgen: builds a calendar definition file (.DK3) from its readable text
// source at build time, with the calendar code the planner itself uses.
//
//     kdwcalgen SOURCE.txt TARGET.DK3
//
// Exit 0 when written; 1 with a message on stderr otherwise (the build stops).
#include <iostream>
#include <string>

#include "calendar/calendar_file.h"
#include "calendar/calendar_source.h"
#include "platform/posix_file_system.h"

namespace {

// The generated file does not depend on the date it is built; the current date
// of a calendar is not written.
class FixedClock final : public platform::Clock {
public:
    platform::LocalDateTime now() const override { return {2000, 1, 1, 0, 0, 0}; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: kdwcalgen QUELLE.txt ZIEL.DK3\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string target = argv[2];
    platform::PosixFileSystem files;
    std::string text;
    if (platform::readWholeFile(files, source, text) != platform::kOk) {
        std::cerr << "kdwcalgen: " << source << " kann nicht gelesen werden.\n";
        return 1;
    }
    FixedClock clock;
    std::string error;
    const auto calendar = calendar::parseCalendarSource(text, clock, error);
    if (!calendar) {
        std::cerr << source << ": " << error << '\n';
        return 1;
    }
    if (calendar::writeCalendarFile(*calendar, target, files) != platform::kOk) {
        std::cerr << "kdwcalgen: " << target << " kann nicht geschrieben werden.\n";
        return 1;
    }
    return 0;
}
