/*
 * Simulates printing by letting short-lived devices and cancel windows write their results into
 * the printer object, where a test reads them after those objects are gone. Faults must be set
 * before the call they affect, as each is looked up at the moment of that call. A document runs
 * from startDocument through texts and page breaks to endDocument or an abort; the page counter
 * and the end flags belong to the printer and restart with each document that starts, while
 * recorded texts accumulate. Printing, PDF output and preview share the same device class and so
 * the same records.
 */
#include "support/recording_printer.h"

#include <cstdlib>

#include "platform/charset.h"
#include "support/fake_dialog.h"

namespace support {

using platform::DeviceResult;

// Holds a reference to the printer, so the printer must outlive its devices. Only the current font
// and the two progress flags belong to the device itself.
class RecordingPrinter::Device final : public platform::PrintDevice {
public:
    explicit Device(RecordingPrinter& p) : m_p(p), m_font(p.defaultFont()) {}
    // A document that was started but neither ended nor aborted counts as aborted when its device
    // goes. This includes one whose endDocument failed, because m_done is then still false.
    ~Device() override {
        if (m_started && !m_done) {
            abortDocument();
        }
    }

    DeviceResult startDocument(std::string_view title) override {
        // A failing start returns before m_started is set, so the title and flags of an earlier
        // document stay and the destructor records no abort.
        if (m_p.m_startResult != DeviceResult::Ok) {
            return m_p.m_startResult;
        }
        m_p.m_title = platform::ansiToUtf8(title);
        m_p.m_pages = 1;
        m_p.m_ended = false;
        m_p.m_aborted = false;
        m_started = true;
        return DeviceResult::Ok;
    }
    DeviceResult newPage() override {
        // After failPageBreakTo(3, r) the break from page 2 fails and the count stays at 2. The
        // default 0 matches no break, since m_pages + 1 is at least 1.
        if (m_p.m_failPage == m_p.m_pages + 1) {
            return m_p.m_pageResult;
        }
        ++m_p.m_pages;
        m_font = m_p.defaultFont();  // the device forgets the font at a page break
        return DeviceResult::Ok;
    }
    DeviceResult endDocument() override {
        if (m_p.m_endResult != DeviceResult::Ok) {
            return m_p.m_endResult;
        }
        m_p.m_ended = true;
        m_done = true;
        return DeviceResult::Ok;
    }
    void abortDocument() override {
        m_p.m_aborted = true;
        m_done = true;
    }
    void selectFont(const platform::LogicalFont& font) override { m_font = font; }
    [[nodiscard]] platform::LogicalFont currentFont() const override { return m_font; }
    [[nodiscard]] platform::TextMetrics metrics() const override {
        // Height 0 is measured as 50, and the sign is ignored: -50 and 50 both give a character 25
        // wide.
        const int height = m_font.height == 0 ? 50 : std::abs(m_font.height);
        return {height, 0, charWidth()};
    }
    [[nodiscard]] int textWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * charWidth();
    }
    void drawText(int x, int y, std::string_view text) override {
        // The text is stored as UTF-8, while textWidth counts the bytes it is given before any
        // conversion.
        m_p.m_texts.push_back({m_p.m_pages, x, y, platform::ansiToUtf8(text), m_font});
    }
    [[nodiscard]] int widthPixels() const override { return m_p.m_width; }
    [[nodiscard]] int heightPixels() const override { return m_p.m_height; }
    // At 300 pixels per inch, 2480 pixels are 2480 * 25.4 / 300, about 209.97 mm.
    [[nodiscard]] double widthMm() const override { return m_p.m_width * 25.4 / 300.0; }
    [[nodiscard]] double heightMm() const override { return m_p.m_height * 25.4 / 300.0; }

private:
    [[nodiscard]] int charWidth() const {
        return m_font.height == 0 ? 25 : std::abs(m_font.height) / 2;
    }

    RecordingPrinter& m_p;
    platform::LogicalFont m_font;
    bool m_started = false;
    bool m_done = false;
};

