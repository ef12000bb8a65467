// appointments/list_line.h
//
// The text of one line of an appointment list and how a plain-text line is read
// back into an appointment (the form in which lists travel as text).

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "appointments/appointment.h"
#include "appointments/appointment_selection.h"
#include "master_data/department_list.h"

namespace appointments {

// Day, month and year in three tab-separated columns, the time, a tab, the
// area's symbol and a blank (not in a list of one area), the first ten
// characters of the department's name (not in a list of one department), a tab
// and the text. A date outside the calendar's range gives its number and three
// tabs.
std::string listLine(const Appointment& a, ListKind kind,
                     const master_data::DepartmentList& departments,
                     const master_data::AreaList& areas);

// A line read as pasted text: day, month, year (separated by tab, blank, "."
// or ":"), optionally hour and minute, then the text (at most 100 bytes).
// nullopt when the line holds no valid date. The appointment has the defaults
// otherwise (duration 5, no time when none could be read).
struct TextLine {
    std::int32_t date = 0;
    std::int16_t start = kNoTime;
    std::string text;
};
std::optional<TextLine> readTextLine(std::string_view line);

// The same reading for the clipboard's text, which asks for a date it cannot
// read: `date` is 0 then. When all three date numbers were read but make no
// date (31.2.2026), the time and the text are read after them as usual;
// otherwise nothing of the line was a date, and the whole line is the text.
TextLine readPastedLine(std::string_view line);

}  // namespace appointments
