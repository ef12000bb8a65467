// platform/qt/qt_clipboard.h
//
// The desktop clipboard with the program's formats. "KORDAVIN" and "RARERI2" are
// the MIME types application/x-kordavin and application/x-rareri2 holding the
// blocks byte for byte; any other private name N becomes application/x-n. TEXT is
// the desktop's plain text: written from the ANSI block up to its first zero byte,
// with CR LF as LF (the desktop's line end), and converted to Unicode; read back
// as ANSI bytes followed by one zero byte, as the old text block ended.

#pragma once
#include <QString>

#include "platform/services.h"

class QClipboard;

namespace platform::qt {

// The MIME type of a private format; empty for a name that cannot be one.
QString mimeTypeOf(std::string_view format);

class QtClipboard final : public Clipboard {
public:
    explicit QtClipboard(QClipboard& clipboard) : m_clipboard(clipboard) {}

    [[nodiscard]] bool hasFormat(std::string_view format) const override;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> data(
        std::string_view format) const override;
    bool setData(const std::vector<ClipboardBlock>& blocks) override;

private:
    QClipboard& m_clipboard;
};

}  // namespace platform::qt
