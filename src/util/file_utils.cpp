/*
 * Copies, renames, backs up and finds files, asking the user what to do when an operation fails.
 * Most steps run through attempt, which repeats a call until it succeeds or the user gives up.
 * backupFile ends in renameFile, which falls back on copyFile across file systems; copyFile makes
 * its checks, opens both files and leaves the transfer to copyContents. The searches build on
 * findFileInDirectory, which findCalendarFile asks for one directory after another.
 */
#include "util/file_utils.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "resources/string_table.h"
#include "util/messages.h"
#include "util/text_utils.h"

namespace util {
namespace {

using platform::FileHandle;

constexpr int kNoRoomForBackup = 19;
constexpr std::int64_t kSpaceBlock = 512;
constexpr std::int64_t kSpaceReserve = 1024;

// PassedOver means the call failed and the user chose No. What follows is up to the caller:
// copyContents goes on with the next piece, while copyFile gives up when a file cannot be opened.
enum class Outcome { Done, PassedOver, Cancelled };

// Runs the call until it succeeds or the user stops retrying.
template <typename Call>
Outcome attempt(platform::Services& services, const std::string& name, Call call) {
    // The same call runs again after Retry, so it must be repeatable; the lambdas in copyContents
    // seek back to their piece for this reason.
    for (;;) {
        const int code = call();
        if (code == platform::kOk) {
            return Outcome::Done;
        }
        switch (ioErrorDialog(services, code, name)) {
            case IoErrorChoice::Retry:
                continue;
            case IoErrorChoice::No:
                return Outcome::PassedOver;
            case IoErrorChoice::Cancel:
                return Outcome::Cancelled;
        }
    }
}

// An empty directory gives the bare name, hence a path in the current directory. An empty name
// gives the directory with a closing "/", which programDirectory relies on.
std::string joinPath(const std::string& directory, std::string_view name) {
    if (directory.empty()) {
        return std::string(name);
    }
    std::string path = directory;
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

// The directory part of a path ("" for a plain name) and the last component.
std::pair<std::string, std::string> splitPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {std::string(), std::string(path)};
    }
    // The "/" stays with the directory: "/b.txt" gives "/" and "b.txt". Without it the root would
    // become "", which stands for the current directory.
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upperText(a) == upperText(b);
}

// The whole copy loop once both files are open. False when cancelled.
bool copyContents(platform::FileSystem& files, platform::Services& services,
                  const std::string& source, FileHandle in, const std::string& target,
                  FileHandle out, std::int64_t size) {
    // The size must be above 0, which copyFile has checked. A file of 100000 bytes goes over in
    // pieces of 65024 and 34976 bytes; a small one gets a buffer of just its own size.
    std::vector<std::uint8_t> buffer(
        static_cast<std::size_t>(std::min<std::int64_t>(kCopyBufferSize, size)));
    std::int64_t done = 0;
    // Where each handle stands; after a failed call it is not known, and the next
    // call seeks first, so a piece passed over or retried lands where it belongs.
    std::int64_t inAt = 0;
    std::int64_t outAt = 0;
    while (done < size) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::int64_t>(buffer.size(), size - done));
        std::size_t got = 0;
        const Outcome read = attempt(services, source, [&] {
            // After a failure inAt is -1, which never equals `done`, so the next attempt seeks.
            // While reads succeed the handle already stands right and the seek is saved.
            if (inAt != done) {
                if (const int code = files.seek(in, done); code != platform::kOk) {
                    return code;
                }
                inAt = done;
            }
            int code = files.read(in, buffer.data(), piece, got);
            // A read that succeeds with no bytes would leave `done` where it is and the loop would
            // never end, so it counts as an error and the user decides.
            if (code == platform::kOk && got == 0) {
                code = platform::kErrRead;  // the file ended before its size
            }
            inAt = code == platform::kOk ? done + static_cast<std::int64_t>(got) : -1;
            return code;
        });
        if (read == Outcome::Cancelled) {
            return false;
        }
        if (read == Outcome::PassedOver) {
            // Zeros of the full piece length keep all later bytes at their offsets in the target.
            std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(piece), 0);
            got = piece;
        }
        const Outcome write = attempt(services, target, [&] {
            if (outAt != done) {
                if (const int code = files.seek(out, done); code != platform::kOk) {
                    return code;
                }
                outAt = done;
            }
            const int code = files.write(out, buffer.data(), got);
            outAt = code == platform::kOk ? done + static_cast<std::int64_t>(got) : -1;
            return code;
        });
        if (write == Outcome::Cancelled) {
            return false;
        }
        // Advances by what was read, not by what was asked for: after a short read the next round
        // fetches the rest. A write passed over advances as well.
        done += static_cast<std::int64_t>(got);
    }
    // A backup copy is what the program falls back on: make it durable.
    return attempt(services, target, [&] { return files.sync(out); }) != Outcome::Cancelled;
}

}  // namespace

