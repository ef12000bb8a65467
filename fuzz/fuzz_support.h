// fuzz/fuzz_support.h
//
// What the fuzz targets share: a reader that takes typed values off the front
// of the fuzzer's bytes, a check that ends the run with a message (so a broken
// promise counts as a finding, like a crash), services that answer every
// question as a user who declines would, and a calendar with a weekend and the
// kinds of holidays the engines know.

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "platform/memory_file_system.h"
#include "platform/services.h"

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_rest(data, size) {}

    [[nodiscard]] bool empty() const { return m_rest.empty(); }
    [[nodiscard]] std::size_t size() const { return m_rest.size(); }
    // 0 when nothing is left.
    std::uint8_t byte();
    std::uint16_t uint16();
    std::uint32_t uint32();
    // Up to n bytes.
    std::string_view take(std::size_t n);
    // A piece of at most `limit` bytes whose length comes first (32 bits).
    std::string_view piece(std::size_t limit);
    std::string_view rest();

private:
    std::span<const std::uint8_t> m_rest;
};

// Prints `what` and aborts when `holds` is false.
void expect(bool holds, std::string_view what);

// Puts `bytes` as /k/<name> into a memory file layer whose files grow to
// `maxSize` bytes at most (a hostile count cannot make a run write without
// end); returns the file's path.
std::string putHostileFile(platform::MemoryFileSystem& files, std::string_view name,
                           std::string_view bytes, std::size_t maxSize);

// Services that show nothing: Cancel (or No, or OK where it is the only
// button) to every question, no dialog, no input.
platform::Services& quietServices();

// A calendar of type G with Saturday and Sunday free and holidays of every
// kind (fixed date, weekday on or after a date, Easter, Advent, leap day).
calendar::Calendar& weekendCalendar();

}  // namespace fuzz
