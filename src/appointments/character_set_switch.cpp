#include "appointments/character_set_switch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "appointments/book_files.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "util/file_utils.h"
#include "util/messages.h"

namespace appointments {
namespace {

// The three files in the order they are replaced: the book, then the lists.
constexpr std::array<std::string_view, 3> kExtensions = {".TER", ".ABT", ".BER"};
constexpr std::size_t kBookFile = 0;
constexpr std::size_t kDepartmentFile = 1;
constexpr std::size_t kAreaFile = 2;
constexpr std::size_t kCopyBlock = 512 * kRecordSize;

using Targets = std::array<std::string, 3>;

std::string withSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

// Where file `which` waits in the set `ascii`: WDASCII.TER, WDANSI.ABT ...
std::string versionPath(const std::string& directory, bool ascii, std::size_t which) {
    return withSlash(directory) + (ascii ? "WDASCII" : "WDANSI") + std::string(kExtensions[which]);
}

std::string journalPath(const std::string& directory) {
    return withSlash(directory) + std::string(kSwitchJournalName);
}

std::string setName(bool ascii) {
    return resources::loadString(ascii ? 120 : 121);
}

// A version is written in place and synced: until the journal names it, it
// is never read.
int writeSynced(platform::FileSystem& files, const std::string& path, const void* bytes,
                std::size_t n) {
    platform::FileHandle h = platform::kNoFile;
    int rc = files.open(path, platform::OpenMode::Create, h);
    if (rc != platform::kOk) {
        return rc;
    }
    rc = files.write(h, bytes, n);
    if (rc == platform::kOk) {
        rc = files.sync(h);
    }
    const int closed = files.close(h);
    return rc != platform::kOk ? rc : closed;
}

int writeBytes(platform::FileSystem& files, const std::string& path, const std::string& bytes) {
    return writeSynced(files, path, bytes.data(), bytes.size());
}

int writeBytes(platform::FileSystem& files, const std::string& path,
               const std::vector<std::uint8_t>& bytes) {
    return writeSynced(files, path, bytes.data(), bytes.size());
}

// The journal: the name of the set, "ASCII" or "ANSI", and a line end. It is
// replaced whole (a new file renamed over it), never written in place.
int writeJournal(platform::FileSystem& files, const std::string& directory, bool ascii) {
    const std::string text = setName(ascii) + "\r\n";
    return platform::writeFileAtomically(files, journalPath(directory), text.data(), text.size());
}

// The set the journal names; nullopt with `code` 0 for a journal that names
// none, or with the error code.
std::optional<bool> readJournal(platform::FileSystem& files, const std::string& path, int& code) {
    std::string text;
    code = platform::readWholeFile(files, path, text, 64);
    if (code != platform::kOk) {
        return std::nullopt;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text == setName(true)) {
        return true;
    }
    if (text == setName(false)) {
        return false;
    }
    return std::nullopt;
}

// Runs a file-layer step until it succeeds or the user gives up at the error
// dialog; true on success.
template <class Op>
bool retrying(platform::Services& services, const std::string& file, Op op) {
    for (;;) {
        const int code = op();
        if (code == platform::kOk) {
            return true;
        }
        if (util::ioErrorDialog(services, code, file) != util::IoErrorChoice::Retry) {
            return false;
        }
    }
}

// Reads into the buffer until it is full or the file ends.
int readFull(platform::FileSystem& files, platform::FileHandle in, std::uint8_t* buffer,
             std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        std::size_t n = 0;
        const int rc = files.read(in, buffer + got, size - got, n);
        if (rc != platform::kOk) {
            return rc;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return platform::kOk;
}

// Writes PLAN.TER twice: converted into `converted` and byte for byte into
// `kept`, both synced. `failed` names the file of a failing call.
int copyBook(platform::FileSystem& files, const std::string& from, const std::string& converted,
             const std::string& kept, bool fromAscii, bool toAscii, std::string& failed) {
    platform::FileHandle in = platform::kNoFile;
    platform::FileHandle out[2] = {platform::kNoFile, platform::kNoFile};
    const std::string* names[2] = {&converted, &kept};
    failed = from;
    int rc = files.open(from, platform::OpenMode::Read, in);
    for (int i = 0; i < 2 && rc == platform::kOk; ++i) {
        failed = *names[i];
        rc = files.open(*names[i], platform::OpenMode::Create, out[i]);
    }
    std::vector<std::uint8_t> original(kCopyBlock);
    std::vector<std::uint8_t> changed(kCopyBlock);
    std::size_t offset = 0;
    while (rc == platform::kOk) {
        std::size_t got = 0;
        failed = from;
        rc = readFull(files, in, original.data(), original.size(), got);
        if (rc != platform::kOk || got == 0) {
            break;
        }
        std::copy_n(original.begin(), got, changed.begin());
        // Blocks are whole records from the start of the file; record 0 is the
        // header, and a cut last record is copied as it is.
        for (std::size_t at = 0; at + kRecordSize <= got; at += kRecordSize) {
            if (offset + at >= kRecordSize) {
                convertRecordText(std::span<std::uint8_t>(changed.data() + at, kRecordSize),
                                  fromAscii, toAscii);
            }
        }
        failed = converted;
        rc = files.write(out[0], changed.data(), got);
        if (rc == platform::kOk) {
            failed = kept;
            rc = files.write(out[1], original.data(), got);
        }
        offset += got;
    }
    for (int i = 0; i < 2 && rc == platform::kOk; ++i) {
        failed = *names[i];
        rc = files.sync(out[i]);
    }
    for (int i = 0; i < 2; ++i) {
        if (out[i] != platform::kNoFile) {
            const int closed = files.close(out[i]);
            if (rc == platform::kOk && closed != platform::kOk) {
                failed = *names[i];
                rc = closed;
            }
        }
    }
    if (in != platform::kNoFile) {
        files.close(in);
    }
    return rc;
}

// Both versions of a list file beside it: the list in the new set, and the
// file as it is (or, when there is none, the list in the old set). `existed`
// tells whether there was a file.
template <class List>
bool writeListVersions(CharacterSetSwitch& s, const List& list, const std::string& target,
                       std::size_t which, bool fromAscii, bool toAscii, bool& existed) {
    platform::FileSystem& files = s.listFiles.files;
    platform::Services& services = s.listFiles.services;
    const std::string& directory = s.listFiles.programDirectory;
    const std::string fresh = versionPath(directory, toAscii, which);
    if (!retrying(services, fresh, [&] {
            return writeBytes(files, fresh, master_data::encodeList(list, toAscii));
        })) {
        return false;
    }
    std::string old;
    int code = platform::kOk;
    const bool read = retrying(services, target, [&] {
        code = platform::readWholeFile(files, target, old);
        return code == platform::kErrFileNotFound ? platform::kOk : code;
    });
    if (!read) {
        return false;
    }
    existed = code == platform::kOk;
    const std::string kept = versionPath(directory, fromAscii, which);
    return retrying(services, kept, [&] {
        return existed ? writeBytes(files, kept, old)
                       : writeBytes(files, kept, master_data::encodeList(list, fromAscii));
    });
}

// Puts the version in the set `ascii` of each file in its place (a file whose
// version is missing is in that set already) and writes the setting.
bool bringInto(platform::FileSystem& bookFiles, platform::FileSystem& files,
               platform::Services& services, const std::string& directory, const Targets& targets,
               const std::string& iniPath, bool ascii) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        platform::FileSystem& layer = i == kBookFile ? bookFiles : files;
        const std::string version = versionPath(directory, ascii, i);
        if (!retrying(services, targets[i], [&] {
                const int rc = layer.rename(version, targets[i]);
                return rc == platform::kErrFileNotFound ? platform::kOk : rc;
            })) {
            return false;
        }
    }
    return retrying(services, iniPath, [&] {
        return settings::saveCharacterSet(files, iniPath, ascii) ? platform::kOk
                                                                 : platform::kErrWrite;
    });
}

// Removes the versions of both sets and then the journal; what cannot be
// removed is harmless and goes at the next start.
void cleanUp(platform::FileSystem& bookFiles, platform::FileSystem& files,
             const std::string& directory) {
    for (const bool ascii : {true, false}) {
        for (std::size_t i = 0; i < kExtensions.size(); ++i) {
            (i == kBookFile ? bookFiles : files).remove(versionPath(directory, ascii, i));
        }
    }
    files.remove(journalPath(directory));
    // The new journal of a replacement that a crash cut short.
    files.remove(journalPath(directory) + ".new~");
}

// Strings of the switch's own messages.
constexpr int kNotSwitched = 1110;
constexpr int kSwitchPending = 1111;
constexpr int kNotReopened = 1112;

// PLAN.TER open again after the switch. It carries the in-use mark (set
// before it was copied), so the book counts as changed until it is closed.
void reopenBook(AppointmentBook& book) {
    if (book.openDataFile()) {
        book.markChanging();
        return;
    }
    util::attentionMessage(book.services(), kNotReopened, platform::Icon::Warning);
}

}  // namespace

