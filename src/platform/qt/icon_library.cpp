/*
 * Turns an icon name into a pixmap by reading its SVG from the embedded resources and rendering it
 * anew on each call, with no cache. The bytes go from iconFile to iconPixmap, on which both icon
 * and helpCursor build. Failure travels up as an empty value: no bytes give a null pixmap, which
 * gives an empty icon or, for the cursor, Qt's stock shape.
 */
#include "platform/qt/icon_library.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/qt/qt_text.h"

// The icons are compiled into this static library; nothing references them by
// symbol, so they are registered by hand before the first use.
static void registerIcons() {
    // Q_INIT_RESOURCE must be used outside any namespace, so this function stays at global scope.
    static const bool registered = [] {
        Q_INIT_RESOURCE(kordavin_icons);
        return true;
    }();
    (void)registered;
}

namespace platform::qt {
namespace {

QByteArray iconFile(std::string_view name) {
    registerIcons();
    QFile file(QStringLiteral(":/icons/") + fromUtf8(name).toUpper() + QStringLiteral(".svg"));
    if (name.empty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace

QPixmap iconPixmap(std::string_view name, int size) {
    const QByteArray svg = iconFile(name);
    if (svg.isEmpty() || size <= 0) {
        return {};
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting has to finish before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon icon(std::string_view name) {
    QIcon result;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QPixmap pixmap = iconPixmap(name, size);
        if (pixmap.isNull()) {
            return {};
        }
        result.addPixmap(pixmap);
    }
    return result;
}

QCursor helpCursor() {
    const QPixmap pixmap = iconPixmap("HELPCURSOR", 32);
    if (pixmap.isNull()) {
        return QCursor(Qt::WhatsThisCursor);
    }
    return QCursor(pixmap, 1, 1);
}

}  // namespace platform::qt
