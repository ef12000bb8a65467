// util/time_text.h
//
// Times of day are minutes after midnight on a 5-minute grid; -1 is "no time".
// They are shown as HH:MM and typed in almost any form: 8:00, 8.00, 08 00 and
// 8h00 all mean 480, 8:5 means 485; 800 and 8 are refused (no minute part).

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace util {

inline constexpr int kNoTime = -1;

// "" for -1; otherwise hours and minutes, each with a leading 0 below 10
// (485 gives "08:05"; 1440, the end of a day, gives "24:00").
std::string formatTime(int minutes);

// Reads a typed time without telling the user: kNoTime for the empty text, the
// minutes for a valid one, nullopt when the text is not a time on the 5-minute grid.
//   1. The empty text means no time.
//   2. Leading characters up to the first digit or "-" are dropped.
//   3. The hour part is the run of digits and "-" from there; the one character
//      after it separates it from the minute part, which is the rest. Blanks are
//      ignored everywhere, except that blanks right after the hour part followed
//      by a digit are the separator themselves ("08 00").
//   4. The hour must be a whole number 0..23, the minute one of 0..59 divisible by 5.
std::optional<int> readTime(std::string_view text);

// readTime, and on a bad text the message "Ungültige Zeitangabe (5-min.-Raster)!"
// with caption "Achtung!" and the error icon.
std::optional<int> parseTime(platform::Services& services, std::string_view text);

}  // namespace util