void convertRecordText(std::span<std::uint8_t> record, bool fromAscii, bool toAscii) {
    if (record.size() < kRecordSize || fromAscii == toAscii) {
        return;
    }
    if (recordStatus(std::span<const std::uint8_t, kRecordSize>(record.data(), kRecordSize)) != 0) {
        return;
    }
    const std::size_t length = std::min<std::size_t>(record[kOffsetText], kMaxTextLength);
    for (std::size_t i = 0; i < length; ++i) {
        auto& byte = record[kOffsetText + 1 + i];
        const char c = static_cast<char>(byte);
        byte =
            static_cast<std::uint8_t>(fromAscii ? platform::oemToAnsi(c) : platform::ansiToOem(c));
    }
}

SwitchResult switchCharacterSet(CharacterSetSwitch& s, bool toAscii) {
    if (toAscii == s.asciiStorage) {
        return SwitchResult::Unchanged;
    }
    const bool fromAscii = s.asciiStorage;
    AppointmentBook& book = s.book;
    platform::Services& services = s.listFiles.services;
    platform::FileSystem& files = s.listFiles.files;
    platform::FileSystem& bookFiles = book.files();
    const std::string directory = withSlash(s.listFiles.programDirectory);
    util::HourglassCursor hourglass(services);

    // A journal here is a switch that the start could not finish: its
    // versions must not be touched.
    int journalCode = platform::kOk;
    const bool looked = retrying(services, journalPath(directory), [&] {
        std::string pending;
        journalCode = platform::readWholeFile(files, journalPath(directory), pending, 64);
        return journalCode == platform::kErrFileNotFound ? platform::kOk : journalCode;
    });
    if (!looked || journalCode == platform::kOk) {
        util::attentionMessage(services, looked ? kSwitchPending : kNotSwitched,
                               platform::Icon::Warning);
        return SwitchResult::Failed;
    }
    cleanUp(bookFiles, files, directory);

    const Targets targets = {book.dataFileName(), master_data::departmentFilePath(s.listFiles),
                             master_data::areaFilePath(s.listFiles)};
    bool departmentsExisted = false;
    bool areasExisted = false;
    // The header closeFile writes is current; the in-use mark goes back at
    // once, so that an end before the book is open again rebuilds its indexes.
    bool prepared = book.closeDataFile() && book.withRetryCode(targets[kBookFile], [&] {
        return setInUseMark(bookFiles, targets[kBookFile], true);
    });
    if (prepared) {
        std::string failed;
        prepared = retrying(services, targets[kBookFile], [&] {
            return copyBook(
                bookFiles, targets[kBookFile], versionPath(directory, toAscii, kBookFile),
                versionPath(directory, fromAscii, kBookFile), fromAscii, toAscii, failed);
        });
    }
    prepared = prepared &&
               writeListVersions(s, s.departments, targets[kDepartmentFile], kDepartmentFile,
                                 fromAscii, toAscii, departmentsExisted) &&
               writeListVersions(s, s.areas, targets[kAreaFile], kAreaFile, fromAscii, toAscii,
                                 areasExisted) &&
               retrying(services, journalPath(directory),
                        [&] { return writeJournal(files, directory, toAscii); });
    if (!prepared) {
        cleanUp(bookFiles, files, directory);
        reopenBook(book);
        util::attentionMessage(services, kNotSwitched, platform::Icon::Warning);
        return SwitchResult::Failed;
    }

    // From here the backup PLAN.TE~ no longer matches whatever set the book
    // ends in: the run's changes can no longer be discarded at close.
    book.commitChanges();
    if (bringInto(bookFiles, files, services, directory, targets, s.iniPath, toAscii)) {
        s.asciiStorage = toAscii;
        book.setAsciiStorage(toAscii);
        // The old list files become the backups of the run, as a save would
        // have made them.
        const auto keepAsBackup = [&](auto& list, std::size_t which, bool existed,
                                      const std::string& backup) {
            if (list.backupMade()) {
                return;
            }
            if (!existed) {
                list.setBackupMade(true);
                return;
            }
            if (files.rename(versionPath(directory, fromAscii, which), backup) == platform::kOk) {
                list.setBackupMade(true);
            }
        };
        keepAsBackup(s.departments, kDepartmentFile, departmentsExisted,
                     master_data::departmentBackupPath(s.listFiles));
        keepAsBackup(s.areas, kAreaFile, areasExisted, master_data::areaBackupPath(s.listFiles));
        cleanUp(bookFiles, files, directory);
        reopenBook(book);
        return SwitchResult::Switched;
    }

    // Undone: the journal is turned round first, so that a crash from now on
    // goes back to the old set as well.
    const bool turned = retrying(services, journalPath(directory),
                                 [&] { return writeJournal(files, directory, fromAscii); });
    if (turned && bringInto(bookFiles, files, services, directory, targets, s.iniPath, fromAscii)) {
        cleanUp(bookFiles, files, directory);
        reopenBook(book);
        util::attentionMessage(services, kNotSwitched, platform::Icon::Warning);
        return SwitchResult::Failed;
    }
    // The files stay as they are until the next start completes the way the
    // journal names; this run already works in that set.
    const bool journalSet = turned ? fromAscii : toAscii;
    s.asciiStorage = journalSet;
    book.setAsciiStorage(journalSet);
    reopenBook(book);
    util::attentionMessage(services, kSwitchPending, platform::Icon::Warning);
    return SwitchResult::Failed;
}

