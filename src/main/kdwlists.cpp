// kdwlists: writes the starter department and area files of a new installation
// at build time, with the planner's own list code, so that a fresh program
// directory can take appointments at once: one department, one area.
//
//     kdwlists [--keep] DIRECTORY
//
// With --keep a directory that already holds PLAN.ABT or PLAN.BER (in any case)
// is left alone, so a staged directory in use never loses its lists.
// Exit 0 when written or kept; 1 with a message on stderr otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"

namespace {

// Names are stored in the DOS set, as with the default setting "Zeichensatz=ASCII".
constexpr bool kAsciiStorage = true;

bool hasEntry(platform::FileSystem& files, const std::string& directory, std::string_view name) {
    std::vector<std::string> names;
    if (files.listDirectory(directory, names) != platform::kOk) {
        return false;
    }
    const auto upper = [](std::string text) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return text;
    };
    for (const std::string& entry : names) {
        if (upper(entry) == upper(std::string(name))) {
            return true;
        }
    }
    return false;
}

int write(platform::FileSystem& files, const std::string& path,
          const std::vector<std::uint8_t>& bytes) {
    return platform::writeFileAtomically(files, path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc == 3 && std::string(argv[1]) == "--keep";
    if (argc != 2 && !keep) {
        std::cerr << "Aufruf: kdwlists [--keep] VERZEICHNIS\n";
        return 2;
    }
    std::string directory = argv[argc - 1];
    if (directory.back() != '/') {
        directory += '/';
    }
    platform::PosixFileSystem files;
    if (keep && (hasEntry(files, directory, master_data::kDepartmentFileName) ||
                 hasEntry(files, directory, master_data::kAreaFileName))) {
        return 0;
    }

    master_data::DepartmentList departments;
    master_data::Department department = departments.newItem();
    department.name = platform::ansi("Verwaltung");
    departments.add(department);

    master_data::AreaList areas;
    master_data::Area area = areas.newItem(departments);
    area.name = platform::ansi("Büro");
    area.normalDuration = 30;
    area.symbol = 'B';
    areas.add(area);

    const std::string departmentPath = directory + std::string(master_data::kDepartmentFileName);
    const std::string areaPath = directory + std::string(master_data::kAreaFileName);
    if (write(files, departmentPath, master_data::encodeList(departments, kAsciiStorage)) !=
            platform::kOk ||
        write(files, areaPath, master_data::encodeList(areas, kAsciiStorage)) != platform::kOk) {
        std::cerr << "kdwlists: " << directory << " kann nicht beschrieben werden.\n";
        return 1;
    }
    return 0;
}
