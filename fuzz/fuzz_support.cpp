/*
 * Cuts typed values off the front of the fuzzer's bytes and builds the surroundings the targets
 * share. The reader only ever shrinks one span, so the order of the calls decides which byte means
 * what, and the seeds must be laid out in that same order. The services and the calendar are built
 * on first use and then live on through later inputs of the process. The calendar is parsed with
 * the quiet services.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>

#include "calendar/calendar_source.h"
#include "tool/terminal_services.h"

namespace fuzz {

std::uint8_t Input::byte() {
    if (m_rest.empty()) {
        return 0;
    }
    const std::uint8_t b = m_rest.front();
    m_rest = m_rest.subspan(1);
    return b;
}

std::uint16_t Input::uint16() {
    // The low byte is read in a statement of its own because the operands of | have no fixed
    // order. The bytes 34 12 (hex) give 0x1234.
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8));
}

std::uint32_t Input::uint32() {
    const std::uint32_t low = uint16();
    // The cast comes before the shift: a uint16_t would be promoted to int, and 0x8000 << 16 does
    // not fit there.
    return low | (static_cast<std::uint32_t>(uint16()) << 16);
}

std::string_view Input::take(std::size_t n) {
    n = std::min(n, m_rest.size());
    const std::string_view piece(reinterpret_cast<const char*>(m_rest.data()), n);
    m_rest = m_rest.subspan(n);
    return piece;
}

std::string_view Input::piece(std::size_t limit) {
    // The length is used up even when the limit cuts it: with length 100 and limit 64, the other
    // 36 bytes stay for the next read.
    return take(std::min<std::size_t>(uint32(), limit));
}

std::string_view Input::rest() {
    return take(m_rest.size());
}

std::string putHostileFile(platform::MemoryFileSystem& files, std::string_view name,
                           std::string_view bytes, std::size_t maxSize) {
    files.setMaxFileSize(maxSize);
    files.makeDirectory("/k");
    std::string path = "/k/" + std::string(name);
    files.putFile(path, std::string(bytes));
    return path;
}

void expect(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

platform::Services& quietServices() {
    // Messages go nowhere (an ostream without a buffer drops what it is given),
    // unless KORDAVIN_FUZZ_VERBOSE is set to look into a finding.
    static std::ostream nowhere(nullptr);
    static tool::TerminalServices services(std::getenv("KORDAVIN_FUZZ_VERBOSE") ? std::cerr
                                                                                : nowhere);
    return services;
}

calendar::Calendar& weekendCalendar() {
    static std::unique_ptr<calendar::Calendar> calendar = [] {
        std::string error;
        auto c = calendar::parseCalendarSource(
            "type G\n"
            "weekdays Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag\n"
            "months Januar Februar März April Mai Juni Juli August September Oktober November "
            "Dezember\n"
            "weekend 5 active 6 active\n"
            "holiday active D 1.1 - - - Neujahr\n"
            "holiday active D 3.10 - 1990 - Tag der Deutschen Einheit\n"
            "holiday active W 16.11 2 1995 - Buß- und Bettag\n"
            "holiday active O -2 - - - Karfreitag\n"
            "holiday active O 1 - - - Ostermontag\n"
            "holiday active A -4 - - - Totensonntag\n"
            "holiday active S - - - - Schalttag\n",
            quietServices(), error);
        // A source text that does not parse stops the run here with the parser's message, before
        // the null pointer is followed below.
        expect(c != nullptr, error);
        return c;
    }();
    return *calendar;
}

}  // namespace fuzz
