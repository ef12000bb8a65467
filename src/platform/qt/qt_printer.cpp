#include "platform/qt/qt_printer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/form_dialog.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

constexpr double kDefaultPointSize = 10.0;

std::int16_t heightOfPoints(double points) {
    return static_cast<std::int16_t>(-std::lround(points * kPrintResolution / 72.0));
}

double pointsOfHeight(std::int16_t height) {
    return std::abs(height) * 72.0 / kPrintResolution;
}

// The font as the description says, sized in device pixels (a cell height is
// taken as the character height, which is close enough for a choice of size).
QFont qtFont(const LogicalFont& f) {
    QFont font(toQString(f.faceName));
    font.setPixelSize(std::max(1, static_cast<int>(std::abs(f.height))));
    if (f.weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(f.weight, 100, 900)));
    }
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    return font;
}

LogicalFont describe(const QFont& font, std::int16_t height) {
    LogicalFont f;
    f.height = height;
    f.weight = static_cast<std::int16_t>(font.weight());
    f.italic = font.italic() ? 255 : 0;
    f.underline = font.underline() ? 1 : 0;
    f.strikeOut = font.strikeOut() ? 1 : 0;
    f.pitchAndFamily = font.fixedPitch() ? 1 : 2;
    f.faceName = fromQString(font.family()).substr(0, 31);
    return f;
}

// The family's own name of the style the font asks for. The font dialog
// presets its style list by that name, and a family without a style called
// "Normal" (DejaVu's is "Book") would otherwise preset its first style, which
// may be "Condensed Italic", and hand that back at OK.
QString styleNameFor(const QFont& font) {
    const QString family = font.family();
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style) != font.italic()) {
            continue;
        }
        const int distance = std::abs(QFontDatabase::weight(family, style) - font.weight()) * 100 +
                             static_cast<int>(style.size());
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

LogicalFont desktopDefaultFont() {
    return describe(QFontDatabase::systemFont(QFontDatabase::GeneralFont),
                    heightOfPoints(kDefaultPointSize));
}

// Qt's PDF writer drops writes that fail (a full disk, a quota), so a file cut
// short is told by its missing end marker. What is no file (a pipe, a device)
// cannot be read back and is taken as written.
bool pdfFileIsWhole(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 kTail = 64;
    file.seek(std::max<qint64>(0, file.size() - kTail));
    return file.read(kTail).contains("%%EOF");
}

// How a device hands its pages over.
enum class Output {
    Direct,    // painted as they come (a PDF file, the preview's pages)
    AtTheEnd,  // kept and painted in one go at the end (a printer queue)
};

class QtPrintDevice final : public PrintDevice {
public:
    // A device on a printer it owns, or on one that someone else owns (the
    // preview's). A printer queue gets its pages only when the document ends:
    // the desktop's queue cannot take back what it was given, so a cancel or a
    // failure before the end must leave nothing in it.
    QtPrintDevice(std::unique_ptr<QPrinter> owned, QPrinter* printer, Output output,
                  QString pdfPath = {})
        : m_owned(std::move(owned)),
          m_printer(printer),
          m_output(output),
          m_pdfPath(std::move(pdfPath)) {
        m_printer->setResolution(kPrintResolution);
        selectFont(desktopDefaultFont());
    }
    ~QtPrintDevice() override {
        if (m_started) {
            abortDocument();
        }
    }

    DeviceResult startDocument(std::string_view title) override {
        m_printer->setDocName(toQString(title));
        if (m_output == Output::Direct) {
            if (!m_painter.begin(m_printer)) {
                return DeviceResult::GeneralError;
            }
            m_painter.setFont(m_font);
        }
        m_started = true;
        return DeviceResult::Ok;
    }
    DeviceResult newPage() override {
        if (m_output == Output::AtTheEnd) {
            m_kept.push_back({true, {}, 0, 0, {}});
            return DeviceResult::Ok;
        }
        if (!m_printer->newPage()) {
            return stateResult();
        }
        return DeviceResult::Ok;
    }
    DeviceResult endDocument() override {
        m_started = false;
        if (m_output == Output::AtTheEnd && !paintKept()) {
            return DeviceResult::GeneralError;
        }
        if (!m_painter.end() || m_printer->printerState() == QPrinter::Error) {
            return DeviceResult::GeneralError;
        }
        return m_pdfPath.isEmpty() || pdfFileIsWhole(m_pdfPath) ? DeviceResult::Ok
                                                                : DeviceResult::NoDiskSpace;
    }
    void abortDocument() override {
        m_started = false;
        m_kept.clear();
        if (m_painter.isActive()) {
            m_printer->abort();
            m_painter.end();
        }
        // A PDF file of half a list would pass for the whole. Only a file is
        // removed: the path may name a device or a pipe (kdwtool --pdf /dev/stdout).
        if (!m_pdfPath.isEmpty() && QFileInfo(m_pdfPath).isFile()) {
            QFile::remove(QFileInfo(m_pdfPath).canonicalFilePath());
        }
    }

    void selectFont(const LogicalFont& font) override {
        m_description = font;
        m_font = QFont(qtFont(font), m_printer);
        if (m_painter.isActive()) {
            m_painter.setFont(m_font);
        }
    }
    [[nodiscard]] LogicalFont currentFont() const override { return m_description; }
    [[nodiscard]] TextMetrics metrics() const override {
        const QFontMetrics fm(m_font, m_printer);
        return {fm.height(), fm.leading(), fm.averageCharWidth()};
    }
    [[nodiscard]] int textWidth(std::string_view text) const override {
        return QFontMetrics(m_font, m_printer).horizontalAdvance(toQString(text));
    }
    void drawText(int x, int y, std::string_view text) override {
        const int baseline = y + QFontMetrics(m_font, m_printer).ascent();
        if (m_output == Output::AtTheEnd) {
            m_kept.push_back({false, m_font, x, baseline, toQString(text)});
            return;
        }
        m_painter.drawText(x, baseline, toQString(text));
    }

