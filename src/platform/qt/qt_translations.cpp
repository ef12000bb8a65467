/*
 * Installs Qt's German texts only after they loaded.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::qt {

void installGermanQtTexts(QTranslator& translator) {
    // Name, separator and locale combine into a file name such as qtbase_de.qm in Qt's
    // translations directory.
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

}  // namespace platform::qt
