// printing/printer.h
//
// The printer of one print or one setup: it wraps the desktop's printing
// system (platform/printer.h), keeps the print font and its metrics, measures
// and draws text, starts, breaks and ends pages and documents, shows the cancel
// window while a document prints, and turns every failed device call into its
// German message. Made for one command and destroyed afterwards.
//
// A failure ends the document: after a failed page break or a cancel nothing
// more is drawn (printing() turns false), and endDocument drops the document
// instead of ending it.

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/services.h"
#include "settings/settings.h"

namespace printing {

// The error table: the message and caption string of each code.
enum class PrintError {
    CancelledByApplication = 0,
    General = 1,
    NoDiskSpace = 2,
    NoMemory = 3,
    CancelledByUser = 4,
    CannotStart = 5,
    NoCancelDialog = 6,
    NoCancelCheck = 7,
};

// Shows the error's message (no owner, warning icon, task-modal).
void reportPrintError(platform::Services& services, PrintError error);
// The code a failed device result is reported with; nullopt for Ok and for a
// result the table does not know (returned without a message).
[[nodiscard]] std::optional<PrintError> errorOfDeviceResult(platform::DeviceResult result);

// Opens the cancel window "Drucke . . ." with this title (ANSI).
using CancelWindowOpener =
    std::function<std::unique_ptr<platform::CancelWindow>(std::string_view title)>;

class Printer {
public:
    // `openCancelWindow` may be empty (a print that nobody can cancel, as in
    // kdwtool or inside the preview).
    Printer(platform::Services& services, platform::PrinterSystem& system,
            CancelWindowOpener openCancelWindow);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    [[nodiscard]] bool hasDefaultPrinter();
    // Command 120.
    void setupDialog();
    // The font dialog; true and both the stored font and the printer's changed
    // when the user confirmed.
    bool chooseFont(settings::PrintFont& stored);
    // The printer's font from now on; with an open device it is selected and
    // measured at once.
    void applyFont(const settings::PrintFont& font);
    // The description of the printer's font: the applied one, or the device's
    // default while none was applied.
    [[nodiscard]] settings::PrintFont currentFont();

    // Starts a document on the device (the default printer, a PDF file, a
    // preview page). False after the message when it cannot be started; a null
    // device (the printer could not be opened) is false without one.
    bool startDocument(std::string_view title, std::unique_ptr<platform::PrintDevice> device);
    // The same on a device that someone else owns (the pages of a preview).
    bool startDocument(std::string_view title, platform::PrintDevice& device);
    // Ends the page and starts the next, and selects the font again. False
    // after the device's message; printing() is false from then on.
    bool newPage();
    // Ends the document (or drops it after a failure or a cancel) and closes the
    // device. True when the document was completed.
    bool endDocument();
    // Ends the print at once with this message (ANSI): nothing more is drawn
    // and the document is dropped.
    void stopWithMessage(const std::string& text);

    void drawText(int x, int y, std::string_view text);
    [[nodiscard]] int textWidth(std::string_view text) const;

    [[nodiscard]] bool printing() const { return m_printing; }
    [[nodiscard]] const std::string& title() const { return m_title; }
    [[nodiscard]] int lineHeight() const { return m_metrics.height + m_metrics.externalLeading; }
    [[nodiscard]] int averageCharWidth() const { return m_metrics.averageCharWidth; }
    [[nodiscard]] int pageWidth() const { return m_pageWidth; }
    [[nodiscard]] int pageHeight() const { return m_pageHeight; }
    [[nodiscard]] double pixelsPerMmX() const;
    [[nodiscard]] double pixelsPerMmY() const;

private:
    // False (after the message) when the device call failed or the user asked
    // to stop; the document is then over.
    bool check(platform::DeviceResult result);
    bool start(std::string_view title);
    void closeDevice();
    bool cancelled();
    void selectFont();

    platform::Services& m_services;
    platform::PrinterSystem& m_system;
    CancelWindowOpener m_openCancelWindow;
    platform::PrintDevice* m_device = nullptr;
    std::unique_ptr<platform::PrintDevice> m_ownedDevice;
    std::unique_ptr<platform::CancelWindow> m_cancelWindow;
    std::optional<platform::LogicalFont> m_font;
    platform::TextMetrics m_metrics;
    std::string m_title;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    bool m_printing = false;
    bool m_failed = false;
};

}  // namespace printing
