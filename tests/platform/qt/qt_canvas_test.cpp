// The QPainter canvas and the painted-control widget: pixels, keys and clicks.

#include <QImage>
#include <QPainter>
#include <QTest>
#include <vector>

#include "platform/qt/painted_widget.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_test.h"

namespace {

using platform::Colour;
using platform::LineStyle;
using platform::Rect;
using platform::qt::QtCanvas;

// Checks how QtCanvas turns drawing calls into pixels and how PaintedWidget links a
// platform::PaintedControl to Qt. Most canvas tests draw on a small white image, end the painter,
// and then read single pixels or count a colour along a row. The fixed palette gives the colour
// roles known values, so that the expectations do not hang on the desktop theme. Rectangles are
// written left, top, right, bottom, with the last two exclusive. The widget tests send simulated
// keys and clicks to a control that records them, then compare the record and the grabbed picture.
QPalette fixedPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    return palette;
}

QImage blank(int width, int height) {
    // A new QImage holds undefined pixels, so the fill is required. The format has no alpha
    // channel, which lets pixelColor results compare equal to opaque colours such as Qt::white.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// How many pixels of the row from x0 to x1 (exclusive) have this colour.
int countInRow(const QImage& image, int y, int x0, int x1, QColor colour) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        n += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

class CanvasTest : public fixture::QtTest {};

TEST_F(CanvasTest, InvertedTextFillsItsBoxWithTheHighlightColours) {
    QImage image = blank(60, 30);
    {
        // The painter lives in a block of its own: its destructor ends the painting before the
        // image is read below.
        QPainter painter(&image);
        QtCanvas canvas(painter, image.rect(), fixedPalette());
        // The box covers x 10 to 39 and y 5 to 24; the text starts at its own point, 12, 6, inside
        // the box.
        canvas.drawInvertedText({10, 5, 40, 25}, 12, 6, "31");
    }
    const QColor highlight(0, 0, 128);
    EXPECT_EQ(image.pixelColor(10, 5), highlight) << "top-left corner of the box";
    EXPECT_EQ(image.pixelColor(39, 24), highlight) << "bottom-right corner (exclusive edges)";
    EXPECT_EQ(image.pixelColor(40, 24), QColor(Qt::white)) << "right edge is exclusive";
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::white));
    // The digits are drawn in the highlight text colour somewhere inside the box.
    int yellowish = 0;
    for (int y = 5; y < 25; ++y) {
        for (int x = 10; x < 40; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed glyph edges mix the yellow text with the navy ground, so an exact match
            // could miss thin digits. An even mix is about 127, 127, 64, so a pixel counts when it
            // is nearer to the text colour than to the ground.
            yellowish += (c.red() > 128 && c.green() > 128 && c.blue() < 128) ? 1 : 0;
        }
    }
    EXPECT_GT(yellowish, 0);
}

TEST_F(CanvasTest, InvertRectInvertsAndTwiceRestores) {
    QImage image = blank(20, 20);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, image.rect(), fixedPalette());
        // Blackens x 0 to 9, so that the inverted square, x and y 5 to 14, straddles black and
        // white and shows both directions at once.
        canvas.fillRect({0, 0, 10, 20}, Colour::WindowText);
        canvas.invertRect({5, 5, 15, 15});
    }
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white)) << "black became white";
    EXPECT_EQ(image.pixelColor(12, 6), QColor(Qt::black)) << "white became black";
    EXPECT_EQ(image.pixelColor(16, 6), QColor(Qt::white)) << "outside is untouched";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black)) << "outside is untouched";
    {
        // A fresh painter and canvas work on the same image: the second inversion has to start
        // from the pixels already there, not from anything the first canvas remembered.
        QPainter painter(&image);
        QtCanvas canvas(painter, image.rect(), fixedPalette());
        canvas.invertRect({5, 5, 15, 15});
    }
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 6), QColor(Qt::white));
}

