// PrintDlgBox: the cancel window "Drucke . . ." shown while a list prints.
//
// A centred static text (110) with the document's title and the push button
// "&Abbrechen" (2), shown without waiting; the other windows of the program
// take no input while it is open. "&Abbrechen" (or Escape) ends the window,
// which the printer's next cancel check reads as the user's stop.

#pragma once
#include "platform/forms.h"
#include "platform/printer.h"
#include "printing/printer.h"

namespace ui {

inline constexpr int kPrintCancelTitle = 110;
inline constexpr int kPrintCancelHelp = 606;

const platform::FormTemplate& printCancelForm();

// Opens the cancel window on this printing system.
printing::CancelWindowOpener printCancelWindowOpener(platform::PrinterSystem& system);

}  // namespace ui
