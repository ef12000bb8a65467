// master_data/list_files.h
//
// PLAN.ABT and PLAN.BER: a 6-byte header (count, capacity, growth step) and one
// record per item, little-endian, names as a length byte and the characters.
// Names are converted between ANSI and OEM by the character-set setting at the
// moment of reading or writing. Byte layout: docs/formats/department-area-files.md.
//
// A list file is written completely or not at all: the new content goes to a
// temporary file that is synced and renamed over the old one, so a write error or
// a full disk leaves the previous file readable. The first save of a run turns the
// old file into the backup (.AB~, .BE~) before the new one is written.

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "master_data/department_list.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace master_data {

inline constexpr std::string_view kDepartmentFileName = "PLAN.ABT";
inline constexpr std::string_view kAreaFileName = "PLAN.BER";
inline constexpr std::string_view kDepartmentBackupExtension = ".AB~";
inline constexpr std::string_view kAreaBackupExtension = ".BE~";
inline constexpr std::uint16_t kDepartmentTypeId = 10014;
inline constexpr std::uint16_t kAreaTypeId = 10015;

std::vector<std::uint8_t> encodeList(const DepartmentList& list, bool asciiStorage);
std::vector<std::uint8_t> encodeList(const AreaList& list, bool asciiStorage);

enum class DecodeError {
    None,
    TruncatedHeader,  // fewer than 6 bytes
    BadCount,         // a negative count or one above 16 380
    BadCapacity,      // a capacity below the count or above 16 380 (the items are kept)
    BadType,          // a record with an unknown type identifier
    Truncated,        // the file ends inside a record (or before the counted records)
    TrailingBytes,    // bytes after the last counted record
};

// Fills `list` (made empty first) from the bytes. On damage it keeps the items read
// completely before it and reports what was found; capacity is clamped to at least
// the count and at most 16 380; the flags start false. A damaged header or record
// is reported by the first fault found.
DecodeError decodeList(const std::vector<std::uint8_t>& bytes, bool asciiStorage,
                       DepartmentList& list);
DecodeError decodeList(const std::vector<std::uint8_t>& bytes, bool asciiStorage, AreaList& list);

// Where the lists live and how their names are stored; shared by load and save.
struct ListFiles {
    platform::FileSystem& files;
    platform::Services& services;
    std::string programDirectory;  // with or without the trailing "/"
    const bool& asciiStorage;      // read at the moment of each load and save
};

std::string departmentFilePath(const ListFiles& where);
std::string areaFilePath(const ListFiles& where);
// The backups PLAN.AB~ and PLAN.BE~ beside them (an existing one in any case
// of its name).
std::string departmentBackupPath(const ListFiles& where);
std::string areaBackupPath(const ListFiles& where);

struct Lists {
    DepartmentList departments;
    AreaList areas;
};

// Reads both files with the hourglass shown. A missing file gives an empty list
// without a message; a file that cannot be read or is damaged shows the error with
// the file name and keeps what was read completely before the fault.
Lists loadLists(const ListFiles& where);
void loadList(const ListFiles& where, DepartmentList& list);
void loadList(const ListFiles& where, AreaList& list);

// Writes the list's file; true when it was written. The first save of a run makes
// the backup. On failure the error is shown with the file name, the list in memory
// is unchanged and the previous file stays as it was.
bool saveList(const ListFiles& where, DepartmentList& list);
bool saveList(const ListFiles& where, AreaList& list);

}  // namespace master_data
