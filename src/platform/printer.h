// platform/printer.h
//
// What the program needs of the desktop's printing system: the default
// printer, its setup dialog, the font dialog for it, and devices to draw pages
// on (the printer itself, a PDF file, or the pages of a print preview). All
// coordinates are device pixels, origin at the top left of the printable page;
// texts are ANSI. Qt realises it with Qt Print Support (platform/qt/); tests
// use a recording printer of 300 pixels per inch (tests/support/).
//
// The devices report failures by the old device results, so the layer above
// turns them into the same messages whatever the realisation.

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms.h"

namespace platform {

// A font as the font interfaces take it. Heights are in device pixels: a
// negative height is the character height, a positive one the cell height; 0
// asks for the device's default font. Weight 0 is the normal weight.
struct LogicalFont {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 1;
    std::string faceName;  // ANSI, at most 31 characters
    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

// The metrics of the font selected on a device, in its pixels.
struct TextMetrics {
    int height = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
};

// The results of device calls, with the numbers of the old device results.
enum class DeviceResult : int {
    Ok = 0,
    GeneralError = -1,
    CancelledByApplication = -2,
    CancelledByUser = -3,  // in the printing system's queue
    NoDiskSpace = -4,
    NoMemory = -5,
};

// One open device, from the start of its document to its end. Destroying a
// device whose document was started but not ended aborts the document.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual DeviceResult startDocument(std::string_view title) = 0;
    // Ends the current page and starts the next; the device forgets the selected
    // font, so the caller selects it again.
    virtual DeviceResult newPage() = 0;
    // Ends the last page and the document; the output is complete.
    virtual DeviceResult endDocument() = 0;
    // Drops the document; nothing of it is printed.
    virtual void abortDocument() = 0;

    virtual void selectFont(const LogicalFont& font) = 0;
    // The description of the font now selected (the device's default font
    // before any selection).
    [[nodiscard]] virtual LogicalFont currentFont() const = 0;
    [[nodiscard]] virtual TextMetrics metrics() const = 0;
    [[nodiscard]] virtual int textWidth(std::string_view text) const = 0;
    virtual void drawText(int x, int y, std::string_view text) = 0;

    // The printable page.
    [[nodiscard]] virtual int widthPixels() const = 0;
    [[nodiscard]] virtual int heightPixels() const = 0;
    [[nodiscard]] virtual double widthMm() const = 0;
    [[nodiscard]] virtual double heightMm() const = 0;
};

// The small window shown while a document prints; it keeps the other windows
// of the program from taking input while it is open.
class CancelWindow {
public:
    virtual ~CancelWindow() = default;
    // Delivers the program's pending messages (the window's button among them,
    // which goes to the window's procedure) and answers whether the procedure
    // has ended the window: the user asked to stop.
    [[nodiscard]] virtual bool cancelRequested() = 0;
};

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // The name of the default printer; nullopt when none is set up.
    [[nodiscard]] virtual std::optional<std::string> defaultPrinter() = 0;
    // The default printer's own setup dialog (paper, orientation, ...), what it
    // sets holds for the following prints of this run; false without a printer.
    virtual bool setupDialog() = 0;
    // The description of the default printer's default font.
    [[nodiscard]] virtual LogicalFont defaultFont() = 0;
    // The font dialog for the printer, preset to `font` unless its height is 0;
    // true and `font` changed when the user confirmed.
    virtual bool chooseFont(LogicalFont& font) = 0;
    // A device on the default printer, or on a new PDF file at this path
    // (ANSI); nullptr when it cannot be opened.
    virtual std::unique_ptr<PrintDevice> openPrinter() = 0;
    virtual std::unique_ptr<PrintDevice> openPdfFile(const std::string& path) = 0;
    // Shows the pages that `render` prints on the device it is given, in a
    // preview window from which the user may print them on the default
    // printer. `render` may be called more than once.
    virtual void preview(std::string_view title,
                         const std::function<void(PrintDevice&)>& render) = 0;
    // Shows the cancel window from its form, without waiting, after the
    // procedure's init; the procedure hears its button and ends the window to
    // ask for the stop. It closes when the returned object goes.
    virtual std::unique_ptr<CancelWindow> showCancelWindow(const FormTemplate& form,
                                                           DialogProcedure& procedure) = 0;
};

}  // namespace platform
