/*
 * Checks the archive writer from two sides: against bytes worked out by hand here, and against the
 * system's own extractor. The CRC is checked first because the byte-for-byte test builds its
 * expected header with the same function. The other tests cover the header length, refused members
 * and a real unpacking in a temporary directory. That last test needs an lha program on the PATH.
 */
#include "setup/lzh_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace {

// Takes ints so that zero bytes and values above 127 can be written as plain numbers. A string
// literal used for the header would end at its first zero.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

TEST(LzhCrc16, IsTheReflectedPolynomial8005) {
    EXPECT_EQ(setup::lzhCrc16(""), 0x0000);
    EXPECT_EQ(setup::lzhCrc16("123456789"), 0xBB3D);  // the published check value
}

TEST(LzhArchive, OneMemberByteForByte) {
    std::string archive;
    ASSERT_TRUE(setup::encodeLzhArchive({{"A", "hi", 0755, 0x01020304}}, archive));
    const std::string crc = bytes({setup::lzhCrc16("hi") & 0xFF, setup::lzhCrc16("hi") >> 8});
    std::string header = bytes({40, 0}) + "-lh0-" + bytes({2, 0, 0, 0, 2, 0, 0, 0}) +
                         bytes({4, 3, 2, 1, 0x20, 2}) + crc + "U" +
                         bytes({5, 0, 0x00, 0, 0, 4, 0, 0x01}) + "A" +
                         bytes({5, 0, 0x50, 0xED, 0x01, 0, 0});
    ASSERT_EQ(header.size(), 40u);
    const std::uint16_t headerCrc = setup::lzhCrc16(header);
    // The header's CRC covers the header itself, so it is computed while its two bytes at offsets
    // 27 and 28 are still zero, then stored low byte first. Filling them in earlier would change
    // the sum.
    header[27] = static_cast<char>(headerCrc & 0xFF);
    header[28] = static_cast<char>(headerCrc >> 8);
    EXPECT_EQ(archive, header + "hi" + bytes({0}));
}

TEST(LzhArchive, AHeaderLengthEndingInAZeroByteGetsOneMore) {
    // 39 bytes of header and 217 of name make 256, whose low byte would read as
    // the end of the archive.
    std::string archive;
    ASSERT_TRUE(setup::encodeLzhArchive({{std::string(217, 'n'), "", 0644, 0}}, archive));
    // 257 is 0x0101, so both length bytes are 1.
    EXPECT_EQ(static_cast<unsigned char>(archive[0]), 1);
    EXPECT_EQ(static_cast<unsigned char>(archive[1]), 1);
    EXPECT_EQ(archive.size(), 257u + 1u);
}

TEST(LzhArchive, RefusesMembersItCannotStore) {
    std::string archive = "kept";
    // The good member in front shows that one bad name refuses the whole list, with nothing of
    // "ok" left in the output.
    for (const char* name : {"", "dir/file"}) {
        EXPECT_FALSE(setup::encodeLzhArchive({{"ok", "", 0644, 0}, {name, "", 0644, 0}}, archive));
    }
    EXPECT_FALSE(setup::encodeLzhArchive({{std::string(256, 'n'), "", 0644, 0}}, archive));
    EXPECT_EQ(archive, "kept");
}

// The extractor the medium ships reads what we write: names, bytes and modes.
TEST(LzhArchive, TheSystemsExtractorUnpacksItExactly) {
    support::TempDir temp;
    std::string binary;
    // 70000 bytes do not fit a 16-bit size. The largest product, 69999 * 7919, still fits a 32-bit
    // int.
    for (int i = 0; i < 70000; ++i) {
        binary.push_back(static_cast<char>((i * 7919) >> 3));
    }
    std::string archive;
    ASSERT_TRUE(setup::encodeLzhArchive({{"PLAN.BER", "areas", 0644, 1700000000},
                                         {"kdw", binary, 0755, 1700000000},
                                         {"Groß und klein.txt", "", 0600, 0}},
                                        archive));
    temp.write("A.LZH", archive);
    temp.makeDirectory("out");
    const std::string command =
        "cd '" + temp.file("out") + "' && lha e ../A.LZH < /dev/null > " + "../log.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << temp.read("log.txt").value_or("");
    EXPECT_EQ(temp.read("out/PLAN.BER"), "areas");
    EXPECT_EQ(temp.read("out/kdw"), binary);
    EXPECT_EQ(temp.read("out/Groß und klein.txt"), "");
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("out/kdw").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat(temp.file("out/PLAN.BER").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(info.st_mtime, 1700000000);
}

}  // namespace