    [[nodiscard]] int widthPixels() const override { return m_printer->width(); }
    [[nodiscard]] int heightPixels() const override { return m_printer->height(); }
    [[nodiscard]] double widthMm() const override { return m_printer->widthMM(); }
    [[nodiscard]] double heightMm() const override { return m_printer->heightMM(); }

private:
    struct Kept {
        bool pageBreak = false;
        QFont font;
        int x = 0;
        int baseline = 0;
        QString text;
    };

    [[nodiscard]] DeviceResult stateResult() const {
        return m_printer->printerState() == QPrinter::Aborted ? DeviceResult::CancelledByUser
                                                              : DeviceResult::GeneralError;
    }

    bool paintKept() {
        if (!m_painter.begin(m_printer)) {
            return false;
        }
        for (const Kept& k : m_kept) {
            if (k.pageBreak) {
                if (!m_printer->newPage()) {
                    m_printer->abort();
                    m_painter.end();
                    return false;
                }
                continue;
            }
            m_painter.setFont(k.font);
            m_painter.drawText(k.x, k.baseline, k.text);
        }
        m_kept.clear();
        return true;
    }

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer;
    Output m_output;
    QString m_pdfPath;
    QPainter m_painter;
    QFont m_font;
    LogicalFont m_description;
    std::vector<Kept> m_kept;
    bool m_started = false;
};

class QtCancelWindow final : public CancelWindow {
public:
    QtCancelWindow(const FormTemplate& form, DialogProcedure& procedure, QWidget* owner)
        : m_dialog(form, procedure, owner) {
        procedure.init(m_dialog.controls());
        // Application-modal while it is shown: the other windows take no input.
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.show();
        QCoreApplication::processEvents();
    }
    ~QtCancelWindow() override { m_dialog.hide(); }

    [[nodiscard]] bool cancelRequested() override {
        QCoreApplication::processEvents();
        return m_dialog.controls().hasEnded();
    }

private:
    FormDialog m_dialog;
};

}  // namespace

QtPrinterSystem::QtPrinterSystem(PrinterTexts texts, std::function<QWidget*()> owner)
    : m_texts(std::move(texts)), m_owner(std::move(owner)) {}

QtPrinterSystem::~QtPrinterSystem() = default;

QWidget* QtPrinterSystem::owner() const {
    return m_owner ? m_owner() : nullptr;
}

std::optional<std::string> QtPrinterSystem::defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) {
        return std::nullopt;
    }
    return fromQString(info.printerName());
}

bool QtPrinterSystem::setupDialog() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (m_layout) {
        printer.setPageLayout(*m_layout);
    }
    QPageSetupDialog dialog(&printer, owner());
    dialog.setWindowTitle(toQString(m_texts.setupCaption) + info.printerName());
    if (dialog.exec() == QDialog::Accepted) {
        m_layout = std::make_unique<QPageLayout>(printer.pageLayout());
    }
    return true;
}

LogicalFont QtPrinterSystem::defaultFont() {
    return desktopDefaultFont();
}

bool QtPrinterSystem::chooseFont(LogicalFont& font) {
    QFont preset = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    preset.setPointSizeF(kDefaultPointSize);
    if (font.height != 0) {
        preset = qtFont(font);
        preset.setPointSizeF(pointsOfHeight(font.height));
    }
    preset.setStyleName(styleNameFor(preset));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, owner(), toQString(m_texts.fontCaption),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok) {
        return false;
    }
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : kDefaultPointSize;
    font = describe(chosen, heightOfPoints(points));
    return true;
}

std::unique_ptr<QPrinter> QtPrinterSystem::pagesLikeThePrinter() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (m_layout) {
        printer->setPageLayout(*m_layout);
    } else if (info.isNull()) {
        // Paper has an edge no printer reaches; a file has none, so the
        // margins of DRUCKMEN are the whole margins.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // The preview's print button then asks for a PDF file.
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return printer;
}

std::unique_ptr<PrintDevice> QtPrinterSystem::openPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (m_layout) {
        printer->setPageLayout(*m_layout);
    }
    QPrinter* raw = printer.get();
    return std::make_unique<QtPrintDevice>(std::move(printer), raw, Output::AtTheEnd);
}

std::unique_ptr<PrintDevice> QtPrinterSystem::openPdfFile(const std::string& path) {
    const QString name = toQString(path);
    {
        // Refused here rather than by the painter, so the user hears which
        // file could not be made.
        QFile probe(name);
        if (!probe.open(QIODevice::WriteOnly)) {
            return nullptr;
        }
    }
    auto printer = pagesLikeThePrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(name);
    QPrinter* raw = printer.get();
    return std::make_unique<QtPrintDevice>(std::move(printer), raw, Output::Direct, name);
}

void QtPrinterSystem::preview(std::string_view title,
                              const std::function<void(PrintDevice&)>& render) {
    auto printer = pagesLikeThePrinter();
    printer->setDocName(toQString(title));
    QPrintPreviewDialog dialog(printer.get(), owner());
    dialog.setWindowTitle(toQString(m_texts.previewCaption) + toQString(title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&render](QPrinter* pages) {
                         QtPrintDevice device(nullptr, pages, Output::Direct);
                         render(device);
                     });
    dialog.exec();
}

std::unique_ptr<CancelWindow> QtPrinterSystem::showCancelWindow(const FormTemplate& form,
                                                                DialogProcedure& procedure) {
    return std::make_unique<QtCancelWindow>(form, procedure, owner());
}

}  // namespace platform::qt
