// setup/lzh_archive.h
//
// The LZH archives of the installation medium, written byte by byte: one level-2
// header per member with the Unix file mode, the data stored as it is (method
// "-lh0-", which every LZH extractor reads), and a zero byte at the end. Byte
// layout: docs/formats/lzh-archive.md.

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct ArchiveMember {
    std::string name;                    // a plain file name, no directory
    std::string bytes;                   // the file's content
    std::uint16_t mode = 0644;           // Unix permission bits
    std::uint32_t modificationTime = 0;  // seconds since 1970-01-01 UTC
};

// CRC-16 as LZH uses it (polynomial 0x8005 reflected, start 0).
[[nodiscard]] std::uint16_t lzhCrc16(std::string_view bytes);

// The whole archive. False (and `archive` untouched) when a member cannot be
// stored: an empty name, a name with "/" or longer than 255 bytes, a file of
// 4 GiB or more.
[[nodiscard]] bool encodeLzhArchive(const std::vector<ArchiveMember>& members,
                                    std::string& archive);

}  // namespace setup
