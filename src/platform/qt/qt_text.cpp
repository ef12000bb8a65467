/*
 * Converts text both ways with UTF-8 as the middle step between ANSI and QString.
 */
#include "platform/qt/qt_text.h"

#include <QByteArray>

#include "platform/charset.h"

namespace platform::qt {

QString toQString(std::string_view ansi) {
    return fromUtf8(ansiToUtf8(ansi));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The view borrows the bytes of utf8, which lives until the return.
    return utf8ToAnsi(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace platform::qt
