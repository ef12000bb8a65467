/*
 * Writes a first department file and area file, so that a planner directory starts with one
 * department and one area in it. The items are built in memory, encoded by encodeList and written
 * atomically one file after the other.
 */
#include "master_data/starter_lists.h"

#include <vector>

#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "util/file_utils.h"

namespace master_data {
namespace {

// Names are stored in the OEM character set, which matters for the ü in "Büro"; reading them back
// correctly needs the same setting.
constexpr bool kAsciiStorage = true;

int write(platform::FileSystem& files, const std::string& path,
          const std::vector<std::uint8_t>& bytes) {
    return platform::writeFileAtomically(files, path, bytes.data(), bytes.size());
}

}  // namespace

StarterListsResult writeStarterLists(platform::FileSystem& files, const std::string& directory,
                                     bool keepExisting) {
    std::string base = directory;
    if (base.empty() || base.back() != '/') {
        base += '/';
    }
    // One existing file of the two, in any spelling, is enough to leave both untouched.
    if (keepExisting &&
        (!util::findFileInDirectory(files, base, std::string(kDepartmentFileName)).empty() ||
         !util::findFileInDirectory(files, base, std::string(kAreaFileName)).empty())) {
        return StarterListsResult::Kept;
    }

    DepartmentList departments;
    Department department = departments.newItem();
    department.name = platform::ansi("Verwaltung");
    departments.add(department);

    AreaList areas;
    // Needs the department added above: the area takes the number of the first one.
    Area area = areas.newItem(departments);
    area.name = platform::ansi("Büro");
    area.normalDuration = 30;
    area.symbol = 'B';
    areas.add(area);

    // If the department file fails, the area file is not attempted.
    if (write(files, base + std::string(kDepartmentFileName),
              encodeList(departments, kAsciiStorage)) != platform::kOk ||
        write(files, base + std::string(kAreaFileName), encodeList(areas, kAsciiStorage)) !=
            platform::kOk) {
        return StarterListsResult::Failed;
    }
    return StarterListsResult::Written;
}

}  // namespace master_data