TEST_F(CanvasTest, FreeDayAndTodayReadWellOnLightAndDarkPalettes) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(0, 0, 255));  // unreadable on the dark base
    QPalette light = fixedPalette();
    light.setColor(QPalette::Link, QColor(140, 170, 255));  // too pale on white
    const QPalette fusionDark = [] {
        QPalette p;  // the usual dark setting: the link colour already light
        p.setColor(QPalette::Base, QColor(42, 42, 42));
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(QPalette::Link, QColor(42, 130, 218));
        return p;
    }();
    // Pairs a palette with the name that SCOPED_TRACE prints when a check in the loop fails.
    struct Case {
        const char* name;
        QPalette palette;
    };
    for (const Case& c :
         std::vector<Case>{{"light", light}, {"dark", dark}, {"dark 2", fusionDark}}) {
        SCOPED_TRACE(c.name);
        QImage image = blank(4, 4);
        QPainter painter(&image);
        // Nothing is drawn here; the canvas is built to ask which colour it chooses for a role
        // under this palette.
        const QtCanvas canvas(painter, QRect(0, 0, 4, 4), c.palette);
        const QColor base = c.palette.color(QPalette::Base);
        const QColor text = c.palette.color(QPalette::Text);
        // Each role must stand out from the background and also from ordinary text. Qt reports hue
        // -1 and saturation 0 for black, white and grey, so a blue of 0, 0, 200 beside black text
        // scores 241 + 255 = 496, far above the 60 required below.
        for (const Colour role : {Colour::FreeDay, Colour::Today}) {
            const QColor colour = canvas.colour(role);
            // 4.5 to 1 is the WCAG AA minimum for text of normal size. The two Link colours marked
            // above as hard to read show that the canvas must adjust a palette colour when needed.
            EXPECT_GE(platform::qt::contrastRatio(colour, base), 4.5)
                << colour.name().toStdString();
            // A second colour: told apart from the ordinary text at a glance.
            EXPECT_GT(std::abs(colour.hslHue() - text.hslHue()) +
                          std::abs(colour.hslSaturation() - text.hslSaturation()),
                      60)
                << colour.name().toStdString();
        }
        EXPECT_NE(canvas.colour(Colour::FreeDay), canvas.colour(Colour::Today));
        // Adjusting the shade for contrast must not wash the hue out, so red has to stay ahead of
        // blue.
        EXPECT_GT(canvas.colour(Colour::FreeDay).red(), canvas.colour(Colour::FreeDay).blue())
            << "free days keep their red";
    }
    // A palette colour that reads already is used as it is.
    QPalette readable = fixedPalette();
    // This blue has a contrast of about 11 to 1 against white, well over the limit, so it must
    // come back unchanged.
    readable.setColor(QPalette::Link, QColor(0, 0, 200));
    QImage image = blank(4, 4);
    QPainter painter(&image);
    EXPECT_EQ(QtCanvas(painter, QRect(0, 0, 4, 4), readable).colour(Colour::Today),
              QColor(0, 0, 200));
}

TEST_F(CanvasTest, FrameRectOutlinesInsideTheExclusiveEdges) {
    QPalette palette = fixedPalette();
    // The frame is counted by exact colour, so Link gets a blue that already reads on white and is
    // therefore passed through unaltered.
    palette.setColor(QPalette::Link, QColor(0, 0, 200));
    QImage image = blank(12, 12);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, QRect(0, 0, 12, 12), palette);
        canvas.frameRect({2, 2, 10, 10}, Colour::Today);
    }
    const QColor blue(0, 0, 200);
    EXPECT_EQ(countInRow(image, 2, 0, 12, blue), 8);  // the top edge: x 2..9
    EXPECT_EQ(countInRow(image, 9, 0, 12, blue), 8);  // the bottom edge, inside 10
    // Two pixels in a middle row, x 2 and x 9, show that the sides are one pixel thick and the
    // inside stays empty.
    EXPECT_EQ(countInRow(image, 5, 0, 12, blue), 2);  // the sides only
    EXPECT_EQ(countInRow(image, 10, 0, 12, blue), 0);
}

TEST_F(CanvasTest, LineStylesDifferInTheirGaps) {
    QImage image = blank(100, 10);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, image.rect(), fixedPalette());
        // Both end points belong to the line, so x 0 to 99 gives 100 pixels. The three lines lie
        // three rows apart, which leaves row 2 free for the check of the thickness.
        canvas.drawLine(0, 1, 99, 1, LineStyle::Solid);
        canvas.drawLine(0, 4, 99, 4, LineStyle::Dashed);
        canvas.drawLine(0, 7, 99, 7, LineStyle::Dotted);
    }
    const QColor black(Qt::black);
    const int solid = countInRow(image, 1, 0, 100, black);
    const int dashed = countInRow(image, 4, 0, 100, black);
    const int dotted = countInRow(image, 7, 0, 100, black);
    EXPECT_EQ(solid, 100);
    EXPECT_GT(dashed, 0);
    EXPECT_LT(dashed, solid);
    EXPECT_GT(dotted, 0);
    // The styles are compared by their ink alone: dots must cover less than dashes, whatever the
    // exact pattern.
    EXPECT_LT(dotted, dashed);
    EXPECT_EQ(countInRow(image, 2, 0, 100, black), 0) << "one pixel wide";
}

TEST_F(CanvasTest, RectanglesKeepTheirExclusiveEdges) {
    QImage image = blank(20, 20);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, image.rect(), fixedPalette());
        canvas.drawRect({2, 2, 12, 12}, LineStyle::Solid);
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    // The right and bottom edges at 12 are exclusive, so the outline's last corner is 11, 11 and
    // the pixel beside it stays white.
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 11), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white)) << "not filled";
}

