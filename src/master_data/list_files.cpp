#include "master_data/list_files.h"

#include <cstddef>
#include <optional>

#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "util/file_utils.h"
#include "util/messages.h"

namespace master_data {
namespace {

constexpr std::size_t kHeaderSize = 6;
// The lists are small; a file beyond this is not one of ours.
constexpr std::size_t kMaxFileSize = 6 + std::size_t{kMaxListItems} * (10 + 255);

// The error dialog with the file name; true when the user asks to retry.
bool listFileError(platform::Services& services, int code, const std::string& path);

void putInt16(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto raw = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(raw & 0xFF));
    out.push_back(static_cast<std::uint8_t>(raw >> 8));
}

void putName(std::vector<std::uint8_t>& out, const std::string& name, bool asciiStorage) {
    // Converted into a copy: the name in memory stays ANSI.
    std::string stored = asciiStorage ? platform::ansiToOem(name) : name;
    if (stored.size() > 255) {
        stored.resize(255);
    }
    out.push_back(static_cast<std::uint8_t>(stored.size()));
    out.insert(out.end(), stored.begin(), stored.end());
}

template <class List>
void putHeader(std::vector<std::uint8_t>& out, const List& list) {
    putInt16(out, static_cast<std::int16_t>(list.count()));
    putInt16(out, std::max<std::int16_t>(list.capacity(), static_cast<std::int16_t>(list.count())));
    putInt16(out, list.growthStep());
}

// Reads fields in order; any read past the end makes the reader fail for good.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    [[nodiscard]] std::size_t remaining() const { return m_bytes.size() - m_pos; }
    [[nodiscard]] std::size_t position() const { return m_pos; }
    bool int16(std::int16_t& value) {
        if (remaining() < 2) {
            return false;
        }
        value = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8)));
        m_pos += 2;
        return true;
    }
    bool uint16(std::uint16_t& value) {
        std::int16_t raw = 0;
        if (!int16(raw)) {
            return false;
        }
        value = static_cast<std::uint16_t>(raw);
        return true;
    }
    bool byte(std::uint8_t& value) {
        if (remaining() < 1) {
            return false;
        }
        value = m_bytes[m_pos++];
        return true;
    }
    bool name(std::string& value, bool asciiStorage) {
        std::uint8_t length = 0;
        if (!byte(length) || remaining() < length) {
            return false;
        }
        const auto* first = m_bytes.data() + m_pos;
        std::string stored(reinterpret_cast<const char*>(first), length);
        m_pos += length;
        value = asciiStorage ? platform::oemToAnsi(stored) : stored;
        return true;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos = 0;
};

// The type word that opens each record.
DecodeError readTypeId(Reader& in, std::uint16_t expected) {
    std::uint16_t type = 0;
    if (!in.uint16(type)) {
        return DecodeError::Truncated;
    }
    return type == expected ? DecodeError::None : DecodeError::BadType;
}

// A record is complete or not taken at all.
DecodeError readItem(Reader& in, bool asciiStorage, Department& item) {
    if (const DecodeError e = readTypeId(in, kDepartmentTypeId); e != DecodeError::None) {
        return e;
    }
    if (!in.name(item.name, asciiStorage) || !in.int16(item.number)) {
        return DecodeError::Truncated;
    }
    return DecodeError::None;
}

DecodeError readItem(Reader& in, bool asciiStorage, Area& item) {
    if (const DecodeError e = readTypeId(in, kAreaTypeId); e != DecodeError::None) {
        return e;
    }
    if (!in.name(item.name, asciiStorage) || !in.int16(item.number) || !in.int16(item.department) ||
        !in.int16(item.normalDuration) || !in.byte(item.symbol)) {
        return DecodeError::Truncated;
    }
    return DecodeError::None;
}

