// platform/desktop_texts.h
//
// The words the desktop realisation shows of its own: the buttons and captions
// of its message boxes, the help viewer's window and messages, the captions of
// the printer's dialogs. They stand in the string table with every other
// message; the main fills these records from there and hands them down, as this
// layer reads no resources. ANSI, like every text in memory.

#pragma once
#include <functional>
#include <string>

#include "platform/help_file.h"

namespace platform {

struct MessageBoxTexts {
    std::string ok;
    std::string cancel;
    std::string yes;
    std::string no;
    std::string retry;
    std::string defaultCaption;  // a box whose caption is empty
    std::string fatalCaption;    // the box of a fatal exit
    std::string progressCancel;  // the cancel button of a progress window
};

struct HelpViewerTexts {
    std::string caption;
    std::string searchLabel;
    std::string contents;
    std::string back;
    std::string noMatch;       // "%s": the search term
    std::string severalMatch;  // a keyword of several topics
    std::string noTopic;       // "%d": the context number
    std::string seeAlso;
    // Why the help file could not be read.
    std::function<std::string(const HelpFileError&)> describeError;
};

struct PrinterTexts {
    std::string setupCaption;  // the printer's name follows
    std::string fontCaption;
    std::string previewCaption;  // the document's title follows
};

struct DesktopTexts {
    MessageBoxTexts boxes;
    HelpViewerTexts help;
    PrinterTexts printer;
};

}  // namespace platform
