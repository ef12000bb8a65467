// support/answering_services.h
//
// Services that answer every interaction at once, for code that runs too often
// or too unpredictably for a scripted queue (fault loops, crash children, the
// benchmark). The input/output error dialog (caption ending in "Wiederholen?")
// is answered with retry up to `retriesInARow` times in a row and then with no,
// so that a fault that stays ends the operation; an OK box with OK; any other
// question with `otherQuestions`. Inputs are cancelled, and dialogs too unless
// `onDialog` answers them; posted work runs at once, or with `postLater` when
// runPosted() is called; the cursor is only remembered. Nothing is checked
// here: a test that cares looks at what was recorded.

#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "support/fake_services.h"

namespace support {

class AnsweringServices final : public platform::Services {
public:
    struct Answers {
        int retriesInARow = 0;
        platform::Answer otherQuestions = platform::Answer::No;
        platform::LocalDateTime now{1992, 3, 2, 9, 0, 0};
        bool postLater = false;
    };

    AnsweringServices() = default;
    explicit AnsweringServices(Answers answers) : m_answers(answers) {}

    platform::Answer messageBox(const platform::Message& message) override;
    void fatalExit(std::string_view) override { ++fatalExits; }
    void beep() override {}
    platform::Cursor setCursor(platform::Cursor cursor) override;
    std::optional<std::string> inputText(std::string_view, std::string_view, std::string_view,
                                         int) override {
        return std::nullopt;
    }
    int runDialog(const platform::FormTemplate& form,
                  platform::DialogProcedure& procedure) override;
    void post(std::function<void()> work) override;
    // Runs the work posted with postLater, in order, also what it posts itself.
    void runPosted();
    platform::Clipboard& clipboard() override { return m_clipboard; }
    platform::HelpViewer& help() override { return m_help; }
    [[nodiscard]] platform::LocalDateTime now() const override { return m_answers.now; }

    // Sees every message box before it is answered (the benchmark prints them).
    std::function<void(const platform::Message&)> onMessage;
    // Answers a dialog instead of cancelling it; returns the dialog's result.
    std::function<int(const platform::FormTemplate&, platform::DialogProcedure&)> onDialog;
    std::vector<std::string> messages;  // the texts, ANSI
    int errorDialogs = 0;
    int dialogs = 0;
    int fatalExits = 0;

private:
    Answers m_answers;
    int m_retries = 0;  // retries given in a row
    platform::Cursor m_cursor = platform::Cursor::Arrow;
    std::deque<std::function<void()>> m_posted;
    FakeClipboard m_clipboard;
    FakeHelpViewer m_help;
};

}  // namespace support
