#include "setup/lzh_archive.h"

#include <utility>

namespace setup {
namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kBaseHeaderLength = 26;  // up to the first extended header's size
constexpr std::size_t kCrcOffset = kBaseHeaderLength + 1;

void putU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void setU16(std::string& out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<char>(value & 0xFF);
    out[offset + 1] = static_cast<char>(value >> 8);
}

bool validMember(const ArchiveMember& member) {
    return !member.name.empty() && member.name.size() <= kMaxNameLength &&
           member.name.find('/') == std::string::npos && member.bytes.size() < (1ull << 32);
}

std::string memberHeader(const ArchiveMember& member) {
    const auto size = static_cast<std::uint32_t>(member.bytes.size());
    std::string header;
    putU16(header, 0);  // the header's length, set below
    header += "-lh0-";
    putU32(header, size);  // stored: the packed size is the size
    putU32(header, size);
    putU32(header, member.modificationTime);
    header.push_back(0x20);  // the attribute byte of the old headers
    header.push_back(2);     // header level
    putU16(header, lzhCrc16(member.bytes));
    header.push_back('U');  // made on Unix: names are taken as they are
    // Extended headers: each is its type, its data and the size of the next one.
    putU16(header, 5);
    header.push_back(0x00);  // common header: the CRC of the whole header
    putU16(header, 0);
    putU16(header, static_cast<std::uint16_t>(3 + member.name.size()));
    header.push_back(0x01);  // file name
    header += member.name;
    putU16(header, 5);
    header.push_back(0x50);  // Unix permissions
    putU16(header, member.mode);
    putU16(header, 0);  // no further extended header
    // A length whose low byte is 0 would read as the end of the archive.
    if ((header.size() & 0xFF) == 0) {
        header.push_back(0);
    }
    setU16(header, 0, static_cast<std::uint16_t>(header.size()));
    setU16(header, kCrcOffset, lzhCrc16(header));
    return header;
}

}  // namespace

std::uint16_t lzhCrc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                 : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

bool encodeLzhArchive(const std::vector<ArchiveMember>& members, std::string& archive) {
    std::string out;
    for (const ArchiveMember& member : members) {
        if (!validMember(member)) {
            return false;
        }
        out += memberHeader(member);
        out += member.bytes;
    }
    out.push_back(0);
    archive = std::move(out);
    return true;
}

}  // namespace setup
