// ui/printing/printing_commands.h
//
// Command 119 "&Drucken..." of the list windows and command 120
// "Drucker&installation..." of the frame.
//
// A list prints after DRUCKMEN: on the default printer, into a PDF file (the
// file dialog proposes the list's title as the name), or into the preview
// window. Without a default printer the user is told so and offered the PDF
// file instead of getting nothing. What lands in the PDF file or the preview
// is what the printer would have printed, page for page: the same layout on a
// device of the same page size.

#pragma once
#include <string>
#include <string_view>

#include "appointments/appointment_selection.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "settings/settings.h"

namespace ui {

struct PrintContext {
    platform::Services& services;
    platform::FileSystem& files;  // the settings file
    std::string iniPath;
    settings::PrintSettings& settings;
    platform::PrinterSystem& printers;
    const calendar::Calendar& calendar;
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
};

// Command 119 for a list of this title (ANSI) and selection.
void printListCommand(PrintContext& context, std::string_view listTitle,
                      const appointments::AppointmentSelection& selection);

// Command 120: the default printer's setup dialog; without a printer the
// message that none is set up.
void printerSetupCommand(platform::Services& services, platform::PrinterSystem& printers);

// The file name proposed for the PDF file of a list: its title with the
// characters a file name cannot hold replaced, and ".pdf". ANSI.
[[nodiscard]] std::string pdfFileNameFor(std::string_view listTitle);

}  // namespace ui
