// resources/desktop_texts.h
//
// The desktop layer's own words (platform/desktop_texts.h) from the string
// table, for the mains to hand down, and the wording of a refused help file.

#pragma once
#include <string>

#include "platform/desktop_texts.h"
#include "platform/help_file.h"

namespace resources {

platform::DesktopTexts desktopTexts();

// Why a help file was refused, ANSI: "Hilfedatei nicht gefunden",
// "Hilfedatei fehlerhaft (Zeile 2): Titel fehlt" ...
std::string helpFileErrorText(const platform::HelpFileError& error);

}  // namespace resources
