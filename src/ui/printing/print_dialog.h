// DRUCKMEN: the print settings, shown before a list is printed.
//
// Margins left (101), right (110), top (102) and bottom (103) in millimetres,
// "&Abteilung drucken" (104), the areas as none, names or symbols (105 to
// 107), and the buttons "&Drucken" (108, default), "O&k" (1), "&Schrift"
// (109), "&Vorschau" (111: the pages in a preview window, from which they may
// be printed), "&PDF-Datei..." (112: print into a PDF file), "Abbruch" (2)
// and "&Hilfe" (500); help context 505.
//
// "&Schrift" opens the font dialog of the printer and keeps the dialog open.
// Every button but "Abbruch" and "&Hilfe" reads the margins in the order left,
// right, top, bottom; the first that is not a whole number from 0 to 999
// shows its message ("Rand links: ungültige Angabe!" ...) and the dialog stays
// open with the entries. A negative margin is refused the same way: it would
// print outside the page. Valid entries are stored in the settings and written
// to Kordavin.INI (with the print font) before the answer.

#pragma once
#include <string>

#include "platform/file_system.h"
#include "platform/services.h"
#include "printing/printer.h"
#include "settings/settings.h"

namespace ui {

inline constexpr int kPrintMarginLeft = 101;
inline constexpr int kPrintMarginTop = 102;
inline constexpr int kPrintMarginBottom = 103;
inline constexpr int kPrintDepartment = 104;
inline constexpr int kPrintNoAreas = 105;
inline constexpr int kPrintAreaNames = 106;
inline constexpr int kPrintAreaSymbols = 107;
inline constexpr int kPrintStart = 108;
inline constexpr int kPrintFont = 109;
inline constexpr int kPrintMarginRight = 110;
inline constexpr int kPrintPreview = 111;
inline constexpr int kPrintPdfFile = 112;
inline constexpr int kPrintDialogHelp = 505;

const platform::FormTemplate& printSettingsForm();

enum class PrintChoice { None, Print, Preview, PdfFile };

struct PrintSettingsContext {
    platform::Services& services;
    platform::FileSystem& files;
    std::string iniPath;
    settings::PrintSettings& settings;
};

// DRUCKMEN for the printer that is about to print. "O&k" stores the settings
// and answers None; "Abbruch" changes nothing.
PrintChoice askPrintSettings(PrintSettingsContext& context, printing::Printer& printer);

}  // namespace ui
