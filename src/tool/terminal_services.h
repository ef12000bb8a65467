// tool/terminal_services.h
//
// The window-system services for a terminal: a message box's text goes to stderr,
// a question gets its safe answer (No, or Cancel where there is no No), a dialog or
// an input request is refused (Cancel), posted work runs when runPosted is called.

#pragma once
#include <deque>
#include <ostream>

#include "platform/services.h"

namespace tool {

class TerminalServices final : public platform::Services {
public:
    explicit TerminalServices(std::ostream& err);

    platform::Answer messageBox(const platform::Message& message) override;
    void fatalExit(std::string_view text) override;
    void beep() override {}
    platform::Cursor setCursor(platform::Cursor cursor) override;
    std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                         std::string_view text, int maxLength) override;
    int runDialog(const platform::FormTemplate& form,
                  platform::DialogProcedure& procedure) override;
    void post(std::function<void()> work) override;
    platform::Clipboard& clipboard() override;
    platform::HelpViewer& help() override;
    platform::LocalDateTime now() const override;

    // Runs posted work until none is left.
    void runPosted();
    [[nodiscard]] bool fatalShown() const { return m_fatalShown; }

private:
    // A terminal has neither clipboard nor help viewer: they hold nothing and refuse.
    class NoClipboard final : public platform::Clipboard {
    public:
        bool hasFormat(std::string_view) const override { return false; }
        std::optional<std::vector<std::uint8_t>> data(std::string_view) const override {
            return std::nullopt;
        }
        bool setData(const std::vector<platform::ClipboardBlock>&) override { return false; }
    };
    class NoHelp final : public platform::HelpViewer {
    public:
        void showContext(int) override {}
        void showKeyword(std::string_view) override {}
        void showIndex() override {}
        void showHelpOnHelp() override {}
        void quit() override {}
    };

    std::ostream& m_err;
    NoClipboard m_clipboard;
    NoHelp m_help;
    platform::Cursor m_cursor = platform::Cursor::Arrow;
    std::deque<std::function<void()>> m_posted;
    bool m_fatalShown = false;
};

}  // namespace tool
