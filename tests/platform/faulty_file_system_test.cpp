// Fault injection: which call fails, once or for good.

#include <gtest/gtest.h>

#include <functional>

#include "platform/faulty_file_system.h"
#include "platform/file_layer_fixture.h"
#include "platform/memory_file_system.h"

namespace {

using namespace platform;
using fixture::FileLayer;

TEST_F(FileLayer, FaultFiresOnTheChosenCallOnceOrForGood) {
    put("a", "0123456789");
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "for good" : "once");
        FaultyFileSystem faulty(m_posix);
        // Only reads are counted, so the open before them does not use up a count.
        faulty.failCall(FileCall::Read, 2, kErrRead, persistent);
        FileHandle h = kNoFile;
        ASSERT_EQ(faulty.open(path("a"), OpenMode::Read, h), kOk);
        char buf[4];
        std::size_t got = 0;
        EXPECT_EQ(faulty.read(h, buf, 2, got), kOk);
        EXPECT_FALSE(faulty.faultHit());
        EXPECT_EQ(faulty.read(h, buf, 2, got), kErrRead);
        EXPECT_EQ(got, 0u);
        EXPECT_TRUE(faulty.faultHit());
        // This third read tells the two modes apart: a single fault is used up by now, a
        // persistent one still applies.
        EXPECT_EQ(faulty.read(h, buf, 2, got), persistent ? kErrRead : kOk);
        EXPECT_EQ(faulty.close(h), kOk);
        EXPECT_EQ(faulty.callCount(FileCall::Read), 3);
        // Failed calls count like the others: one open, three reads and one close.
        EXPECT_EQ(faulty.callCount(), 5);
    }
}

TEST_F(FileLayer, FaultCountedOverAllKinds) {
    FaultyFileSystem faulty(m_posix);
    // Without a kind, calls of all kinds share one count. The fault is not persistent by default,
    // so the close after it succeeds.
    faulty.failCall(std::nullopt, 3, kErrWrite);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open(path("b"), OpenMode::Create, h), kOk);  // 1
    EXPECT_EQ(faulty.write(h, "ab", 2), kOk);                     // 2
    EXPECT_EQ(faulty.seek(h, 0), kErrWrite);                      // 3
    EXPECT_EQ(faulty.close(h), kOk);
}

TEST_F(FileLayer, ACutOffFailsEveryLaterCallBesideThePlannedFault) {
    FaultyFileSystem faulty(m_posix);
    faulty.failCall(FileCall::Write, 1, kErrWrite);
    // The two faults use different error codes, so the result of a call shows which of them
    // struck.
    faulty.cutOffAfter(4, kErrRead);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open(path("c"), OpenMode::Create, h), kOk);  // 1
    EXPECT_EQ(faulty.write(h, "ab", 2), kErrWrite);               // 2: the planned fault
    EXPECT_EQ(faulty.write(h, "ab", 2), kOk);                     // 3
    EXPECT_FALSE(faulty.cutOffHit());
    EXPECT_EQ(faulty.seek(h, 0), kErrRead);  // 4: the machine stops
    EXPECT_EQ(faulty.write(h, "cd", 2), kErrRead);
    EXPECT_TRUE(faulty.cutOffHit());
    EXPECT_EQ(faulty.close(h), kErrRead);
    faulty.clearFaults();
    // Only call 3 reached the file. Had the first write passed, "abab" would stand here, and "cd"
    // would show a write after the cut-off.
    EXPECT_EQ(content("c"), "ab");
}

// What a failed call leaves below: nothing, except that a failed close still
// closes (there is no handle left to retry with).
TEST(FaultyOverMemory, AFailedCallDoesNothingBelowButAFailedCloseStillCloses) {
    MemoryFileSystem memory;
    memory.makeDirectory("/d");
    memory.putFile("/d/a", "0123");
    FileTime before;
    ASSERT_EQ(memory.modificationTime("/d/a", before), kOk);
    // All cases share this layer and the handle h. Close has to be the last case, since Write
    // needs the handle open.
    FaultyFileSystem faulty(memory);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open("/d/a", OpenMode::ReadWrite, h), kOk);
    struct Case {
        FileCall kind;
        std::function<int()> run;
        std::function<bool()> untouched;
    };
    const Case cases[] = {
        {FileCall::Open,
         [&] {
             // The start value 5 shows that a failed open resets the handle. If it stayed, the
             // case would return kOk and fail the comparison below.
             FileHandle other = 5;
             const int rc = faulty.open("/d/new", OpenMode::Create, other);
             return other == kNoFile ? rc : kOk;
         },
         [&] { return !memory.exists("/d/new"); }},
        {FileCall::Write, [&] { return faulty.write(h, "xy", 2); },
         [&] { return *memory.fileContent("/d/a") == "0123"; }},
        {FileCall::Rename, [&] { return faulty.rename("/d/a", "/d/b"); },
         [&] { return memory.exists("/d/a") && !memory.exists("/d/b"); }},
        {FileCall::Remove, [&] { return faulty.remove("/d/a"); },
         [&] { return memory.exists("/d/a"); }},
        {FileCall::SetTime,
         [&] {
             // The time differs from the one read before, so a call that got through would be
             // noticed.
             return faulty.setModificationTime("/d/a", FileTime{1, 0});
         },
         [&] {
             FileTime now;
             return memory.modificationTime("/d/a", now) == kOk && now == before;
         }},
        {FileCall::Close, [&] { return faulty.close(h); },
         [&] { return memory.openHandles() == 0; }},  // the one exception
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Counting starts anew here: the setup has already made an open call, and yet the next
        // open is call 1.
        faulty.failCall(c.kind, 1, kErrWrite);
        EXPECT_EQ(c.run(), kErrWrite);
        EXPECT_TRUE(c.untouched());
    }
}

}  // namespace
