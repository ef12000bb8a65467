/*
 * Turns a page into a fixed-size record and back. Both directions find an entry through the same
 * offset function, so a layout change there reaches writer and reader together. The reader checks
 * the count and the key lengths before using them, and the page's contents count only after it
 * returns Ok.
 */
#include "store/index_page.h"

#include <algorithm>

#include "store/byte_order.h"

namespace store {

namespace {

constexpr std::size_t kEntriesAt = 5;

// Entry 1 starts at byte 5, right after the count byte and the leftmost child. With key length 10,
// entry 2 starts at 24 and entry 80 at 1506, ending at 1525, the record size.
std::size_t entryAt(int i, int keyLength) {
    return kEntriesAt + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(keyLength + 9);
}

}  // namespace

std::string PageEntry::keyText() const {
    return std::string(reinterpret_cast<const char*>(key.data()), keyLength);
}

void PageEntry::setKey(const std::string& text) {
    keyLength = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), kMaxKeyLength));
    key.fill(0);
    std::copy_n(text.begin(), keyLength, key.begin());
}

void encodePage(const IndexPage& page, int keyLength, std::span<std::uint8_t> record) {
    std::fill(record.begin(), record.begin() + pageRecordSize(keyLength), std::uint8_t{0});
    record[0] = static_cast<std::uint8_t>(page.count);
    putInt32(record, 1, page.child(0));
    for (int i = 1; i <= page.count; ++i) {
        const PageEntry& e = page.entry(i);
        const std::size_t at = entryAt(i, keyLength);
        putInt32(record, at, e.recordNumber);
        putInt32(record, at + 4, e.child);
        // Cut to the file's key length so that the bytes cannot run into the next entry.
        const int length = std::min<int>(e.keyLength, keyLength);
        record[at + 8] = static_cast<std::uint8_t>(length);
        std::copy_n(e.key.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(at + 9));
    }
}

PageCheck decodePage(std::span<const std::uint8_t> record, int keyLength, IndexPage& page) {
    const int count = record[0];
    // A larger count would index past the entries array.
    if (count > kMaxEntries) {
        return PageCheck::TooManyEntries;
    }
    page.count = count;
    page.entry(0) = PageEntry{};
    page.entry(0).child = getInt32(record, 1);
    for (int i = 1; i <= count; ++i) {
        const std::size_t at = entryAt(i, keyLength);
        PageEntry& e = page.entry(i);
        e.recordNumber = getInt32(record, at);
        e.child = getInt32(record, at + 4);
        const int length = record[at + 8];
        if (length > keyLength) {
            return PageCheck::KeyTooLong;
        }
        e.keyLength = static_cast<std::uint8_t>(length);
        e.key.fill(0);
        std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(at + 9), length, e.key.begin());
    }
    return PageCheck::Ok;
}

}  // namespace store
