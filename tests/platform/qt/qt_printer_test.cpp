/*
 * Writes real PDF files into a temporary directory and reads them back, and drives the windows
 * that belong to printing: cancel window, font dialog and preview. A device from openPdfFile()
 * goes through startDocument(), drawing and newPage() to either endDocument() or abortDocument(),
 * and the tests check what each way leaves on disk. The font dialog and the preview block their
 * caller, so the action that answers them is registered with whenModalShown() before the call.
 */
#include "platform/qt/qt_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

#include "platform/charset.h"
#include "qt_test.h"
#include "resources/desktop_texts.h"

namespace fixture {
namespace {

using platform::DeviceResult;

class QtPrinterTest : public QtTest {
protected:
    // Builds a name inside the temporary directory without creating the file.
    [[nodiscard]] std::string path(const char* name) const {
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    }
    static QByteArray content(const std::string& file) {
        QFile f(QString::fromStdString(file));
        // A file that cannot be opened gives an empty array, so the check for "%PDF" fails with a
        // message of its own.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Starts a PDF file at `file`, draws on it and aborts it.
    void abortHalfWay(const std::string& file) {
        // A failed ASSERT leaves only this helper and not the test that called it. The callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        auto device = printers.openPdfFile(file);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->startDocument("T"), DeviceResult::Ok);
        device->drawText(0, 0, "halb");
        device->abortDocument();
    }

    QTemporaryDir dir;
    platform::qt::QtPrinterSystem printers{resources::desktopTexts().printer};
};

TEST_F(QtPrinterTest, APdfFileGetsEveryPageAtThreeHundredPixelsPerInch) {
    const std::string file = path("liste.pdf");
    auto device = printers.openPdfFile(file);
    ASSERT_NE(device, nullptr);
    // The printable page of A4 or the default printer's paper, at 300 dpi.
    EXPECT_NEAR(device->widthPixels() / device->widthMm(), 300 / 25.4, 0.05);
    // 300 / 25.4 is about 11.81 pixels per millimetre. Checking the ratio leaves the paper size
    // open, and the tolerance covers sizes rounded to whole units.
    EXPECT_NEAR(device->heightPixels() / device->heightMm(), 300 / 25.4, 0.05);

    platform::LogicalFont font = printers.defaultFont();
    // 10 points are 10 * 300 / 72 = 41.7 pixels, rounded to 42. The minus sign marks a character
    // height, as in the logical fonts of Windows.
    EXPECT_EQ(font.height, -42);  // 10 points
    EXPECT_FALSE(font.faceName.empty());
    device->selectFont(font);
    const platform::TextMetrics m = device->metrics();
    EXPECT_GT(m.height, 30);
    EXPECT_LT(m.height, 80);
    EXPECT_GT(m.averageCharWidth, 5);
    // In a proportional font four wide letters need more room than four narrow ones, which shows
    // that real font metrics are used.
    EXPECT_GT(device->textWidth("WWWW"), device->textWidth("iiii"));

    ASSERT_EQ(device->startDocument("Kordavin - Test"), DeviceResult::Ok);
    device->drawText(59, 118, platform::ansi("Größe"));
    ASSERT_EQ(device->newPage(), DeviceResult::Ok);
    // The flag is a byte in which any value but 0 means italic. 255 has to come back as 255 and
    // not reduced to 1.
    font.italic = 255;
    device->selectFont(font);
    EXPECT_EQ(device->currentFont().italic, 255);
    device->drawText(59, 118, "Seite 2");
    ASSERT_EQ(device->endDocument(), DeviceResult::Ok);
    // Releases the device before the file is read, so that nothing it holds is still unwritten.
    device.reset();

    const QByteArray pdf = content(file);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // A PDF also contains "/Type /Pages" for the page tree, which a search for "/Type /Page" alone
    // would count too. The four patterns therefore include the character that may follow a page
    // entry. One newPage() makes two pages.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>") +
                  pdf.count("/Type /Page "),
              2);
}

TEST_F(QtPrinterTest, AnAbortedPdfLeavesNoFileAndAnUnwritablePathOpensNoDevice) {
    const std::string file = path("halb.pdf");
    ASSERT_NO_FATAL_FAILURE(abortHalfWay(file));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    // The directory "fehlt" does not exist, so the failure shows when the file is opened, as a
    // null device, and not later while printing.
    EXPECT_EQ(printers.openPdfFile(path("fehlt/x.pdf")), nullptr);
}

// The path chosen may be a link to the file; the half file behind it goes,
// not the link.
TEST_F(QtPrinterTest, AnAbortedPdfThroughALinkRemovesTheFileBehindIt) {
    const std::string target = path("ziel.pdf");
    const std::string link = path("verweis.pdf");
    // The link is made before its target exists. Opening the PDF through it creates "ziel.pdf",
    // and the abort has to resolve the link to find the file to remove.
    ASSERT_TRUE(QFile::link(QString::fromStdString(target), QString::fromStdString(link)));
    ASSERT_NO_FATAL_FAILURE(abortHalfWay(link));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
}

// A file system that fills up in the middle of the file: Qt's PDF writer drops
// the failed writes, so only the missing end tells a cut file from a whole one.
TEST_F(QtPrinterTest, APdfFileCutShortByAFullDiskIsAFailureAndIsRemoved) {
    const std::string file = path("voll.pdf");
    auto device = printers.openPdfFile(file);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->startDocument("Kordavin - Voll"), DeviceResult::Ok);
    // Twenty pages of 60 lines give far more data than the limit of 4096 bytes set below, so the
    // file is certain to be cut.
    for (int page = 0; page < 20; ++page) {
        for (int line = 0; line < 60; ++line) {
            device->drawText(59, 118 + 50 * line, platform::ansi("Größenänderung im Büro"));
        }
        ASSERT_EQ(device->newPage(), DeviceResult::Ok);
    }
    // Writes past 4 KB fail as on a full disk (EFBIG instead of ENOSPC).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write beyond
    // the limit fails with an error code instead, just as a write to a full disk does.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, as a process without special rights
    // could not raise it again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const DeviceResult result = device->endDocument();
    // The limit holds for the whole process, including a test log written to a file, so it is
    // lifted before the first check that might print something.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, DeviceResult::NoDiskSpace);
    // An abort after a failed end has to be accepted, as a caller may clean up this way. The file
    // must be gone afterwards.
    device->abortDocument();
    device.reset();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(QtPrinterTest, TheCancelWindowShowsItsTitleAndAbbrechenAsksToStop) {
    static constexpr platform::ControlSpec kControls[] = {
        {110, platform::ControlKind::Static, "Cancel Printing", 0, 0},
        {platform::kIdCancel, platform::ControlKind::DefaultButton, "&Abbrechen", 1, 0}};
    static const platform::FormTemplate form{"PrintDlgBox", "Drucke . . .", 0, kControls};
    struct Procedure final : platform::DialogProcedure {
        // Replaces the template's "Cancel Printing" in control 110, so finding the new text in a
        // label proves that init() was run on the window.
        void init(platform::Controls& c) override { c.setText(110, "Kordavin - Liste"); }
    } procedure;
    auto window = printers.showCancelWindow(form, procedure);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->cancelRequested());
    QDialog* shown = nullptr;
    // showCancelWindow() returns an interface without access to the widget, so the dialog is found
    // among the top-level windows by its object name, which is the name of the template.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QStringLiteral("PrintDlgBox")) {
            shown = qobject_cast<QDialog*>(w);
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Drucke . . ."));
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    bool titled = false;
    for (auto* label : shown->findChildren<QLabel*>()) {
        titled = titled || label->text() == QStringLiteral("Kordavin - Liste");
    }
    EXPECT_TRUE(titled);
    QAbstractButton* button = nullptr;
    for (auto* b : shown->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("&Abbrechen")) {
            button = b;
        }
    }
    ASSERT_NE(button, nullptr);
    button->click();
    // The click only sets a request that the printing code can query. The window was shown without
    // blocking, so the test goes on while it is open.
    EXPECT_TRUE(window->cancelRequested());
    window.reset();
    processEvents();
}

