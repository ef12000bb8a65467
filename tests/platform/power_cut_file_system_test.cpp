// The power-cut layer over the file layer in memory: what a cut keeps and drops.

#include "platform/power_cut_file_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/faulty_file_system.h"
#include "platform/memory_file_system.h"

namespace {

using platform::FileHandle;
using platform::OpenMode;

// Stacks three layers: the files in memory stand for the disk, the fault layer above counts the
// calls that get through, and the power-cut layer on top is the one under test. Tests act through
// cut and look at memory directly, which still answers while the power is off.
class PowerCutTest : public ::testing::Test {
protected:
    // The directory is made below the power-cut layer, so it is not counted among that layer's
    // changes.
    PowerCutTest() { memory.makeDirectory("/d"); }

    void writeFile(const std::string& path, const std::string& bytes, bool sync) {
        FileHandle h = platform::kNoFile;
        ASSERT_EQ(cut.open(path, OpenMode::Create, h), 0);
        ASSERT_EQ(cut.write(h, bytes.data(), bytes.size()), 0);
        if (sync) {
            ASSERT_EQ(cut.sync(h), 0);
        }
        ASSERT_EQ(cut.close(h), 0);
    }
    // A missing file reads as "(none)", to keep it apart from a file that exists but is empty.
    std::string content(const std::string& path) const {
        const std::string* bytes = memory.fileContent(path);
        return bytes ? *bytes : "(none)";
    }

