// support/recording_printer.h
//
// A printing system for tests: one default printer of 300 pixels per inch with
// an A4 page (2480 x 3508 pixels, 210 x 297 mm) unless told otherwise, whose
// devices record every text with its position, page and font. Every character
// is half as wide as the font is high (the default font "Testschrift" is 50
// high, height -50: 25 wide); the external leading is 0.
//
// Faults are set beforehand: no default printer, a device that cannot be
// opened, a start, page break or end that fails with a device result, a
// cancel window that reports the user's cancel at its n-th check.

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace support {

// The static text of the cancel window that shows the document's title.
inline constexpr int kCancelTitleId = 110;

struct PrintedText {
    int page = 0;  // from 1
    int x = 0;
    int y = 0;
    std::string text;  // UTF-8
    platform::LogicalFont font;
};

class RecordingPrinter final : public platform::PrinterSystem {
public:
    RecordingPrinter();

    // --- set up -------------------------------------------------------------
    void setNoPrinter() { m_printerName.reset(); }
    void setPageSize(int widthPixels, int heightPixels);
    void setOpenFails() { m_openFails = true; }
    void setStartResult(platform::DeviceResult r) { m_startResult = r; }
    // The page break that would begin page `page` fails with `r`.
    void failPageBreakTo(int page, platform::DeviceResult r);
    void setEndResult(platform::DeviceResult r) { m_endResult = r; }
    // The cancel window says the user pressed "&Abbrechen" at its n-th check.
    void cancelAtCheck(int n) { m_cancelAt = n; }
    // chooseFont answers with this font (nullopt: the user cancels).
    void setChosenFont(std::optional<platform::LogicalFont> font) {
        m_chosenFont = std::move(font);
    }

    // --- what happened ------------------------------------------------------
    [[nodiscard]] const std::vector<PrintedText>& texts() const { return m_texts; }
    [[nodiscard]] std::vector<std::string> textsOnPage(int page) const;
    // The first text containing `utf8`, or nullptr.
    [[nodiscard]] const PrintedText* find(std::string_view utf8) const;
    [[nodiscard]] int pages() const { return m_pages; }
    [[nodiscard]] bool documentEnded() const { return m_ended; }
    [[nodiscard]] bool documentAborted() const { return m_aborted; }
    [[nodiscard]] const std::string& documentTitle() const { return m_title; }  // UTF-8
    // The text of the static 110 of each cancel window shown, as its procedure
    // set it (UTF-8).
    [[nodiscard]] const std::vector<std::string>& cancelWindowTexts() const {
        return m_cancelTexts;
    }
    [[nodiscard]] bool cancelWindowOpen() const { return m_cancelOpen; }
    [[nodiscard]] int setupDialogs() const { return m_setupDialogs; }
    [[nodiscard]] const std::vector<std::string>& pdfPaths() const { return m_pdfPaths; }
    [[nodiscard]] int previews() const { return m_previews; }
    [[nodiscard]] std::optional<platform::LogicalFont> fontDialogPreset() const {
        return m_fontPreset;
    }

    // --- platform::PrinterSystem -----------------------------------------------
    std::optional<std::string> defaultPrinter() override { return m_printerName; }
    bool setupDialog() override;
    platform::LogicalFont defaultFont() override;
    bool chooseFont(platform::LogicalFont& font) override;
    std::unique_ptr<platform::PrintDevice> openPrinter() override;
    std::unique_ptr<platform::PrintDevice> openPdfFile(const std::string& path) override;
    void preview(std::string_view title,
                 const std::function<void(platform::PrintDevice&)>& render) override;
    std::unique_ptr<platform::CancelWindow> showCancelWindow(
        const platform::FormTemplate& form, platform::DialogProcedure& procedure) override;

private:
    class Device;
    class Cancel;
    friend class Device;
    friend class Cancel;

    std::optional<std::string> m_printerName = std::string("Testdrucker");
    int m_width = 2480;
    int m_height = 3508;
    bool m_openFails = false;
    platform::DeviceResult m_startResult = platform::DeviceResult::Ok;
    int m_failPage = 0;
    platform::DeviceResult m_pageResult = platform::DeviceResult::Ok;
    platform::DeviceResult m_endResult = platform::DeviceResult::Ok;
    int m_cancelAt = 0;
    int m_checks = 0;
    std::optional<platform::LogicalFont> m_chosenFont;
    std::optional<platform::LogicalFont> m_fontPreset;

    std::vector<PrintedText> m_texts;
    int m_pages = 0;
    bool m_ended = false;
    bool m_aborted = false;
    std::string m_title;
    std::vector<std::string> m_cancelTexts;
    bool m_cancelOpen = false;
    int m_setupDialogs = 0;
    std::vector<std::string> m_pdfPaths;
    int m_previews = 0;
};

}  // namespace support
