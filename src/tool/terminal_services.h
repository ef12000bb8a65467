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
    class NoClipboard;
    class NoHelp;
    std::ostream& m_err;
    platform::Cursor m_cursor = platform::Cursor::Arrow;
    std::deque<std::function<void()>> m_posted;
    bool m_fatalShown = false;
};

}  // namespace tool