// A failure is never shown to the user here; the answer is simply false, also for an empty name or
// a directory.
bool fileExists(platform::FileSystem& files, const std::string& name) {
    return !name.empty() && files.exists(name) && !files.isDirectory(name);
}

bool copyFile(platform::FileSystem& files, platform::Services& services, const std::string& source,
              const std::string& target) {
    // Opening the target would truncate the source before a byte was read.
    if (fullPath(source) == fullPath(target)) {
        return false;
    }
    FileHandle in = platform::kNoFile;
    if (attempt(services, source, [&] {
            return files.open(source, platform::OpenMode::Read, in);
        }) != Outcome::Done) {
        return false;
    }
    std::int64_t size = 0;
    if (attempt(services, source, [&] { return files.size(in, size); }) != Outcome::Done) {
        files.close(in);
        return false;
    }
    platform::FileTime time;
    // The time is not essential: after No the copy goes on and the step that sets the time is left
    // out. An empty source ends here without a message, before an existing target is touched.
    const Outcome timeKnown =
        attempt(services, source, [&] { return files.modificationTime(source, time); });
    if (timeKnown == Outcome::Cancelled || size <= 0) {
        files.close(in);
        return false;
    }

    const std::string targetDirectory = splitPath(target).first;
    const std::int64_t free = files.freeSpace(targetDirectory.empty() ? "." : targetDirectory);
    // For 1300 bytes this asks for 2 * 512 + 1024 = 2048 free bytes. A negative result from
    // freeSpace skips the check.
    if (free >= 0 && free < size / kSpaceBlock * kSpaceBlock + kSpaceReserve) {
        services.messageBox({resources::loadString(kNoRoomForBackup), "", platform::Icon::None,
                             platform::Buttons::Ok});
        files.close(in);
        return false;
    }

    FileHandle out = platform::kNoFile;
    // Creating the target destroys what it held, so this comes after the checks of source and
    // space. From here on both handles must be closed.
    if (attempt(services, target, [&] {
            return files.open(target, platform::OpenMode::Create, out);
        }) != Outcome::Done) {
        files.close(in);
        return false;
    }

    const HourglassCursor hourglass(services);
    bool complete = copyContents(files, services, source, in, target, out, size);
    files.close(in);
    // The target is closed in any case, but an error is shown only for a copy that was complete
    // until then; a user who has just cancelled is not asked again.
    if (const int code = files.close(out); code != platform::kOk && complete) {
        // The handle is gone, so there is nothing to retry; the copy is not sound.
        ioErrorDialog(services, code, target);
        complete = false;
    }
    if (!complete) {
        // A half copy must not pass for a good one later (a backup restored from it).
        files.remove(target);
        return false;
    }
    // Set after the target is closed, so that no later write changes the time again. The outcome
    // is ignored: a copy without the right time still counts.
    if (timeKnown == Outcome::Done) {
        attempt(services, target, [&] { return files.setModificationTime(target, time); });
    }
    return true;
}

bool renameFile(platform::FileSystem& files, platform::Services& services, const std::string& from,
                const std::string& to) {
    // This loop stands in for attempt because one error, a target on another file system, has to
    // be handled before the user is asked. If the old file then cannot be deleted, the result is
    // false although the copy exists.
    for (;;) {
        const int code = files.rename(from, to);
        if (code == platform::kOk) {
            return true;
        }
        if (code == platform::kErrNotSameDevice) {
            // The old file goes only once the copy is whole.
            return copyFile(files, services, from, to) &&
                   attempt(services, from, [&] { return files.remove(from); }) == Outcome::Done;
        }
        if (ioErrorDialog(services, code, from) != IoErrorChoice::Retry) {
            return false;
        }
    }
}

bool backupFile(platform::FileSystem& files, platform::Services& services, const std::string& name,
                std::string_view extension) {
    if (!fileExists(files, name)) {
        return true;
    }
    const std::string backup = withExtension(name, extension);
    const auto [directory, backupName] = splitPath(backup);
    // A name with the backup extension already is its own backup: deleting the
    // "old backup" would delete the file.
    if (sameNameIgnoringCase(splitPath(name).second, backupName)) {
        return false;
    }
    // Searched without regard to case, since the rename replaces only the exact name: beside a new
    // "plan.AB~" an old "PLAN.AB~" would stay.
    const std::string existing = findFileInDirectory(files, directory, backupName);
    if (!existing.empty() &&
        attempt(services, existing, [&] { return files.remove(existing); }) == Outcome::Cancelled) {
        return false;
    }
    return renameFile(files, services, name, backup);
}

