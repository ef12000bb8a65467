// printing/print_list.h
//
// The layout of a printed appointment list on a started document: the page
// frame from the margins, the heading, one entry per appointment (date line
// on lists of several days, in italics on free days; the time; department and
// area as the print settings say; the text on the next line, indented when the
// entry had a date or time), lines broken by characters at the right margin
// and pages broken at the bottom margin.
//
// A page frame in which not one line or not one character fits ends the print
// with a message instead of breaking for ever; a failed page break ends it
// with the device's message.

#pragma once
#include <string>
#include <string_view>

#include "appointments/appointment_selection.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "printing/printer.h"
#include "settings/settings.h"

namespace printing {

struct ListSource {
    const appointments::AppointmentSelection& selection;
    const calendar::Calendar& calendar;
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
};

// "Mo., 21.12. 1992": the first two characters of the weekday's name, "., "
// and the date text. ANSI.
[[nodiscard]] std::string dateLine(const calendar::Calendar& calendar, calendar::DayNumber day);

// "Kordavin - " and the list's title (at most 241 characters of it).
[[nodiscard]] std::string documentTitle(std::string_view listTitle);

// Prints the list on the printer's started document in the stored print
// font; a stored font of height 0 takes the printer's current font
// description first (the print settings then hold it). Does not end the
// document.
void printListPages(Printer& printer, settings::PrintSettings& settings, const ListSource& source);

}  // namespace printing
