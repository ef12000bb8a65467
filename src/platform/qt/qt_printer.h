// platform/qt/qt_printer.h
//
// The printing system of the desktop with Qt Print Support: the system's
// default printer (CUPS on Linux), its page setup dialog, the font dialog,
// devices at 300 pixels per inch on the printer, on a PDF file or on the pages
// of Qt's print preview, and the cancel window as an application-modal form
// that keeps the other windows from taking input while a document prints.
//
// A PDF file gets the page size and margins the default printer would use
// (A4 without an unprintable edge when there is no printer), so it holds what
// the printer would have printed, page for page. What the setup dialog sets holds for the rest of
// the run.

#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop_texts.h"
#include "platform/printer.h"

class QWidget;
class QPageLayout;
class QPrinter;

namespace platform::qt {

// The resolution of every device, so that layouts do not depend on the driver.
inline constexpr int kPrintResolution = 300;

class QtPrinterSystem final : public PrinterSystem {
public:
    // `owner` gives the window that dialogs are centred on (may be empty);
    // `texts` the dialogs' captions.
    explicit QtPrinterSystem(PrinterTexts texts, std::function<QWidget*()> owner = {});
    ~QtPrinterSystem() override;

    std::optional<std::string> defaultPrinter() override;
    bool setupDialog() override;
    LogicalFont defaultFont() override;
    bool chooseFont(LogicalFont& font) override;
    std::unique_ptr<PrintDevice> openPrinter() override;
    std::unique_ptr<PrintDevice> openPdfFile(const std::string& path) override;
    void preview(std::string_view title, const std::function<void(PrintDevice&)>& render) override;
    std::unique_ptr<CancelWindow> showCancelWindow(const FormTemplate& form,
                                                   DialogProcedure& procedure) override;

private:
    [[nodiscard]] QWidget* owner() const;
    // A printer with the default printer's paper, margins and what the setup
    // dialog set, to paint files and previews on.
    [[nodiscard]] std::unique_ptr<QPrinter> pagesLikeThePrinter() const;

    PrinterTexts m_texts;
    std::function<QWidget*()> m_owner;
    std::unique_ptr<QPageLayout> m_layout;  // from the setup dialog
};

}  // namespace platform::qt
