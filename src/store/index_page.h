// store/index_page.h
//
// One B-tree page as the cache holds it, and its encoding as a page record.
// In memory every entry has room for a 10-byte key; on disk an entry takes
// key length + 9 bytes. Entry 0 is not an entry: its child is the page's
// leftmost child, so "the child of entry i" covers i = 0 as well.
// Byte layout: docs/formats/index-file.md.

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace store {

inline constexpr int kMaxKeyLength = 10;
inline constexpr int kPageOrder = 40;   // at least 40 entries below the root
inline constexpr int kMaxEntries = 80;  // at most 80 entries in a page
inline constexpr std::int32_t kMaxPages = 32767;
inline constexpr int kMaxDepth = 4;  // 32 767 pages never hold more levels

// Record size of an index file with key length L: 80 * L + 725.
constexpr std::uint16_t pageRecordSize(int keyLength) {
    return static_cast<std::uint16_t>(kMaxEntries * keyLength + 725);
}

struct PageEntry {
    std::int32_t recordNumber = 0;
    std::int32_t child = 0;
    std::uint8_t keyLength = 0;
    std::array<std::uint8_t, kMaxKeyLength> key{};

    [[nodiscard]] std::string keyText() const;
    void setKey(const std::string& text);  // precondition: text.size() <= 10
};

struct IndexPage {
    int count = 0;                                     // n, 0..80
    std::array<PageEntry, kMaxEntries + 1> entries{};  // [0].child = leftmost child

    [[nodiscard]] std::int32_t child(int i) const {
        return entries[static_cast<std::size_t>(i)].child;
    }
    [[nodiscard]] PageEntry& entry(int i) { return entries[static_cast<std::size_t>(i)]; }
    [[nodiscard]] const PageEntry& entry(int i) const {
        return entries[static_cast<std::size_t>(i)];
    }
};

// Outcome of decoding a page record.
enum class PageCheck { Ok, TooManyEntries, KeyTooLong };

// Writes the page as a record of pageRecordSize(keyLength) bytes. Bytes without
// meaning (entries after n, key bytes after the key's length) are written as 0,
// so that the same tree always gives the same file.
void encodePage(const IndexPage& page, int keyLength, std::span<std::uint8_t> record);
// Reads a page record. Checks n <= 80 and every key length byte of entries
// 1..n against keyLength; child numbers are checked by the caller, who knows the
// file's length.
PageCheck decodePage(std::span<const std::uint8_t> record, int keyLength, IndexPage& page);

}  // namespace store