TEST_F(QtPrinterTest, TheFontDialogHandsBackTheUprightFontItWasPresetTo) {
    // A family whose upright style is not called "Normal": the dialog used to
    // preset its first style ("Condensed Italic") and hand that back at OK.
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::families().contains(family) ||
        QFontDatabase::styles(family).contains(QStringLiteral("Normal"))) {
        GTEST_SKIP() << "DejaVu Serif is not installed";
    }
    platform::LogicalFont font;
    font.height = -50;
    font.weight = 400;
    font.faceName = "DejaVu Serif";
    // The dialog is accepted without touching anything, so the font that comes back is the one it
    // was preset to. Any difference below comes from the preset or from the conversion back.
    whenModalShown([](QWidget& dialog) {
        ASSERT_NE(qobject_cast<QFontDialog*>(&dialog), nullptr);
        static_cast<QFontDialog&>(dialog).accept();
    });
    ASSERT_TRUE(printers.chooseFont(font));
    EXPECT_EQ(font.italic, 0);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.height, -50);  // 12 points at 300 dpi
    EXPECT_EQ(font.faceName, "DejaVu Serif");
}

TEST_F(QtPrinterTest, TheFontDialogAndThePreviewHaveTheirGermanCaptions) {
    QString title;
    const auto closeWithTitle = [&](QWidget& dialog) {
        title = dialog.windowTitle();
        ASSERT_NE(qobject_cast<QDialog*>(&dialog), nullptr);
        static_cast<QDialog&>(dialog).reject();
    };
    // The action is registered again for each of the two dialogs. It rejects them, which makes
    // chooseFont() return false, while preview() only has to close.
    whenModalShown(closeWithTitle);
    platform::LogicalFont font;
    EXPECT_FALSE(printers.chooseFont(font));
    EXPECT_EQ(title, QStringLiteral("Schrift"));

    whenModalShown(closeWithTitle);
    printers.preview("Terminliste", [](platform::PrintDevice&) {});
    EXPECT_EQ(title, QStringLiteral("Vorschau - Terminliste"));
}

}  // namespace
}  // namespace fixture
