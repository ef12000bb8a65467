// appointments/clipboard_blocks.h
//
// The three clipboard blocks in which appointments travel, encoded and decoded
// byte by byte (layouts: docs/formats/clipboard-kordavin.md,
// clipboard-rareri2.md, clipboard-text.md):
//
//   "KORDAVIN"  n records of 136 bytes (the PLAN.TER record, text ANSI; status 0,
//               FF FF FF FF in the last) and one byte without meaning.
//   "RARERI2"   n records of 296 bytes (no department or area) and one byte.
//   TEXT        the list lines, each followed by CR LF, then a zero byte; n × 300
//               bytes.
//
// Blocks come from other programs and are hostile: the decoders read only
// complete records inside the block, stop at the record marked last or at the
// block's end, and hand back what is sound. A record that cannot be used (a
// text length above 100, a date outside 1582..2399, a time off the 5-minute
// grid of the day, a duration outside the day) is left out and named in the
// problems, so it is never stored as garbage.

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appointments/appointment.h"

namespace appointments {

inline constexpr std::string_view kKordavinFormat = "KORDAVIN";
inline constexpr std::string_view kRareri2Format = "RARERI2";
inline constexpr std::size_t kRareri2RecordSize = 296;
inline constexpr std::size_t kTextBytesPerLine = 300;

// RARERI2 field offsets.
inline constexpr std::size_t kRareri2KeyLength = 4;
inline constexpr std::size_t kRareri2Date = 5;
inline constexpr std::size_t kRareri2Time = 9;
inline constexpr std::size_t kRareri2Rule = 19;
inline constexpr std::size_t kRareri2Duration = 36;
inline constexpr std::size_t kRareri2TextLength = 40;
inline constexpr std::size_t kRareri2Text = 41;

[[nodiscard]] std::vector<std::uint8_t> encodeKordavinBlock(std::span<const Appointment> list);
// The hour in byte 9 and the minute in byte 10; FF FF for no time of day.
[[nodiscard]] std::vector<std::uint8_t> encodeRareri2Block(std::span<const Appointment> list);
// ANSI lines; a line longer than 298 bytes is cut so that each fits its 300.
[[nodiscard]] std::vector<std::uint8_t> encodeTextBlock(std::span<const std::string> lines);

enum class BlockProblem {
    ShortBlock,      // not even one whole record
    CutRecord,       // a piece of a record at the block's end
    TextTooLong,     // text length above 100
    DateInvalid,     // outside the calendar's range (or no date)
    TimeInvalid,     // off the 5-minute grid or outside the day
    DurationInvalid  // negative, longer than the day, or running past midnight
};

struct RecordProblem {
    int record = 0;  // 1 for the first record of the block; 0 for the block itself
    BlockProblem problem = BlockProblem::ShortBlock;
};

struct DecodedBlock {
    // In block order; recordNumber 0, status 0. RARERI2 appointments have
    // department and area 0 (the format carries neither).
    std::vector<Appointment> appointments;
    // The 1-based record number of each appointment in the block.
    std::vector<int> recordOf;
    std::vector<RecordProblem> problems;
};

[[nodiscard]] DecodedBlock decodeKordavinBlock(std::span<const std::uint8_t> block);
[[nodiscard]] DecodedBlock decodeRareri2Block(std::span<const std::uint8_t> block);

// The problem of an appointment's date, time and duration, if it has one.
// Durations of a timed appointment off the 5-minute grid are not a problem
// here: the paste fits them.
[[nodiscard]] std::optional<BlockProblem> unusableField(const Appointment& a);

// The lines of a TEXT block: up to its first zero byte (or its end), split at
// CR LF, LF CR or a lone LF (the desktop's own line end) or CR. Lines of
// nothing but blanks and tabs carry no appointment and are left out.
[[nodiscard]] std::vector<std::string> textBlockLines(std::span<const std::uint8_t> block);

// The duration fitted to the 5-minute grid: down to a multiple of 5, then 5
// more when rounding up or when that gave 0.
[[nodiscard]] std::int16_t fittedDuration(std::int16_t duration, bool roundUp);

}  // namespace appointments
