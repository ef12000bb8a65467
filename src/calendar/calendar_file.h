// calendar/calendar_file.h
//
// The calendar definition file (.DK3): a 75-byte header, the weekday, month and
// holiday names as length byte plus OEM characters, then one 11-byte rule record
// per holiday. Byte layout: docs/formats/calendar-file.md.
//
// The file comes from disk and is treated as hostile: every count and length is
// checked against the bytes that are there, and a file that does not add up is
// reported as damaged ("Datei %s ungültig!") and gives no calendar.
//
// A save never leaves a half-written file: the new content goes to a temporary
// file beside it, is synced and renamed over the old one, so a full disk or a
// write error leaves the previous file as it was. The previous content is kept
// as the backup .DK~ at every save.

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace calendar {

inline constexpr std::size_t kCalendarHeaderSize = 75;
inline constexpr std::size_t kSignatureSize = 66;  // length byte, 64 characters, 1Ah

enum class CalendarFileStatus {
    Ok,
    BadSignature,  // not a calendar definition (signature or type letter)
    Damaged,       // the signature fits but the rest does not add up
};

// The 75 header bytes as `header` holds them, signature first.
std::array<std::uint8_t, kCalendarHeaderSize> encodeCalendarHeader(const CalendarHeader& header);
// Checks the signature and the type letter (G or E) and fills `header`.
CalendarFileStatus decodeCalendarHeader(std::span<const std::uint8_t> bytes,
                                        CalendarHeader& header);

// The whole file. Counts in the header are those of the lists; names go to OEM.
std::vector<std::uint8_t> encodeCalendar(const Calendar& calendar);
// Fills a reset calendar of the right class from the whole file: header, names
// (to ANSI) and holidays. On anything but Ok the calendar is left reset.
CalendarFileStatus decodeCalendar(std::span<const std::uint8_t> bytes, Calendar& calendar);

// Finds the file as the planner does (util::findCalendarFile: ".DK3" added when
// there is no extension; current directory, program directory, PATH) and loads
// it. nullptr after the user was told why: not found, not a calendar file,
// damaged, or a read error (the error dialog; no retry).
std::unique_ptr<Calendar> loadCalendar(const std::string& name, const std::string& programDirectory,
                                       platform::FileSystem& files, platform::Services& services);
// Loads a file whose path is already resolved (e.g. kdwtool --calendar).
std::unique_ptr<Calendar> loadCalendarFile(const std::string& path, platform::FileSystem& files,
                                           platform::Services& services);

// Writes the calendar to its fileName(). With `ask`: "Änderungen in Datei %s
// speichern?" first; No clears modified() and gives true without writing, Cancel
// gives false. A failed write shows the error dialog: "Ja" writes again; No or
// Cancel says that the calendar was not saved, keeps modified() and gives false;
// the file on disk is then the previous one, whole.
inline constexpr int kNotSavedString = 1700;
bool saveCalendar(Calendar& calendar, bool ask, platform::FileSystem& files,
                  platform::Services& services);

// Writes the calendar to `path` without questions, backup or messages: for the
// build-time generator and tests. Returns the file layer's code (0 = done).
int writeCalendarFile(const Calendar& calendar, const std::string& path,
                      platform::FileSystem& files);

}  // namespace calendar
