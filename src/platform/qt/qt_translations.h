// platform/qt/qt_translations.h
//
// Qt's own texts (a line edit's context menu, the buttons of Qt's standard
// dialogs) in German, for the programs that show windows.

#pragma once

class QTranslator;

namespace platform::qt {

// Loads Qt's German translations into `translator` and installs it in the
// application, when the translations are installed on the machine; without
// them Qt's English texts stay. The translator must outlive the application's
// windows.
void installGermanQtTexts(QTranslator& translator);

}  // namespace platform::qt
