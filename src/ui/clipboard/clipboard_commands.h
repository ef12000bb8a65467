// ui/clipboard/clipboard_commands.h
//
// Appointments to and from the clipboard. Copying (commands 135 and the first
// half of 134 in a list window) puts the marked lines there in three formats
// at once: the lines as text, "KORDAVIN" and "RARERI2"
// (appointments/clipboard_blocks.h). Pasting (command 136) takes the richest
// format there is and stores each appointment through storeAppointment,
// asking for what the block does not give:
//
//   - an area and a department (BERSEL/ABTSEL, titled with the first 60
//     characters of the text) where a "KORDAVIN" record names none that exists,
//     and always for "RARERI2" and text; after each choice "..., falls
//     erforderlich, für weitere Termine benutzen?" (Yes: used for the rest of
//     this paste without asking);
//   - a date (DATEDLG, the line as its caption) for a text line whose date
//     cannot be read; unless it is the last line, the same question for it;
//   - the fit of a timed appointment's duration off the 5-minute grid
//     (CLIPDAUER), remembered unless "einzeln bestätigen" is ticked.
//
// Cancel in any of them ends the paste; what was stored stays. A store that
// fails ends it too. Records of a block that cannot be used are named in one
// message before the paste begins and passed over.

#pragma once
#include <string>
#include <vector>

#include "appointments/appointment.h"
#include "platform/services.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_window_context.h"

namespace ui {

struct CopiedLine {
    appointments::Appointment appointment;
    std::string text;  // ANSI, as the list shows it
};

// Puts the lines on the clipboard in the three formats; false (and the
// clipboard as it was) when there are none, memory runs out ("Zuwenig
// Speicherplatz!") or the clipboard refuses.
bool copyToClipboard(platform::Services& services, const std::vector<CopiedLine>& lines);
// The marked lines of the list window (its markedAppointments and
// markedLineTexts), as commands 135 and 134 give them.
bool copyMarkedLines(platform::Services& services, AppointmentListWindow& window);

// Command 136. Beeps when the clipboard holds none of the three formats or an
// empty block.
void pasteFromClipboard(ListWindowContext& context);

// Whether the clipboard holds something the paste can read ("&Einfügen").
bool canPaste(const platform::Clipboard& clipboard);

}  // namespace ui
