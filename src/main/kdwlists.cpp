// kdwlists: writes the starter department and area files of a new program
// directory at build time (master_data/starter_lists.h).
//
//     kdwlists [--keep] DIRECTORY
//
// With --keep a directory that already holds PLAN.ABT or PLAN.BER (in any case)
// is left alone, so a staged directory in use never loses its lists.
// Exit 0 when written or kept; 1 with a message on stderr otherwise.
#include <iostream>
#include <string>

#include "master_data/starter_lists.h"
#include "platform/posix_file_system.h"

int main(int argc, char** argv) {
    const bool keep = argc == 3 && std::string(argv[1]) == "--keep";
    if (argc != 2 && !keep) {
        std::cerr << "Aufruf: kdwlists [--keep] VERZEICHNIS\n";
        return 2;
    }
    platform::PosixFileSystem files;
    const std::string directory = argv[argc - 1];
    if (master_data::writeStarterLists(files, directory, keep) ==
        master_data::StarterListsResult::Failed) {
        std::cerr << "kdwlists: " << directory << " kann nicht beschrieben werden.\n";
        return 1;
    }
    return 0;
}