    // The order matters: each layer is built on the one declared before it, and members are
    // constructed in the order of declaration.
    platform::MemoryFileSystem memory;
    platform::FaultyFileSystem faulty{memory};
    platform::PowerCutFileSystem cut{faulty};
};

TEST_F(PowerCutTest, ACutKeepsWhatWasSyncedAndDropsTheRest) {
    memory.putFile("/d/old", "old content");
    writeFile("/d/synced", "synced", true);
    writeFile("/d/unsynced", "unsynced", false);
    // Appending to an existing file without a sync.
    FileHandle h = platform::kNoFile;
    ASSERT_EQ(cut.open("/d/old", OpenMode::ReadWrite, h), 0);
    // 11 is the length of "old content", so the write begins right at the end of the file.
    ASSERT_EQ(cut.seek(h, 11), 0);
    ASSERT_EQ(cut.write(h, " and more", 9), 0);
    cut.powerCut();
    EXPECT_EQ(content("/d/synced"), "synced");
    EXPECT_EQ(content("/d/unsynced"), "");  // the name was made, the data never reached the disk
    EXPECT_EQ(content("/d/old"), "old content");
    // Off: every call fails, also on the handle that was open.
    std::size_t got = 0;
    char b[4];
    EXPECT_NE(cut.read(h, b, 4, got), 0);
    EXPECT_FALSE(cut.exists("/d/old"));
    cut.restart();
    EXPECT_TRUE(cut.exists("/d/old"));
    EXPECT_NE(cut.read(h, b, 4, got), 0);  // a handle from before the cut stays dead
    EXPECT_NE(cut.close(h), 0);
    // Closing the old handle failed, both layers above having lost it, so the cut itself must have
    // closed it in the layer below.
    EXPECT_EQ(memory.openHandles(), 0);
}

TEST_F(PowerCutTest, WhileOffEveryCallFailsWithItsCodeAndNothingReachesTheDisk) {
    memory.putFile("/d/old", "old content");
    FileHandle h = platform::kNoFile;
    ASSERT_EQ(cut.open("/d/old", OpenMode::ReadWrite, h), 0);
    cut.powerCut();
    // Taken after the cut, since the cut may itself make calls to the layer below.
    const int callsBelow = faulty.callCount();
    char buffer[4];
    // The outputs start with values no failed call should leave behind, so the checks after the
    // loop show that each one was reset.
    std::size_t got = 99;
    std::int64_t bytes = 99;
    platform::FileTime time;
    std::vector<std::string> names{"x"};
    FileHandle opened = 7;
    // The calls are wrapped in functions so that they run inside the loop, under their own trace,
    // and not while the table is being built.
    struct Case {
        const char* call;
        std::function<int()> run;
        int code;
    };
    const Case cases[] = {
        {"open", [&] { return cut.open("/d/old", OpenMode::Read, opened); },
         platform::kErrPathNotFound},
        {"create", [&] { return cut.open("/d/new", OpenMode::Create, opened); },
         platform::kErrPathNotFound},
        {"read", [&] { return cut.read(h, buffer, sizeof buffer, got); }, platform::kErrRead},
        {"write", [&] { return cut.write(h, "ab", 2); }, platform::kErrWrite},
        {"seek", [&] { return cut.seek(h, 0); }, platform::kErrRead},
        {"size", [&] { return cut.size(h, bytes); }, platform::kErrRead},
        {"sync", [&] { return cut.sync(h); }, platform::kErrWrite},
        {"rename", [&] { return cut.rename("/d/old", "/d/new"); }, platform::kErrAccessDenied},
        {"remove", [&] { return cut.remove("/d/old"); }, platform::kErrAccessDenied},
        {"stat", [&] { return cut.modificationTime("/d/old", time); }, platform::kErrAccessDenied},
        {"set time", [&] { return cut.setModificationTime("/d/old", time); },
         platform::kErrAccessDenied},
        {"list", [&] { return cut.listDirectory("/d", names); }, platform::kErrPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.run(), c.code);
    }
    EXPECT_EQ(opened, platform::kNoFile);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(bytes, 0);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(cut.exists("/d/old"));
    EXPECT_FALSE(cut.isDirectory("/d"));
    EXPECT_EQ(cut.freeSpace("/d"), -1);
    EXPECT_EQ(faulty.callCount(), callsBelow) << "a call reached the layer below";
    // Opening an existing file for reading and writing happened before the cut and does not count
    // as a change either.
    EXPECT_EQ(cut.changes(), 0) << "no change is counted while off";
    EXPECT_EQ(content("/d/old"), "old content");
}

// The rename itself survives the cut without any sync, but it does not make the data durable. With
// unsynced data the old content is already replaced, and the file under the final name is left
// empty.
TEST_F(PowerCutTest, ARenameCarriesTheDataThatWasDurable) {
    memory.putFile("/d/FILE", "old");
    struct Case {
        const char* name;
        bool sync;
        const char* after;
    };
    const Case cases[] = {
        {"synced before the rename: the new content", true, "new"},
        {"not synced: the renamed file comes back empty", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old content back, because the case before has replaced the file.
        memory.putFile("/d/FILE", "old");
        writeFile("/d/FILE.tmp", "new", c.sync);
        ASSERT_EQ(cut.rename("/d/FILE.tmp", "/d/FILE"), 0);
        cut.powerCut();
        cut.restart();
        EXPECT_EQ(content("/d/FILE"), c.after);
        EXPECT_EQ(memory.fileContent("/d/FILE.tmp"), nullptr);
    }
}

TEST_F(PowerCutTest, CutBeforeAChangeStopsItAndEverythingAfter) {
    // Changes: Create, write, sync, rename.
    const auto scenario = [&] {
        FileHandle h = platform::kNoFile;
        // If the cut comes before the Create there is no handle to go on with. The later calls
        // ignore their results, as failing after the cut is what they are meant to do.
        if (cut.open("/d/T", OpenMode::Create, h) != 0) {
            return;
        }
        cut.write(h, "data", 4);
        cut.sync(h);
        cut.close(h);
        cut.rename("/d/T", "/d/F");
    };
    scenario();
    // Closing the file is not counted as a change.
    EXPECT_EQ(cut.changes(), 4);
    // One entry for each k. Cut before the write or before the sync, T exists but is empty; cut
    // before the rename, T has its data. With k = 5 all four changes go through.
    const char* expected[] = {"T:(none) F:(none)", "T: F:(none)", "T: F:(none)", "T:data F:(none)",
                              "T:(none) F:data"};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // Removes the F left by the previous run directly in memory, so that the removal is not
        // counted as a change.
        memory.remove("/d/F");
        // Starts the count afresh, so that k refers to the changes of this run.
        cut.resetChanges();
        cut.cutBefore(k);
        scenario();
        // With k = 5 there is no fifth change to trigger the cut, so the power is cut by hand
        // after the rename.
        if (!cut.isOff()) {
            cut.powerCut();
        }
        cut.restart();
        EXPECT_EQ("T:" + content("/d/T") + " F:" + content("/d/F"), expected[k - 1]);
        memory.remove("/d/T");
    }
}

TEST_F(PowerCutTest, FilesNamedToKeepTheirWritesKeepThem) {
    // The function is asked by path and chooses files whose writes survive without a sync; for the
    // others the usual loss applies.
    cut.keepUnsyncedOf([](const std::string& path) { return path == "/d/KEPT"; });
    writeFile("/d/KEPT", "written", false);
    writeFile("/d/LOST", "written", false);
    cut.powerCut();
    EXPECT_EQ(content("/d/KEPT"), "written");
    EXPECT_EQ(content("/d/LOST"), "");
}

}  // namespace
