// The starter lists of a new program directory: one department and one area
// that belongs to it, readable by the planner's own list code with the default
// character set, and never written over a directory's own lists.
#include "master_data/starter_lists.h"

#include <gtest/gtest.h>

#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace master_data {
namespace {

const bool kAscii = true;

void expectStarterLists(const std::string& directory) {
    platform::PosixFileSystem files;
    support::FakeServices ui;  // any message would fail the test
    const Lists lists = loadLists(ListFiles{files, ui, directory, kAscii});
    ui.verify();
    ASSERT_EQ(lists.departments.items().size(), 1u);
    ASSERT_EQ(lists.areas.items().size(), 1u);
    const Area& area = lists.areas.items().front();
    EXPECT_EQ(area.department, lists.departments.items().front().number);
    EXPECT_EQ(platform::ansiToUtf8(lists.departments.items().front().name), "Verwaltung");
    EXPECT_EQ(platform::ansiToUtf8(area.name), "Büro");
    EXPECT_EQ(area.normalDuration, 30);
    EXPECT_EQ(area.symbol, 'B');
}

TEST(StarterLists, OneDepartmentAndOneOfItsAreas) {
    support::TempDir temp;
    platform::PosixFileSystem files;
    EXPECT_EQ(writeStarterLists(files, temp.path(), false), StarterListsResult::Written);
    expectStarterLists(temp.path());
    // Without --keep a second run writes them again.
    temp.write("PLAN.BER", "changed");
    EXPECT_EQ(writeStarterLists(files, temp.directory(), false), StarterListsResult::Written);
    expectStarterLists(temp.path());
}

TEST(StarterLists, ADirectoryWithListsOfItsOwnKeepsThem) {
    for (const char* own : {"PLAN.ABT", "PLAN.BER", "plan.ber"}) {
        SCOPED_TRACE(own);
        support::TempDir temp;
        platform::PosixFileSystem files;
        temp.write(own, "the office's own");
        EXPECT_EQ(writeStarterLists(files, temp.path(), true), StarterListsResult::Kept);
        EXPECT_EQ(temp.names(), std::vector<std::string>{own});
        EXPECT_EQ(temp.read(own), "the office's own");
    }
}

TEST(StarterLists, AFailedWriteLeavesTheFormerFileWhole) {
    support::TempDir temp;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem files(posix);
    temp.write("PLAN.ABT", "former");
    files.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
    EXPECT_EQ(writeStarterLists(files, temp.path(), false), StarterListsResult::Failed);
    EXPECT_TRUE(files.faultHit());
    EXPECT_EQ(temp.names(), std::vector<std::string>{"PLAN.ABT"});
    EXPECT_EQ(temp.read("PLAN.ABT"), "former");
}

}  // namespace
}  // namespace master_data