// The window's controls in memory: its procedure fills them, and at the n-th
// check the user's "&Abbrechen" goes to the procedure.
class RecordingPrinter::Cancel final : public platform::CancelWindow {
public:
    Cancel(RecordingPrinter& p, const platform::FormTemplate& form,
           platform::DialogProcedure& procedure)
        : m_p(p), m_store(form), m_procedure(procedure) {
        m_p.m_cancelOpen = true;
        // The procedure has to fill the controls before the title is read, or the recorded text
        // would be the one from before init.
        m_procedure.init(m_store);
        m_p.m_cancelTexts.push_back(platform::ansiToUtf8(m_store.text(kCancelTitleId)));
    }
    ~Cancel() override { m_p.m_cancelOpen = false; }
    [[nodiscard]] bool cancelRequested() override {
        // The counter lives in the printer and is not reset per window, so the n-th check is
        // counted over all windows shown. The click is sent once, at exactly that check.
        ++m_p.m_checks;
        if (m_p.m_cancelAt > 0 && m_p.m_checks == m_p.m_cancelAt) {
            m_procedure.command(m_store, platform::kIdCancel, platform::ControlEvent::Clicked);
        }
        // The answer depends on whether the dialog has ended, not on the click itself.
        return m_store.ended();
    }

private:
    RecordingPrinter& m_p;
    ControlStore m_store;
    platform::DialogProcedure& m_procedure;
};

RecordingPrinter::RecordingPrinter() = default;

void RecordingPrinter::setPageSize(int widthPixels, int heightPixels) {
    m_width = widthPixels;
    m_height = heightPixels;
}

void RecordingPrinter::failPageBreakTo(int page, platform::DeviceResult r) {
    m_failPage = page;
    m_pageResult = r;
}

std::vector<std::string> RecordingPrinter::textsOnPage(int page) const {
    std::vector<std::string> out;
    for (const auto& t : m_texts) {
        if (t.page == page) {
            out.push_back(t.text);
        }
    }
    return out;
}

// The pointer leads into m_texts, so drawing another text may invalidate it.
const PrintedText* RecordingPrinter::find(std::string_view utf8) const {
    for (const auto& t : m_texts) {
        if (t.text.find(utf8) != std::string::npos) {
            return &t;
        }
    }
    return nullptr;
}

bool RecordingPrinter::setupDialog() {
    if (!m_printerName) {
        return false;
    }
    ++m_setupDialogs;
    return true;
}

platform::LogicalFont RecordingPrinter::defaultFont() {
    platform::LogicalFont font;
    font.height = -50;
    font.weight = 400;
    font.faceName = "Testschrift";
    return font;
}

bool RecordingPrinter::chooseFont(platform::LogicalFont& font) {
    // The preset is noted before the answer, so it is known even when the user cancels.
    m_fontPreset = font;
    if (!m_chosenFont) {
        return false;
    }
    font = *m_chosenFont;
    return true;
}

std::unique_ptr<platform::PrintDevice> RecordingPrinter::openPrinter() {
    if (!m_printerName || m_openFails) {
        return nullptr;
    }
    return std::make_unique<Device>(*this);
}

// Unlike openPrinter, this works without a default printer; only the open fault stops it.
std::unique_ptr<platform::PrintDevice> RecordingPrinter::openPdfFile(const std::string& path) {
    if (m_openFails) {
        return nullptr;
    }
    m_pdfPaths.push_back(platform::ansiToUtf8(path));
    return std::make_unique<Device>(*this);
}

void RecordingPrinter::preview(std::string_view,
                               const std::function<void(platform::PrintDevice&)>& render) {
    ++m_previews;
    // The device lives only for this call, so render must not keep a reference to it.
    Device device(*this);
    render(device);
}

std::unique_ptr<platform::CancelWindow> RecordingPrinter::showCancelWindow(
    const platform::FormTemplate& form, platform::DialogProcedure& procedure) {
    return std::make_unique<Cancel>(*this, form, procedure);
}

}  // namespace support
