/*
 * Guards a print device with two flags: m_printing allows output, and m_failed makes endDocument()
 * drop the document. Both startDocument() overloads reset the flags and continue in start(), which
 * measures the font, opens the cancel window and starts the device document. From then on device
 * results and cancel requests meet in check(), which ends the print and reports the cause. Drawing
 * and page breaks do nothing once m_printing is false, so callers can test printing() instead of
 * handling errors at every call.
 */
#include "printing/printer.h"

#include "resources/string_table.h"

namespace printing {
namespace {

constexpr int kFirstErrorString = 65000;  // message 65000 + 2 code, caption the next
constexpr std::size_t kTitleLength = 100;

}  // namespace

void reportPrintError(platform::Services& services, PrintError error) {
    // The enum values are positions in the string table, so renumbering them would show the wrong
    // text: CannotStart (5) takes message 65010 and caption 65011.
    const int message = kFirstErrorString + 2 * static_cast<int>(error);
    services.messageBox({resources::loadString(message), resources::loadString(message + 1),
                         platform::Icon::Warning, platform::Buttons::Ok});
}

std::optional<PrintError> errorOfDeviceResult(platform::DeviceResult result) {
    using platform::DeviceResult;
    switch (result) {
        case DeviceResult::GeneralError:
            return PrintError::General;
        case DeviceResult::CancelledByApplication:
            return PrintError::CancelledByApplication;
        case DeviceResult::CancelledByUser:
            return PrintError::CancelledByUser;
        case DeviceResult::NoDiskSpace:
            return PrintError::NoDiskSpace;
        case DeviceResult::NoMemory:
            return PrintError::NoMemory;
        case DeviceResult::Ok:
            break;
    }
    return std::nullopt;
}

Printer::Printer(platform::Services& services, platform::PrinterSystem& system,
                 CancelWindowOpener openCancelWindow)
    : m_services(services), m_system(system), m_openCancelWindow(std::move(openCancelWindow)) {}

Printer::~Printer() {
    if (m_device && m_printing) {
        m_device->abortDocument();
    }
}

bool Printer::hasDefaultPrinter() {
    return m_system.defaultPrinter().has_value();
}

void Printer::setupDialog() {
    m_system.setupDialog();
}

bool Printer::chooseFont(settings::PrintFont& stored) {
    // The dialog works on a copy, so cancelling it leaves both the stored and the applied font as
    // they were.
    platform::LogicalFont font = m_font ? *m_font : stored;
    if (!m_system.chooseFont(font)) {
        return false;
    }
    stored = font;
    applyFont(stored);
    return true;
}

// Without a device the font is just remembered; start() selects it when a document begins.
void Printer::applyFont(const settings::PrintFont& font) {
    m_font = font;
    if (m_device) {
        selectFont();
    }
}

settings::PrintFont Printer::currentFont() {
    if (m_font && m_font->height != 0) {
        return *m_font;
    }
    return m_device ? m_device->currentFont() : m_system.defaultFont();
}

// Needs an open device. The metrics are read even when no font is selected, because lineHeight()
// and averageCharWidth() must describe whatever font the device is using.
void Printer::selectFont() {
    if (m_font && m_font->height != 0) {
        m_device->selectFont(*m_font);
    }
    m_metrics = m_device->metrics();
}

bool Printer::startDocument(std::string_view title, std::unique_ptr<platform::PrintDevice> device) {
    m_printing = false;
    m_failed = false;
    if (!device) {
        return false;
    }
    m_ownedDevice = std::move(device);
    m_device = m_ownedDevice.get();
    return start(title);
}

bool Printer::startDocument(std::string_view title, platform::PrintDevice& device) {
    m_printing = false;
    m_failed = false;
    m_device = &device;
    return start(title);
}

void Printer::closeDevice() {
    m_device = nullptr;
    m_ownedDevice.reset();
}

bool Printer::start(std::string_view title) {
    selectFont();
    // These are the last pixel positions, not counts: 2480 pixels give 2479.
    m_pageWidth = m_device->widthPixels() - 1;
    m_pageHeight = m_device->heightPixels() - 1;
    m_title = std::string(title.substr(0, kTitleLength));
    // The window opens before the device document, so a failure here leaves nothing to abort;
    // closing the device is enough.
    if (m_openCancelWindow) {
        m_cancelWindow = m_openCancelWindow(m_title);
        if (!m_cancelWindow) {
            closeDevice();
            reportPrintError(m_services, PrintError::NoCancelDialog);
            return false;
        }
    }
    const platform::DeviceResult started = m_device->startDocument(m_title);
    if (started != platform::DeviceResult::Ok) {
        // A known cause is reported first and the general CannotStart message follows. For a
        // result outside the table, the general message is the only one.
        if (const auto error = errorOfDeviceResult(started)) {
            reportPrintError(m_services, *error);
        }
        closeDevice();
        m_cancelWindow.reset();
        reportPrintError(m_services, PrintError::CannotStart);
        return false;
    }
    m_printing = true;
    return true;
}

bool Printer::cancelled() {
    return m_cancelWindow && m_cancelWindow->cancelRequested();
}

// Also called with Ok just to poll for a cancel, as drawText() does before drawing. A real device
// error takes precedence over a cancel request made at the same time.
bool Printer::check(platform::DeviceResult result) {
    if (result == platform::DeviceResult::Ok && cancelled()) {
        // The device refuses its next call once the cancel check said stop.
        result = platform::DeviceResult::CancelledByApplication;
    }
    if (result == platform::DeviceResult::Ok) {
        return true;
    }
    // The flags change before the message is shown, so anything that runs while the box is open
    // already finds the print ended.
    m_printing = false;
    m_failed = true;
    if (const auto error = errorOfDeviceResult(result)) {
        reportPrintError(m_services, *error);
    }
    return false;
}

bool Printer::newPage() {
    if (!m_printing) {
        return false;
    }
    if (!check(m_device->newPage())) {
        return false;
    }
    // The metrics are read again too, so line height and character width are current for the new
    // page.
    selectFont();
    return true;
}

void Printer::drawText(int x, int y, std::string_view text) {
    if (!m_printing || !check(platform::DeviceResult::Ok)) {
        return;
    }
    m_device->drawText(x, y, text);
}

int Printer::textWidth(std::string_view text) const {
    return m_device ? m_device->textWidth(text) : 0;
}

// The first failure wins: once the print has ended, further calls show no second message. Setting
// m_failed leaves the abort to endDocument().
void Printer::stopWithMessage(const std::string& text) {
    if (!m_printing) {
        return;
    }
    m_printing = false;
    m_failed = true;
    m_services.messageBox(
        {text, resources::loadString(40), platform::Icon::Warning, platform::Buttons::Ok});
}

bool Printer::endDocument() {
    if (!m_device) {
        return false;
    }
    bool completed = false;
    // A cancel requested after the last drawn text is still noticed here, before the device is
    // asked to finish the document.
    if (!m_failed && check(platform::DeviceResult::Ok)) {
        completed = check(m_device->endDocument());
    }
    if (!completed) {
        m_device->abortDocument();
    }
    closeDevice();
    m_cancelWindow.reset();
    m_printing = false;
    return completed;
}

double Printer::pixelsPerMmX() const {
    // A missing device or a size of 0 mm gives 0.0 instead of a division by zero.
    return m_device && m_device->widthMm() > 0 ? m_device->widthPixels() / m_device->widthMm()
                                               : 0.0;
}

double Printer::pixelsPerMmY() const {
    return m_device && m_device->heightMm() > 0 ? m_device->heightPixels() / m_device->heightMm()
                                                : 0.0;
}

}  // namespace printing