bool copyWithExtension(platform::FileSystem& files, platform::Services& services,
                       const std::string& name, std::string_view extension) {
    return copyFile(files, services, name, withExtension(name, extension));
}

std::string withExtension(std::string_view name, std::string_view extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t baseStart = slash == std::string_view::npos ? 0 : slash + 1;
    // A dot in a directory name does not count: "/a.b/plan" has its last dot at 2, before the base
    // at 5, so ".AB~" is appended to the whole name. A name such as ".profile" is all extension
    // and becomes ".AB~".
    const std::size_t dot = name.rfind('.');
    std::string result(dot != std::string_view::npos && dot >= baseStart ? name.substr(0, dot)
                                                                         : name);
    if (!extension.empty() && extension.front() != '.') {
        result += '.';
    }
    result += extension;
    return result;
}

std::string temporaryDirectory() {
    const char* variable = std::getenv("TMPDIR");
    std::string directory = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    // Trailing slashes go, but a lone "/" stays, as "" would mean the current directory.
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    return directory;
}

std::string temporaryFileName(const std::string& directory) {
    if (directory.empty()) {
        return {};
    }
    // mkstemp replaces the six X in place, hence the writable copy closed with a zero. The file
    // stays after its handle is closed; deleting it is up to the caller.
    std::string pattern = joinPath(directory, "WDXXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return buffer.data();
}

std::string programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return "./";
    }
    return joinPath(program.parent_path().string(), "");
}

std::string fullPath(std::string_view name, std::optional<std::string> currentDirectory) {
    if (name.empty()) {
        return {};
    }
    std::filesystem::path path{std::string(name)};
    if (path.is_relative()) {
        std::filesystem::path base;
        if (currentDirectory) {
            base = *currentDirectory;
        } else {
            std::error_code error;
            base = std::filesystem::current_path(error);
            if (error) {
                return {};
            }
        }
        path = base / path;
    }
    // Works on the text alone, so the file need not exist and symbolic links are not followed. The
    // result is absolute only if a given currentDirectory is.
    return path.lexically_normal().string();
}

std::string findFileInDirectory(platform::FileSystem& files, const std::string& directory,
                                std::string_view name) {
    if (name.empty()) {
        return {};
    }
    const std::string exact = joinPath(directory, name);
    if (fileExists(files, exact)) {
        return exact;
    }
    std::vector<std::string> names;
    if (files.listDirectory(directory.empty() ? "." : directory, names) != platform::kOk) {
        return {};
    }
    // A directory listing has no promised order; sorting makes the choice between "D_KAL.DK3" and
    // "d_kal.dk3" the same each time, here the upper-case one.
    std::sort(names.begin(), names.end());
    for (const auto& candidate : names) {
        if (sameNameIgnoringCase(candidate, name)) {
            const std::string path = joinPath(directory, candidate);
            // A directory whose name matches is skipped and the search goes on.
            if (fileExists(files, path)) {
                return path;
            }
        }
    }
    return {};
}

std::string findCalendarFile(platform::FileSystem& files, std::string_view name,
                             const std::string& programDirectory,
                             std::optional<std::string> searchPath) {
    if (name.empty()) {
        return {};
    }
    std::string wanted(name);
    // Only the last component is tested, so "../d_kal" still becomes "../d_kal.DK3".
    if (splitPath(wanted).second.find('.') == std::string::npos) {
        wanted += ".DK3";
    }
    const auto [parent, base] = splitPath(wanted);

    // The order of this list is the precedence. The directory part of the name is kept under each
    // place: "kal/x" is looked for in "kal/" below the program directory too. An absolute name is
    // looked for only where it says.
    std::vector<std::string> directories{parent};
    if (wanted.front() != '/') {
        directories.push_back(joinPath(programDirectory, parent));
        if (!searchPath) {
            const char* variable = std::getenv("PATH");
            searchPath = variable != nullptr ? variable : "";
        }
        std::string_view rest = *searchPath;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // Empty entries, as in "a::b", are passed over; the current directory was already
            // covered by the first entry of the list.
            if (!entry.empty()) {
                directories.push_back(joinPath(std::string(entry), parent));
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const auto& directory : directories) {
        const std::string found = findFileInDirectory(files, directory, base);
        if (!found.empty()) {
            return fullPath(found);
        }
    }
    return {};
}

}  // namespace util
