/*
 * Moves blocks between the program and the desktop clipboard, by one route for text and another
 * for private formats, which travel under a MIME type derived from their name. Reading asks
 * hasFormat first and then copies the bytes out. Writing gathers the blocks in one QMimeData and
 * hands it over only after the last block has been accepted, so a refused block leaves the
 * clipboard as it was.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <memory>

#include "platform/qt/qt_text.h"

namespace platform::qt {

// Lowering the letters makes names that differ only in case share one type: "Ab_1" and "AB_1" both
// give "application/x-ab_1".
QString mimeTypeOf(std::string_view format) {
    if (format.empty() || format.size() > 32) {
        return {};
    }
    QString name;
    for (const char c : format) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            return {};
        }
        name += QChar(static_cast<char16_t>(c)).toLower();
    }
    return QStringLiteral("application/x-") + name;
}

bool QtClipboard::hasFormat(std::string_view format) const {
    const QMimeData* mime = m_clipboard.mimeData();
    if (mime == nullptr) {
        return false;
    }
    if (format == kClipboardText) {
        return mime->hasText();
    }
    const QString type = mimeTypeOf(format);
    return !type.isEmpty() && mime->hasFormat(type);
}

std::optional<std::vector<std::uint8_t>> QtClipboard::data(std::string_view format) const {
    const QMimeData* mime = m_clipboard.mimeData();
    if (mime == nullptr || !hasFormat(format)) {
        return std::nullopt;
    }
    if (format == kClipboardText) {
        const std::string ansi = fromQString(mime->text());
        std::vector<std::uint8_t> bytes(ansi.begin(), ansi.end());
        // Text "AB" comes back as the bytes 65, 66, 0, and an empty text as a single 0.
        bytes.push_back(0);
        return bytes;
    }
    const QByteArray raw = mime->data(mimeTypeOf(format));
    return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

bool QtClipboard::setData(const std::vector<ClipboardBlock>& blocks) {
    auto mime = std::make_unique<QMimeData>();
    for (const ClipboardBlock& block : blocks) {
        if (block.format == kClipboardText) {
            const auto end = std::find(block.bytes.begin(), block.bytes.end(), std::uint8_t{0});
            // Lines end in LF on the desktop; CR LF is the block's own form.
            std::string ansi(block.bytes.begin(), end);
            std::string::size_type at = 0;
            // Erasing the CR leaves the LF at position at, where the search goes on. A CR without
            // an LF after it stays.
            while ((at = ansi.find("\r\n", at)) != std::string::npos) {
                ansi.erase(at, 1);
            }
            mime->setText(toQString(ansi));
            continue;
        }
        const QString type = mimeTypeOf(block.format);
        if (type.isEmpty()) {
            return false;
        }
        mime->setData(type, QByteArray(reinterpret_cast<const char*>(block.bytes.data()),
                                       static_cast<qsizetype>(block.bytes.size())));
    }
    m_clipboard.setMimeData(mime.release());  // the clipboard owns it now
    return true;
}

}  // namespace platform::qt
