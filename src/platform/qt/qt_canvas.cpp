/*
 * Carries out the Canvas drawing calls on a QPainter that the caller owns, and measures text with
 * that painter's font. Named colours go through colour(), which looks them up in the palette and
 * adjusts two of them for contrast against the background. A text's y is its top edge, so the
 * font's ascent is added to reach Qt's baseline. Drawing calls set the pen they need and leave it
 * set; only the composition mode is put back.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// Goes by width and height because the right and bottom of a Rect are exclusive, while QRect
// counts its own as the last pixel inside.
QRect toQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// Relative luminance from 0 for black to 1 for white: each channel is made linear first, then
// weighted, and the weights add up to 1.
double luminance(const QColor& colour) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Readable text on a background; enough for the small digits of the grid.
constexpr double kReadableContrast = 4.5;

// The wanted hue, made darker on a light background and lighter on a dark one
// until it reads well; a palette whose colour already reads keeps it.
QColor readableOn(const QColor& wanted, const QColor& background) {
    // In HSL the lightness can change alone, leaving hue and saturation as they were.
    QColor colour = wanted.toHsl();
    // At 0.18 both ways out are about equal: black reaches 0.23 / 0.05 = 4.6 and white 1.05 / 0.23
    // = 4.57. So the side chosen here can always get to 4.5.
    const bool darken = luminance(background) > 0.18;
    // Forty steps of 8 cover more than the whole range of 0 to 255, so the loop can reach pure
    // black or white before it gives up.
    for (int step = 0; step < 40 && contrastRatio(colour, background) < kReadableContrast; ++step) {
        const int lightness = std::clamp(colour.lightness() + (darken ? -8 : 8), 0, 255);
        colour.setHsl(colour.hslHue(), colour.hslSaturation(), lightness);
    }
    return colour.toRgb();
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The brighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int QtTextMeasure::textWidth(std::string_view text) const {
    return QFontMetrics(m_font).horizontalAdvance(toQString(text));
}

int QtTextMeasure::textHeight() const {
    return QFontMetrics(m_font).height();
}

QtCanvas::QtCanvas(QPainter& painter, const QRect& bounds, const QPalette& palette)
    : m_painter(painter), m_bounds(bounds), m_palette(palette) {}

int QtCanvas::textWidth(std::string_view text) const {
    return QFontMetrics(m_painter.font()).horizontalAdvance(toQString(text));
}

int QtCanvas::textHeight() const {
    return QFontMetrics(m_painter.font()).height();
}

Rect QtCanvas::bounds() const {
    // QRect::right() would be one short of the exclusive edge: left 0 and width 100 must give 100,
    // not 99.
    return {m_bounds.left(), m_bounds.top(), m_bounds.left() + m_bounds.width(),
            m_bounds.top() + m_bounds.height()};
}

void QtCanvas::drawText(int x, int y, std::string_view text) {
    m_painter.setPen(colour(Colour::WindowText));
    m_painter.drawText(QPoint(x, y + QFontMetrics(m_painter.font()).ascent()), toQString(text));
}

void QtCanvas::drawColouredText(int x, int y, std::string_view text, Colour c) {
    m_painter.setPen(colour(c));
    m_painter.drawText(QPoint(x, y + QFontMetrics(m_painter.font()).ascent()), toQString(text));
}

void QtCanvas::drawInvertedText(const Rect& box, int x, int y, std::string_view text) {
    // The box must be filled before the text, or it would cover it.
    m_painter.fillRect(toQRect(box), colour(Colour::Highlight));
    m_painter.setPen(colour(Colour::HighlightText));
    m_painter.drawText(QPoint(x, y + QFontMetrics(m_painter.font()).ascent()), toQString(text));
}

void QtCanvas::setPen(LineStyle style) {
    QPen pen(colour(Colour::WindowText));
    pen.setWidth(0);  // cosmetic: one pixel whatever the scale
    switch (style) {
        case LineStyle::Solid:
            pen.setStyle(Qt::SolidLine);
            break;
        case LineStyle::Dashed:
            pen.setStyle(Qt::DashLine);
            break;
        case LineStyle::Dotted:
            pen.setStyle(Qt::DotLine);
            break;
    }
    m_painter.setPen(pen);
    // Without this, a brush left on the painter would fill the rectangles that are meant as
    // outlines.
    m_painter.setBrush(Qt::NoBrush);
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2, LineStyle style) {
    setPen(style);
    m_painter.drawLine(x1, y1, x2, y2);
}

void QtCanvas::drawRect(const Rect& rect, LineStyle style) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    setPen(style);
    // QPainter's outline covers width + 1 pixels; the rectangle's right and bottom
    // are exclusive.
    m_painter.drawRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1);
}

void QtCanvas::fillRect(const Rect& rect, Colour c) {
    m_painter.fillRect(toQRect(rect), colour(c));
}

void QtCanvas::frameRect(const Rect& rect, Colour c) {
    // An empty rectangle would hand the painter a width or height of -1.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    QPen pen(colour(c));
    pen.setWidth(0);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1);
}

void QtCanvas::invertRect(const Rect& rect) {
    // The painter is shared, so later drawing depends on getting its mode back.
    const auto mode = m_painter.compositionMode();
    // White minus what is there: every pixel inverted, twice gives the original.
    m_painter.setCompositionMode(QPainter::CompositionMode_Difference);
    m_painter.fillRect(toQRect(rect), Qt::white);
    m_painter.setCompositionMode(mode);
}

QColor QtCanvas::colour(Colour c) const {
    switch (c) {
        case Colour::Window:
            return m_palette.color(QPalette::Base);
        case Colour::WindowText:
            return m_palette.color(QPalette::Text);
        case Colour::Highlight:
            return m_palette.color(QPalette::Highlight);
        case Colour::HighlightText:
            return m_palette.color(QPalette::HighlightedText);
        case Colour::Grey:
            return m_palette.color(QPalette::Disabled, QPalette::Text);
        case Colour::FreeDay:
            // On white this red has a contrast of about 6 and stays as it is; on black it has
            // about 3.5 and is made lighter.
            return readableOn(QColor(200, 0, 0), m_palette.color(QPalette::Base));
        case Colour::Today:
            return readableOn(m_palette.color(QPalette::Link), m_palette.color(QPalette::Base));
    }
    // Reached only by a value outside the enumerators above, which then draws as ordinary text.
    return m_palette.color(QPalette::Text);
}

}  // namespace platform::qt
