// calendar/calendar_source.h
//
// The readable text form of a calendar definition, from which the country
// calendars are built (src/resources/calendars/*.txt, docs/formats/calendar-file.md).
// UTF-8, one statement a line, "#" starts a comment line:
//
//     type G
//     weekdays Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag
//     months Januar Februar März April Mai Juni Juli August September Oktober November Dezember
//     weekend 5 active 6 active
//     #       state    kind value weekday from to   name
//     holiday active   D    3.10  -       1990 -    Tag der Deutschen Einheit
//     holiday inactive W    16.11 2       1995 -    Buß- und Bettag
//     holiday active   O    -2    -       -    -    Karfreitag
//
// D and W take a day and month (stored as the day of a common year), O and A a
// signed distance in days, S a "-". Weekday 0 = Monday ... 6 = Sunday, only for
// W. "-" for no year limit. The name is the rest of the line.

#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "platform/clock.h"

namespace calendar {

// The calendar the text describes, of the class of its type letter; nullptr
// with `error` set to "line N: what is wrong" when the text does not parse.
std::unique_ptr<Calendar> parseCalendarSource(std::string_view utf8, const platform::Clock& clock,
                                              std::string& error);

}  // namespace calendar
