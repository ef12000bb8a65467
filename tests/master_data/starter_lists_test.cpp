// The starter lists that the build writes into the staged program directory
// (and into the installation medium): one department and one area that belongs
// to it, readable by the planner's own list code with the default character set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"

namespace master_data {
namespace {

TEST(StarterLists, OneDepartmentAndOneOfItsAreasThatNewAppointmentsCanUse) {
    const char* stage = std::getenv("KORDAVIN_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    platform::PosixFileSystem files;
    support::FakeServices ui;  // any message would fail the test
    const bool ascii = true;
    const Lists lists = loadLists(ListFiles{files, ui, stage, ascii});
    ui.verify();
    ASSERT_EQ(lists.departments.items().size(), 1u);
    ASSERT_EQ(lists.areas.items().size(), 1u);
    const Area& area = lists.areas.items().front();
    EXPECT_EQ(area.department, lists.departments.items().front().number);
    EXPECT_EQ(platform::ansiToUtf8(area.name), "Büro");
    EXPECT_EQ(area.normalDuration % 5, 0);
    EXPECT_GE(area.normalDuration, 5);
    EXPECT_NE(area.symbol, ' ');
}

}  // namespace
}  // namespace master_data
