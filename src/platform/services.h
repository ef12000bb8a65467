// platform/services.h
//
// What the program needs of the window system, as one interface that is passed by
// reference to whoever needs it (never global). Realised by platform/qt/ for the
// desktop, by tool/terminal_services.h for kdwtool, and by a scripted fake in
// tests/support/. All texts are ANSI (Windows-1252).
// Document windows inside the main frame are in platform/document_window.h.

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/progress.h"

namespace platform {

enum class Icon { None, Information, Warning, Error, Question };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

// The numbers are those of the old message box results, which some callers store.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Cursor { Arrow, Hourglass, Help };

struct Message {
    std::string text;
    std::string caption;  // empty: the system's default caption
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// One block of the clipboard in a named format ("KORDAVIN", "RARERI2" or "TEXT").
// TEXT blocks hold ANSI text; the realisation converts them for the desktop.
inline constexpr std::string_view kClipboardText = "TEXT";

struct ClipboardBlock {
    std::string format;
    std::vector<std::uint8_t> bytes;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    [[nodiscard]] virtual bool hasFormat(std::string_view format) const = 0;
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> data(
        std::string_view format) const = 0;
    // Replaces the whole clipboard with these blocks. False when the clipboard refused.
    virtual bool setData(const std::vector<ClipboardBlock>& blocks) = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // None of these waits for the viewer.
    virtual void showContext(int contextNumber) = 0;
    virtual void showKeyword(std::string_view keyword) = 0;
    virtual void showIndex() = 0;
    virtual void showHelpOnHelp() = 0;
    // The program no longer needs the viewer.
    virtual void quit() = 0;
};

class Services : public Clock {
public:
    // Task-modal; waits for the button.
    virtual Answer messageBox(const Message& message) = 0;
    // Shows the text with a system caption; the program ends afterwards. The caller
    // returns at once after this call (a fake does not end the test).
    virtual void fatalExit(std::string_view text) = 0;
    virtual void beep() = 0;
    // Shows the cursor and returns the one shown before.
    virtual Cursor setCursor(Cursor cursor) = 0;
    // The one-line text-input dialog; nullopt when cancelled.
    virtual std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                                 std::string_view text, int maxLength) = 0;
    // Runs a modal dialog until the procedure ends it; returns the end result
    // (kIdCancel when the user closes the dialog).
    virtual int runDialog(const FormTemplate& form, DialogProcedure& procedure) = 0;
    // Runs the work later on the one thread, after the current message.
    virtual void post(std::function<void()> work) = 0;
    virtual Clipboard& clipboard() = 0;
    // Progress of a long run inside a command; shown only once the run has taken
    // about a second. Without a screen: nothing shown, never cancelled.
    virtual std::unique_ptr<Progress> beginProgress(std::string_view /*caption*/) {
        return std::make_unique<QuietProgress>();
    }
    virtual HelpViewer& help() = 0;
    // The desktop's dialog that asks for the name of a new file, proposing
    // `proposedName` (ANSI) in the user's usual directory; `filter` names the
    // kind of file ("PDF-Dateien (*.pdf)"). The chosen path (ANSI), or nullopt
    // when cancelled or where there is no screen.
    virtual std::optional<std::string> askSaveFileName(std::string_view /*caption*/,
                                                       std::string_view /*proposedName*/,
                                                       std::string_view /*filter*/) {
        return std::nullopt;
    }
    // The desktop's dialog that asks for an existing file to open, starting in
    // the user's usual directory; `filter` names the kind of file. The chosen
    // path (ANSI), or nullopt when cancelled or where there is no screen.
    virtual std::optional<std::string> askOpenFileName(std::string_view /*caption*/,
                                                       std::string_view /*filter*/) {
        return std::nullopt;
    }
};

}  // namespace platform
