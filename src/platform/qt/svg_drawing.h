// platform/qt/svg_drawing.h
//
// Draws the program's own icon files. The icons use a small part of SVG only, and
// this reader knows exactly that part, so the program needs no SVG library:
// the root's viewBox; g, rect (rx), circle, ellipse, line, polyline, polygon and
// path (M L H V C Q Z, absolute and relative); the attributes fill, stroke,
// stroke-width, stroke-linecap, stroke-linejoin, inherited from g. Anything else
// is skipped. A file that cannot be read gives a null image.

#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform::qt {

QImage drawSvg(const QByteArray& svg, QSize size);

}  // namespace platform::qt