void finishCharacterSetSwitch(platform::FileSystem& files, platform::Services& services,
                              const std::string& programDirectory, const std::string& iniPath,
                              bool& asciiStorage) {
    const std::string directory = withSlash(programDirectory);
    const std::string journal = journalPath(directory);
    int code = platform::kOk;
    const std::optional<bool> target = readJournal(files, journal, code);
    if (code == platform::kErrFileNotFound) {
        // Versions left by a switch that ended before its journal: the files
        // in their places are whole in the set the settings name.
        cleanUp(files, files, directory);
        return;
    }
    if (!target) {
        // Without knowing the way, nothing is moved: the versions stay for
        // whoever repairs the directory.
        (void)util::ioErrorDialog(services, code == platform::kOk ? platform::kErrRead : code,
                                  journal);
        return;
    }
    const master_data::ListFiles where{files, services, directory, asciiStorage};
    const Targets targets = {bookFilePath(files, directory, kDataFileName),
                             master_data::departmentFilePath(where),
                             master_data::areaFilePath(where)};
    asciiStorage = *target;
    if (bringInto(files, files, services, directory, targets, iniPath, *target)) {
        cleanUp(files, files, directory);
    } else {
        util::attentionMessage(services, kSwitchPending, platform::Icon::Warning);
    }
}

}  // namespace appointments
