// platform/qt/qt_canvas.h
//
// The painted controls' Canvas on a QPainter. The painter's font gives the text
// metrics; the palette gives the colours, with the highlight pair for inverted text.
// contrastRatio() is the usual relative-luminance ratio of two colours (1 to 21).

#pragma once
#include <QFont>
#include <QPalette>
#include <QRect>

#include "platform/canvas.h"

class QPainter;

namespace platform::qt {

// Text measured in a widget's font, for sizing before any painter exists.
class QtTextMeasure final : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font) : m_font(font) {}
    [[nodiscard]] int textWidth(std::string_view text) const override;
    [[nodiscard]] int textHeight() const override;

private:
    QFont m_font;
};

[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

class QtCanvas final : public Canvas {
public:
    QtCanvas(QPainter& painter, const QRect& bounds, const QPalette& palette);

    [[nodiscard]] int textWidth(std::string_view text) const override;
    [[nodiscard]] int textHeight() const override;
    [[nodiscard]] Rect bounds() const override;

    void drawText(int x, int y, std::string_view text) override;
    void drawColouredText(int x, int y, std::string_view text, Colour colour) override;
    void drawInvertedText(const Rect& box, int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, LineStyle style) override;
    void drawRect(const Rect& rect, LineStyle style) override;
    void fillRect(const Rect& rect, Colour colour) override;
    void frameRect(const Rect& rect, Colour colour) override;
    void invertRect(const Rect& rect) override;

    // FreeDay and Today are derived from the palette (its link colour for
    // today, a red for free days) and made lighter or darker until they stand
    // out from the window's background, so that a light and a dark desktop
    // both read them.
    [[nodiscard]] QColor colour(Colour colour) const;

private:
    void setPen(LineStyle style);

    QPainter& m_painter;
    QRect m_bounds;
    QPalette m_palette;
};

}  // namespace platform::qt
