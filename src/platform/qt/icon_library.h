// platform/qt/icon_library.h
//
// The program's icons and the help cursor, drawn as SVG files in resources/icons
// and compiled into the program (kordavin_icons.qrc), drawn by Qt's SVG renderer.
// Names are the resource names ("KALICON", "0Ueberico"), looked up without regard
// to letter case.

#pragma once
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace platform::qt {

// A null pixmap for a name without an icon or a file the renderer cannot read.
QPixmap iconPixmap(std::string_view name, int size);
QIcon icon(std::string_view name);
// HELPCURSOR: an arrow with a question mark, its hot spot at the arrow's tip.
QCursor helpCursor();

}  // namespace platform::qt