template <class List, class Item>
DecodeError decodeInto(const std::vector<std::uint8_t>& bytes, bool asciiStorage, List& list) {
    list = List();
    Reader in(bytes);
    std::int16_t count = 0;
    std::int16_t capacity = 0;
    std::int16_t growth = 0;
    if (!in.int16(count) || !in.int16(capacity) || !in.int16(growth)) {
        return DecodeError::TruncatedHeader;
    }
    if (count < 0 || count > kMaxListItems) {
        return DecodeError::BadCount;
    }
    // The stored room, kept within count..16 380 whatever the file says.
    std::int16_t room = std::max(capacity, count);
    room = std::min(room, kMaxListItems);
    list.setCapacity(room);
    list.setGrowthStep(growth > 0 ? growth : List::kGrowthStep);
    DecodeError result = DecodeError::None;
    for (int i = 0; i < count; ++i) {
        Item item;
        result = readItem(in, asciiStorage, item);
        if (result != DecodeError::None) {
            break;
        }
        list.add(std::move(item));
    }
    if (result == DecodeError::None && in.remaining() != 0) {
        result = DecodeError::TrailingBytes;
    }
    if (result == DecodeError::None && (capacity < count || capacity > kMaxListItems)) {
        result = DecodeError::BadCapacity;
    }
    list.setCapacity(std::max<std::int16_t>(room, static_cast<std::int16_t>(list.count())));
    list.setModified(false);
    list.setBackupMade(false);
    return result;
}

void writeRecord(std::vector<std::uint8_t>& out, const Department& item, bool asciiStorage) {
    putInt16(out, static_cast<std::int16_t>(kDepartmentTypeId));
    putName(out, item.name, asciiStorage);
    putInt16(out, item.number);
}

void writeRecord(std::vector<std::uint8_t>& out, const Area& item, bool asciiStorage) {
    putInt16(out, static_cast<std::int16_t>(kAreaTypeId));
    putName(out, item.name, asciiStorage);
    putInt16(out, item.number);
    putInt16(out, item.department);
    putInt16(out, item.normalDuration);
    out.push_back(item.symbol);
}

template <class List>
std::vector<std::uint8_t> encodeAll(const List& list, bool asciiStorage) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + static_cast<std::size_t>(list.count()) * 16);
    putHeader(out, list);
    for (const auto& item : list.items()) {
        writeRecord(out, item, asciiStorage);
    }
    return out;
}

