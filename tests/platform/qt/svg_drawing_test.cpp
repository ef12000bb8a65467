// The icon files and the small SVG reader that draws them.

#include <QImage>

#include "platform/qt/icon_library.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/svg_drawing.h"

namespace {

using platform::qt::drawSvg;

class SvgDrawingTest : public qttest::QtTest {};

TEST_F(SvgDrawingTest, ShapesLandWhereTheViewBoxPutsThem) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
        "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/>"
        "<g fill='#0000ff'><path d='M5 0 h5 v5 h-5 z'/></g>"
        "<line x1='5' y1='7.5' x2='10' y2='7.5' stroke='#00ff00' stroke-width='1'/>"
        "</svg>";
    // Ten view box units on 20 pixels make 2 pixels per unit. The path covers x 10 to 19 and y 0
    // to 9, and the line, one unit thick around 7.5, covers rows 14 and 15. Row 11 lies between
    // them and must stay empty.
    const QImage image = drawSvg(svg, QSize(20, 20));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0)) << "left half red";
    EXPECT_EQ(image.pixelColor(15, 3), QColor(0, 0, 255)) << "relative path, fill from g";
    EXPECT_EQ(image.pixelColor(15, 15).green(), 255) << "the stroked line";
    EXPECT_EQ(image.pixelColor(15, 11).alpha(), 0) << "nothing drawn stays transparent";
}

TEST_F(SvgDrawingTest, BrokenFilesGiveNoImage) {
    // Besides input that is no SVG, this covers a view box of zero width, which allows no scale,
    // and elements left open.
    const char* broken[] = {
        "", "<html/>", "<svg viewBox='0 0 0 10'/>",
        "<svg viewBox='0 0 10 10'><rect x='1' y='1' width='2' height='2'>",  // never closed
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(drawSvg(QByteArray(text), QSize(16, 16)).isNull());
    }
    // A path that breaks off draws what it had and stops.
    const QImage partial =
        drawSvg("<svg viewBox='0 0 10 10'><path d='M0 0 L10 0 L10 10 Z M 3' fill='#000'/></svg>",
                QSize(10, 10));
    // The last M has one coordinate instead of two. Unlike broken markup, that must not discard
    // the triangle before it.
    EXPECT_FALSE(partial.isNull());
}

TEST_F(SvgDrawingTest, EveryIconOfTheProgramIsThereInAnyLetterCase) {
    // The first two names differ in letter case alone, so both must lead to a drawing.
    for (const char* name : {"0UEBERICO", "0Ueberico", "KALICON", "KalInfoIcon", "KALCALCICON",
                             "HEFT", "APPICON", "HELPCURSOR"}) {
        SCOPED_TRACE(name);
        const QImage image = platform::qt::iconPixmap(name, 32).toImage();
        ASSERT_FALSE(image.isNull());
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any pixel that is not fully transparent counts, soft edges included.
                opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 100) << "the drawing is more than a few dots";
    }
    // An unknown name gives a null pixmap; the check of the registered forms' icons relies on this
    // to notice a missing drawing.
    EXPECT_TRUE(platform::qt::iconPixmap("KEINICON", 32).isNull());
    EXPECT_TRUE(platform::qt::icon("").isNull());
}

}  // namespace
