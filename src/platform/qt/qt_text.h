// platform/qt/qt_text.h
//
// The one crossing between the program's ANSI (Windows-1252) texts and Qt's
// Unicode strings. A character that Windows-1252 cannot hold becomes "?".

#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

QString toQString(std::string_view ansi);
std::string fromQString(const QString& text);
// For texts that are UTF-8 source literals (templates, menus).
QString fromUtf8(std::string_view utf8);

}  // namespace platform::qt
