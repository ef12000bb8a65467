// platform/qt/qt_services.h
//
// The window-system services on the desktop. Message boxes are application-modal
// with the buttons and captions the texts give; the help viewer reads the help
// file at the given path.
// fatalExit shows its text and asks the application to end with exit code
// kFatalExitCode; a caller that has not started the event loop yet checks
// fatalExitRequested() and ends by itself. (Once asked to end, Qt starts no
// further event loop, so nothing modal can follow.)

#pragma once
#include <memory>
#include <string>

#include "platform/desktop_texts.h"
#include "platform/file_system.h"
#include "platform/services.h"

class QWidget;

namespace platform::qt {

class QtClipboard;
class QtHelpViewer;

inline constexpr int kFatalExitCode = 3;

class QtServices final : public Services {
public:
    QtServices(FileSystem& files, std::string helpFilePath, const DesktopTexts& texts);
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    // The window that message boxes and dialogs are centred on (the main frame).
    void setOwner(QWidget* owner) { m_owner = owner; }
    // How fatalExit ends the program; the default ends the event loop with the
    // code (tests record it instead).
    void setExitHandler(std::function<void(int)> handler) { m_exit = std::move(handler); }

    Answer messageBox(const Message& message) override;
    void fatalExit(std::string_view text) override;
    void beep() override;
    Cursor setCursor(Cursor cursor) override;
    std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                         std::string_view text, int maxLength) override;
    std::optional<std::string> askSaveFileName(std::string_view caption,
                                               std::string_view proposedName,
                                               std::string_view filter) override;
    std::optional<std::string> askOpenFileName(std::string_view caption,
                                               std::string_view filter) override;
    int runDialog(const FormTemplate& form, DialogProcedure& procedure) override;
    void post(std::function<void()> work) override;
    Clipboard& clipboard() override;
    std::unique_ptr<Progress> beginProgress(std::string_view caption) override;
    HelpViewer& help() override;
    LocalDateTime now() const override;

    [[nodiscard]] bool fatalExitRequested() const { return m_fatal; }

private:
    [[nodiscard]] QWidget* owner() const;

    MessageBoxTexts m_texts;
    QWidget* m_owner = nullptr;
    std::function<void(int)> m_exit;
    std::unique_ptr<QtClipboard> m_clipboard;
    std::unique_ptr<QtHelpViewer> m_help;
    Cursor m_cursor = Cursor::Arrow;
    bool m_fatal = false;
};

}  // namespace platform::qt
