// support/answering_services.h
//
// Services that answer every interaction at once, for code that runs too often
// or too unpredictably for a scripted queue (fault loops, crash children, the
// benchmark). The input/output error dialog (caption ending in "Wiederholen?")
// is answered with retry up to `retriesInARow` times in a row and then with no,
// so that a fault that stays ends the operation; an OK box with OK; any other
// question with `otherQuestions`. Inputs and dialogs are cancelled, posted work
// runs at once, the cursor is only remembered. Nothing is checked here: a test
// that cares looks at the counts.

#pragma once
#include <functional>

#include "platform/services.h"
#include "support/fake_services.h"

namespace support {

class AnsweringServices final : public platform::Services {
public:
    struct Answers {
        int retriesInARow = 0;
        platform::Answer otherQuestions = platform::Answer::No;
        platform::LocalDateTime now{1992, 3, 2, 9, 0, 0};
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
    int runDialog(const platform::FormTemplate&, platform::DialogProcedure&) override {
        ++dialogs;
        return platform::kIdCancel;
    }
    void post(std::function<void()> work) override { work(); }
    platform::Clipboard& clipboard() override { return m_clipboard; }
    platform::HelpViewer& help() override { return m_help; }
    [[nodiscard]] platform::LocalDateTime now() const override { return m_answers.now; }

    // Sees every message box before it is answered (the benchmark prints them).
    std::function<void(const platform::Message&)> onMessage;
    int messages = 0;
    int errorDialogs = 0;
    int dialogs = 0;
    int fatalExits = 0;

private:
    Answers m_answers;
    int m_retries = 0;  // retries given in a row
    platform::Cursor m_cursor = platform::Cursor::Arrow;
    FakeClipboard m_clipboard;
    FakeHelpViewer m_help;
};

}  // namespace support
