// store/byte_order.h
//
// Little-endian fields of the store's records, read and written byte by byte.

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace store {

// The caller must leave room for four bytes from `at`, as the indexing is not checked. Example:
// 0x01020304 is stored as 04 03 02 01.
inline void putInt32(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
    // Shifts work on the unsigned pattern, so negative values are well defined: -1 becomes FF FF
    // FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    bytes[at] = static_cast<std::uint8_t>(v & 0xFFu);
    bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFFu);
    bytes[at + 2] = static_cast<std::uint8_t>((v >> 16) & 0xFFu);
    bytes[at + 3] = static_cast<std::uint8_t>((v >> 24) & 0xFFu);
}

inline std::int32_t getInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened before its shift; promoted to a signed int, a high byte could overflow
    // when shifted by 24.
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[at]) |
                            (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                            (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                            (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

inline void putUint16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFFu);
    bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFFu);
}

inline std::uint16_t getUint16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Example: the bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace store