TEST_F(CanvasTest, TextMetricsFollowTheFont) {
    QImage image = blank(10, 10);
    // This painter may stay active to the end, because the test reads measurements and no pixels.
    // Its font is also the reference for the umlaut's width.
    QPainter painter(&image);
    QtCanvas canvas(painter, image.rect(), fixedPalette());
    EXPECT_GT(canvas.textHeight(), 0);
    EXPECT_GT(canvas.textWidth("MM"), canvas.textWidth("M"));
    EXPECT_EQ(canvas.textWidth(""), 0);
    // An ANSI umlaut is one character, measured as such and not as two bytes.
    EXPECT_EQ(canvas.textWidth("\xFC"),
              QFontMetrics(painter.font()).horizontalAdvance(QChar(0xFC)));
    EXPECT_EQ(canvas.bounds(), (Rect{0, 0, 10, 10}));
}

// A two-cell grid: the current cell is drawn inverted; Left and Right move it.
class TwoCells final : public platform::PaintedControl {
public:
    // Cells are 20 pixels wide, so cell 1 covers x 20 to 39. The other cell is left unpainted,
    // which lets a test see the background there.
    void paint(platform::Canvas& canvas) override {
        const Rect cell{current * 20, 0, current * 20 + 20, 20};
        canvas.drawInvertedText(cell, cell.left + 2, 2, current == 0 ? "1" : "2");
    }
    // The key is recorded before it is judged, so refused keys appear in the record too. The
    // result tells the caller whether the control used the key; Tab counts as used and goes back
    // to the first cell.
    bool key(platform::Key key, platform::Modifiers modifiers) override {
        keys.push_back(key);
        shifts.push_back(modifiers.shift);
        if (key == platform::Key::Right) {
            current = 1;
            return true;
        }
        if (key == platform::Key::Left || key == platform::Key::Tab) {
            current = 0;
            return true;
        }
        return false;
    }
    void mouse(const platform::MouseEvent& event) override { clicks.push_back(event); }
    void focusChanged(bool focused) override { focus.push_back(focused); }
    // Room for the two cells side by side; the text height is ignored so that the size is the same
    // with any font.
    [[nodiscard]] Rect preferredSize(int) const override { return {0, 0, 40, 20}; }

    int current = 0;
    std::vector<platform::Key> keys;
    std::vector<bool> shifts;
    std::vector<platform::MouseEvent> clicks;
    std::vector<bool> focus;
};

TEST_F(CanvasTest, PaintedWidgetPaintsThroughTheControlAndTakesItsKeys) {
    TwoCells cells;
    platform::qt::PaintedWidget widget(cells, nullptr);
    widget.setPalette(fixedPalette());
    widget.resize(widget.sizeHint());
    EXPECT_EQ(widget.sizeHint(), QSize(40, 20));

    const QColor highlight(0, 0, 128);
    // grab() renders the widget without its being shown. The sample points 1, 1 and 21, 1 lie just
    // inside each cell, above and to the left of where the digit starts.
    QImage before = widget.grab().toImage();
    EXPECT_EQ(before.pixelColor(1, 1), highlight);
    EXPECT_EQ(before.pixelColor(21, 1), QColor(Qt::white)) << "the background is the window colour";

    QTest::keyClick(&widget, Qt::Key_Right);
    QImage after = widget.grab().toImage();
    EXPECT_EQ(after.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(21, 1), highlight);

    // Tab and Shift+Tab reach the control before the focus chain takes them.
    QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
    // Exactly two keys have arrived, Right and then the Backtab, which Qt uses for Shift+Tab. The
    // control receives it as Tab with the shift flag set, and the return to cell 0 shows that it
    // acted on it.
    ASSERT_EQ(cells.keys.size(), 2u);
    EXPECT_EQ(cells.keys[1], platform::Key::Tab);
    EXPECT_TRUE(cells.shifts[1]);
    EXPECT_EQ(cells.current, 0);
}

TEST_F(CanvasTest, PaintedWidgetForwardsClicksAndDoubleClicks) {
    TwoCells cells;
    platform::qt::PaintedWidget widget(cells, nullptr);
    widget.resize(40, 20);
    int doubleClicks = 0;
    // The callback comes in addition to the control's own mouse events: the double click below has
    // to reach both.
    widget.setOnDoubleClick([&] { ++doubleClicks; });
    // The point is in widget coordinates and must arrive unchanged; x 25 lies in the second cell,
    // so a position counted from the cell's edge would show up as 5.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::ControlModifier, QPoint(25, 7));
    ASSERT_EQ(cells.clicks.size(), 1u);
    EXPECT_EQ(cells.clicks[0].x, 25);
    EXPECT_EQ(cells.clicks[0].y, 7);
    EXPECT_TRUE(cells.clicks[0].modifiers.control);
    EXPECT_FALSE(cells.clicks[0].doubleClick);

    QTest::mouseDClick(&widget, Qt::LeftButton, {}, QPoint(3, 3));
    // A simulated double click also contains ordinary presses, so the number of records is left
    // open and the last one is examined. The callback, in contrast, must have run exactly once.
    ASSERT_FALSE(cells.clicks.empty());
    EXPECT_TRUE(cells.clicks.back().doubleClick);
    EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