// The file as it is spelt in the directory (plan.abt is PLAN.ABT), or the name as
// the program spells it when there is none yet.
std::string listPath(const ListFiles& where, std::string_view name) {
    std::string found = util::findFileInDirectory(where.files, where.programDirectory, name);
    if (!found.empty()) {
        return found;
    }
    std::string path = where.programDirectory;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

bool listFileError(platform::Services& services, int code, const std::string& path) {
    return util::ioErrorDialog(services, code, path) == util::IoErrorChoice::Retry;
}

template <class List>
void loadInto(const ListFiles& where, const std::string& path, List& list) {
    list = List();
    util::HourglassCursor hourglass(where.services);
    for (;;) {
        std::string raw;
        const int code = platform::readWholeFile(where.files, path, raw, kMaxFileSize);
        if (code == platform::kErrFileNotFound) {
            return;  // no file yet: an empty list, no message
        }
        if (code == platform::kOk) {
            const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
            // A damaged file is a read error of the stream; what was read
            // completely before the damage stays in the list. Reading the same
            // bytes again cannot help, so there is no retry.
            if (decodeList(bytes, where.asciiStorage, list) != DecodeError::None) {
                (void)listFileError(where.services, platform::kErrRead, path);
            }
            return;
        }
        if (!listFileError(where.services, code, path)) {
            return;
        }
    }
}

// Writes bytes atomically, asking the user again after each failure; true when
// written.
bool writeWithRetry(const ListFiles& where, const std::string& path,
                    const std::vector<std::uint8_t>& bytes) {
    for (;;) {
        const int code =
            platform::writeFileAtomically(where.files, path, bytes.data(), bytes.size());
        if (code == platform::kOk) {
            return true;
        }
        if (!listFileError(where.services, code, path)) {
            return false;
        }
    }
}

// The backup's path: an existing backup in any spelling of its name is the one
// replaced.
std::string backupPath(const ListFiles& where, const std::string& path,
                       std::string_view extension) {
    const std::string wanted = util::withExtension(path, extension);
    const std::size_t slash = wanted.find_last_of('/');
    const std::string name = slash == std::string::npos ? wanted : wanted.substr(slash + 1);
    std::string found = util::findFileInDirectory(where.files, where.programDirectory, name);
    return found.empty() ? wanted : found;
}

// The old file is kept in memory and becomes the backup only after the new list
// is safely in place: a failed save leaves both the list file and the backup as
// they were, and a failed backup leaves the old backup whole.
template <class List>
bool saveFrom(const ListFiles& where, const std::string& path, std::string_view backupExtension,
              List& list) {
    util::HourglassCursor hourglass(where.services);
    std::optional<std::string> previous;
    platform::FileTime previousTime;
    bool noFileToKeep = false;
    if (!list.backupMade()) {
        std::string raw;
        int code = platform::readWholeFile(where.files, path, raw, kMaxFileSize);
        while (code != platform::kOk && code != platform::kErrFileNotFound &&
               listFileError(where.services, code, path)) {
            code = platform::readWholeFile(where.files, path, raw, kMaxFileSize);
        }
        noFileToKeep = code == platform::kErrFileNotFound;
        if (code == platform::kOk) {
            previous = std::move(raw);
            if (where.files.modificationTime(path, previousTime) != platform::kOk) {
                previousTime = {};
            }
        }
    }
    // Encoded at the moment of writing, by the setting as it is now.
    if (!writeWithRetry(where, path, encodeList(list, where.asciiStorage))) {
        return false;
    }
    if (noFileToKeep) {
        list.setBackupMade(true);  // there was no file to keep, as the backup reports
    } else if (previous) {
        const std::string backup = backupPath(where, path, backupExtension);
        const std::vector<std::uint8_t> old(previous->begin(), previous->end());
        if (writeWithRetry(where, backup, old)) {
            // The backup carries the time of the file it keeps, as a copy does.
            if (previousTime.seconds != 0) {
                (void)where.files.setModificationTime(backup, previousTime);
            }
            list.setBackupMade(true);
        }
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeList(const DepartmentList& list, bool asciiStorage) {
    return encodeAll(list, asciiStorage);
}

std::vector<std::uint8_t> encodeList(const AreaList& list, bool asciiStorage) {
    return encodeAll(list, asciiStorage);
}

DecodeError decodeList(const std::vector<std::uint8_t>& bytes, bool asciiStorage,
                       DepartmentList& list) {
    return decodeInto<DepartmentList, Department>(bytes, asciiStorage, list);
}

DecodeError decodeList(const std::vector<std::uint8_t>& bytes, bool asciiStorage, AreaList& list) {
    return decodeInto<AreaList, Area>(bytes, asciiStorage, list);
}

std::string departmentFilePath(const ListFiles& where) {
    return listPath(where, kDepartmentFileName);
}

std::string areaFilePath(const ListFiles& where) {
    return listPath(where, kAreaFileName);
}

std::string departmentBackupPath(const ListFiles& where) {
    return backupPath(where, departmentFilePath(where), kDepartmentBackupExtension);
}

std::string areaBackupPath(const ListFiles& where) {
    return backupPath(where, areaFilePath(where), kAreaBackupExtension);
}

Lists loadLists(const ListFiles& where) {
    Lists lists;
    loadList(where, lists.departments);
    loadList(where, lists.areas);
    return lists;
}

void loadList(const ListFiles& where, DepartmentList& list) {
    loadInto(where, departmentFilePath(where), list);
}

void loadList(const ListFiles& where, AreaList& list) {
    loadInto(where, areaFilePath(where), list);
}

bool saveList(const ListFiles& where, DepartmentList& list) {
    return saveFrom(where, departmentFilePath(where), kDepartmentBackupExtension, list);
}

bool saveList(const ListFiles& where, AreaList& list) {
    return saveFrom(where, areaFilePath(where), kAreaBackupExtension, list);
}

}  // namespace master_data
