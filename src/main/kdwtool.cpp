// kdwtool: the planner's command-line companion.
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "tool/kdwtool_main.h"
#include "util/file_utils.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::PosixFileSystem files;
    std::string directory = util::programDirectory();
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    return tool::runKdwtool(args, directory, files, std::cout, std::cerr);
}
