// kdwtool run in-process on a program directory, and what it printed; the
// fixture of a program directory that the calendar and planning tests fill.

#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_file.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/temp_dir.h"
#include "tool/kdwtool_main.h"
#include "tool/tool_context.h"

namespace fixture {

struct ToolRun {
    int exit = 0;
    std::string out;
    std::string err;

    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> list;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            list.push_back(line);
        }
        return list;
    }
};

// The lists of `where`: department `department` "Vertrieb" with its area
// `area` "Schalter" (symbol S), what the imports are made for.
inline void writeLists(const support::TempDir& where, int department = 1, int area = 2) {
    master_data::DepartmentList departments;
    master_data::Department d;
    d.number = static_cast<std::int16_t>(department);
    d.name = "Vertrieb";
    departments.add(d);
    master_data::AreaList areas;
    master_data::Area a;
    a.number = static_cast<std::int16_t>(area);
    a.department = d.number;
    a.name = "Schalter";
    a.symbol = 'S';
    areas.add(a);
    const auto bytes = [](const std::vector<std::uint8_t>& v) {
        return std::string(v.begin(), v.end());
    };
    where.write("PLAN.ABT", bytes(master_data::encodeList(departments, true)));
    where.write("PLAN.BER", bytes(master_data::encodeList(areas, true)));
}

// kdwtool with `args`; `directory` is the program directory where --dir names none.
inline ToolRun runTool(const std::string& directory, const std::vector<std::string>& args,
                       platform::FileSystem& files, const tool::PrinterFactory& printers = {}) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun r;
    r.exit = tool::runKdwtool(args, directory, files, out, err, printers);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A kdwtool call that fails: its exit code and a text its stderr holds.
struct FailingRun {
    const char* name;
    std::vector<std::string> args;
    int exit;
    std::string inErr;
};

// A program directory of its own; `out` and `err` hold what the last run printed.
class ToolDirectory : public ::testing::Test {
protected:
    // The directory's calendar file (D_KAL.DK3 unless `name` says otherwise).
    void writeCalendar(const calendar::Calendar& cal, std::string_view name = "D_KAL.DK3") {
        EXPECT_EQ(calendar::writeCalendarFile(cal, dir.file(name), files), 0);
    }

    // D_KAL.DK3 with the weekday and month names of support::fillGermanNames and `holidays`.
    void writeGermanCalendar(std::vector<calendar::HolidayRule> holidays = {}) {
        calendar::Calendar cal(services);
        support::fillGermanNames(cal);
        cal.editHolidays() = std::move(holidays);
        writeCalendar(cal);
    }

    // kdwtool with `leading`, then `args`.
    int run(const std::vector<std::string>& args, const tool::PrinterFactory& printers = {}) {
        std::vector<std::string> all = leading;
        all.insert(all.end(), args.begin(), args.end());
        const ToolRun r = runTool(dir.path(), all, files, printers);
        out = r.out;
        err = r.err;
        return r.exit;
    }

    // Each call ends with its exit code, its text on stderr and nothing on stdout.
    void expectFailures(std::span<const FailingRun> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(run(c.args), c.exit);
            EXPECT_NE(err.find(c.inErr), std::string::npos) << err;
            EXPECT_EQ(out, "");
        }
    }

    support::FakeServices services;
    support::TempDir dir;
    std::vector<std::string> leading;  // put before the arguments of every run
    platform::PosixFileSystem files;
    std::string out;
    std::string err;
};

}  // namespace fixture
