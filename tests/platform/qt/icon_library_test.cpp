// The icon files and their drawing through Qt's SVG renderer.

#include <QDirIterator>
#include <QImage>
#include <QStringList>
#include <string>

#include "platform/qt/icon_library.h"
#include "platform/qt/qt_test.h"

namespace {

using platform::qt::helpCursor;
using platform::qt::icon;
using platform::qt::iconPixmap;

// Checks the compiled-in icons as rendered pixels: the tests ask iconPixmap, icon and helpCursor
// for pictures and look at size, transparency and colour of the result. One test walks the
// resource directory, so an added icon file is covered without a change here, while another asks
// by name in differing letter case. The walk relies on an earlier icon request to register the
// resources, and on a message handler that gathers renderer warnings in a global list.
class IconLibraryTest : public fixture::QtTest {};

int opaquePixels(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
    }
    return opaque;
}

// The renderer reports what it cannot draw (an unknown element or attribute value)
// as a warning and draws the rest; an icon that loses a part must fail here.
QStringList g_rendererWarnings;
// qInstallMessageHandler takes a plain function pointer without a context argument, so the
// messages go to a global. While this handler is installed, debug and info messages are dropped.
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        g_rendererWarnings.append(message);
    }
}

TEST_F(IconLibraryTest, EveryIconFileIsDrawnWholeWithoutARendererComplaint) {
    ASSERT_FALSE(iconPixmap("KALICON", 16).isNull());  // registers the compiled-in files
    g_rendererWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    QStringList names;
    for (QDirIterator files(QStringLiteral(":/icons")); files.hasNext();) {
        const QString name = files.nextFileInfo().completeBaseName();
        names.append(name);
        for (const int size : {16, 32, 64}) {
            const QImage image = iconPixmap(name.toStdString(), size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size)) << name.toStdString();
            // More than a tenth of the area must be drawn: over 25 pixels at size 16, 102 at 32
            // and 409 at 64.
            EXPECT_GT(opaquePixels(image), size * size / 10)
                << name.toStdString() << " at " << size;
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_rendererWarnings.join(u'\n').toStdString(), "");
    // An empty directory would skip the loop and raise no warning; two names that must be present
    // rule that out.
    EXPECT_TRUE(names.contains(QStringLiteral("HELPCURSOR")) &&
                names.contains(QStringLiteral("0UEBERICO")))
        << names.join(u' ').toStdString();
}

TEST_F(IconLibraryTest, HelpCursorIsTheDrawnArrowWithItsTipAsHotSpot) {
    const QCursor cursor = helpCursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << "fell back to the desktop's own cursor";
    EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_GT(image.pixelColor(1, 1).alpha(), 0) << "the arrow's tip";
    // QColor::rgb() carries an opaque alpha in its top byte, so the mask is needed before
    // comparing with a 24-bit colour.
    EXPECT_EQ(image.pixelColor(4, 10).rgb() & 0xffffff, 0xffffffu) << "the arrow is white inside";
    EXPECT_EQ(image.pixelColor(30, 30).alpha(), 0) << "outside the drawing stays transparent";
    // The question mark is black beside the arrow.
    EXPECT_EQ(image.pixelColor(22, 17).rgb() & 0xffffff, 0u);
}

TEST_F(IconLibraryTest, EveryIconOfTheProgramIsThereInAnyLetterCase) {
    for (const char* name : {"0UEBERICO", "0Ueberico", "KALICON", "KalInfoIcon", "KALCALCICON",
                             "HEFT", "APPICON", "HELPCURSOR", "EXCLAMATION", "QUESTION"}) {
        SCOPED_TRACE(name);
        const QImage image = iconPixmap(name, 32).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(opaquePixels(image), 100) << "the drawing is more than a few dots";
        const QList<QSize> sizes = icon(name).availableSizes();
        EXPECT_EQ(sizes.size(), 5);
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(64, 64)));
    }
    // An unknown name, a size of zero and an empty name give a null result, not a substitute
    // picture.
    EXPECT_TRUE(iconPixmap("KEINICON", 32).isNull());
    EXPECT_TRUE(iconPixmap("KALICON", 0).isNull());
    EXPECT_TRUE(icon("").isNull());
}

}  // namespace
