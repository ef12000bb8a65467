// util/file_utils.h
//
// File operations with the user's retry question: copy, rename, backup, and the
// search for files whose names the program knows in upper case. All file access
// goes through the FileSystem passed in; every failing call asks the user with
// ioErrorDialog (util/messages.h), and Retry repeats the same call.
//
// Linux has no drive letters: the free space checked before a copy is that of
// the file system holding the target, and a rename across file systems (error
// 17) becomes a copy followed by deleting the old file. Names are matched
// case-insensitively (a to z) within a directory, so d_kal finds D_KAL.DK3; an
// exact match wins. Full paths are absolute and keep their case.

#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/services.h"

namespace util {

// The size of a copy's buffer.
inline constexpr std::size_t kCopyBufferSize = 65024;

// True when a file (not a directory) of that name exists, looked up as given.
bool fileExists(platform::FileSystem& files, const std::string& name);

// Copies source to target and gives the copy the source's modification time.
// False for an empty or missing source, when the target's file system has less
// free space than the size rounded down to 512 plus 1024 bytes (the user is told
// "Nicht genügend Platz zum Anlegen einer .BAK - Datei!"), and when the user
// cancels after an error. After a read or write error, No passes over the piece
// (zeros are written for a piece that could not be read) and the copy goes on;
// the result is then still true. A copy that does not complete removes the
// half-written target. A target that names the source itself is refused (false,
// nothing touched).
bool copyFile(platform::FileSystem& files, platform::Services& services, const std::string& source,
              const std::string& target);

// Renames (replacing `to`); across file systems it copies and then deletes the
// old file, which is deleted only after a complete copy.
bool renameFile(platform::FileSystem& files, platform::Services& services, const std::string& from,
                const std::string& to);

// Turns an existing file into its backup: the same directory and name with the
// extension `extension` (".AB~"). A backup already there (in any case) is
// deleted first; No after an error there goes on with the rename. True also
// when there is no file to back up. A name that has the backup extension
// already (in any case) is refused: false, and the file stays.
bool backupFile(platform::FileSystem& files, platform::Services& services, const std::string& name,
                std::string_view extension);

// copyFile to the same directory and name with another extension (PLAN.TE~).
bool copyWithExtension(platform::FileSystem& files, platform::Services& services,
                       const std::string& name, std::string_view extension);

// The name with its extension (from the last "." of the last component on)
// replaced by `extension`, which starts with "." (a missing one is added).
std::string withExtension(std::string_view name, std::string_view extension);

// The system's directory for temporary files: $TMPDIR when set, else /tmp.
std::string temporaryDirectory();

// A new file of its own in `directory`, named "WD" and six unique characters,
// created empty (exclusively, as mkstemp does) so that no one else can take the
// name. Empty when none could be made.
std::string temporaryFileName(const std::string& directory = temporaryDirectory());

// The directory of the running program with a trailing "/".
std::string programDirectory();

// The absolute form of a non-empty name, against `currentDirectory` (the
// process's current directory when not given); "." and ".." are resolved by name.
// Never upper-cased.
std::string fullPath(std::string_view name, std::optional<std::string> currentDirectory = {});

// The path of the file `name` in `directory`: the exact name when it exists,
// else the first (in byte order) whose name equals it with a to z in either
// case; empty when there is none. `directory` empty means the current one.
std::string findFileInDirectory(platform::FileSystem& files, const std::string& directory,
                                std::string_view name);

// Finds a calendar definition file: ".DK3" is added when the name has no
// extension; then it is looked for as given, in `programDirectory`, and in each
// directory of `searchPath` (":"-separated; PATH when not given). Returns the
// fullPath of the first match, empty when there is none.
std::string findCalendarFile(platform::FileSystem& files, std::string_view name,
                             const std::string& programDirectory,
                             std::optional<std::string> searchPath = {});

}  // namespace util
