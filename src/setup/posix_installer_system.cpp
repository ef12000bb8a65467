/*
 * Talks to the machine through plain POSIX calls and reports failure by value, such as false, 0 or
 * an empty string. A program's life runs from startProgram through repeated exitCode looks, with
 * pause in between, to stopProgram if the caller gives up. The kernel hands out an exit status
 * just once, so exitCode and stopProgram both store it in m_ended and look there before they touch
 * the process.
 */
#include "setup/posix_installer_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace setup {
namespace {

// Folds a waitpid status into one number as shells do: exit(3) gives 3, death by SIGKILL (9) gives
// 128 + 9 = 137.
int codeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return 255;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PosixInstallerSystem::PosixInstallerSystem(std::function<void(int)> pause)
    : m_pause(std::move(pause)) {}

std::string PosixInstallerSystem::setupDirectory() {
    std::string path(PATH_MAX, '\0');
    // readlink writes no terminating zero; the returned count is the path's length and cuts the
    // buffer below.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) {
        return "./";
    }
    path.resize(static_cast<std::size_t>(n));
    // Keeps the slash, so a file name can be appended directly: "/media/setup" gives "/media/".
    return path.substr(0, path.rfind('/') + 1);
}

std::string PosixInstallerSystem::environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? std::string(value) : std::string();
}

std::string PosixInstallerSystem::homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir)
                                                        : std::string("/");
}

std::string PosixInstallerSystem::currentDirectory() {
    std::string path(PATH_MAX, '\0');
    if (::getcwd(path.data(), path.size()) == nullptr) {
        return {};
    }
    path.resize(std::char_traits<char>::length(path.c_str()));
    return path;
}

bool PosixInstallerSystem::setCurrentDirectory(const std::string& path) {
    return ::chdir(path.c_str()) == 0;
}

bool PosixInstallerSystem::makeDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // Each prefix that ends before a "/" is a parent; the whole path comes last.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // The search starts at index 1 to skip a leading slash: "/a/b" gives "/a", then "/a/b"
        // once end is npos.
        const std::string part = path.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    // EEXIST is passed over above even where a plain file has the name, so only this look decides
    // the result.
    return isDirectory(path);
}

ProcessId PosixInstallerSystem::startProgram(const std::string& program,
                                             const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete before this loop and
    // outlive the spawn call.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The extractor asks before it overwrites a file; with no one to answer it
    // reads the end of its input and refuses instead of waiting for ever.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error =
        program.find('/') == std::string::npos
            ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
            : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn functions return the error number itself instead of setting errno.
    return error == 0 ? pid : 0;
}

std::optional<int> PosixInstallerSystem::exitCode(ProcessId process) {
    if (const auto known = m_ended.find(process); known != m_ended.end()) {
        return known->second;
    }
    int status = 0;
    const pid_t result = ::waitpid(process, &status, WNOHANG);
    if (result == 0) {
        return std::nullopt;
    }
    // A failed waitpid counts as an end with 255, so a caller that polls for the end doesn't wait
    // for ever.
    const int code = result == process ? codeOf(status) : 255;
    m_ended[process] = code;
    return code;
}

void PosixInstallerSystem::stopProgram(ProcessId process) {
    if (m_ended.count(process) != 0) {
        return;
    }
    ::kill(process, SIGTERM);
    int status = 0;
    // Up to 50 looks 20 ms apart give the program about one second to end after SIGTERM; then
    // SIGKILL follows, which it can't catch, and the blocking waitpid reaps it.
    for (int look = 0; look < 50; ++look) {
        if (::waitpid(process, &status, WNOHANG) != 0) {
            m_ended[process] = codeOf(status);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(process, SIGKILL);
    ::waitpid(process, &status, 0);
    m_ended[process] = codeOf(status);
}

std::int64_t PosixInstallerSystem::milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PosixInstallerSystem::pause(int milliseconds) {
    if (m_pause) {
        m_pause(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace setup
