/*
 * Maps the two directory operations onto getcwd and chdir, turning a failure into an empty string
 * or false.
 */
#include "shell/working_directory.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace shell {

std::string PosixWorkingDirectory::current() const {
    std::vector<char> buffer(PATH_MAX);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return {};
    }
    return buffer.data();
}

bool PosixWorkingDirectory::change(const std::string& directory) {
    // Refuses the empty string that a failed current() returns.
    return !directory.empty() && ::chdir(directory.c_str()) == 0;
}

}  // namespace shell
