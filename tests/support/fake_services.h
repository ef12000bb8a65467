// support/fake_services.h
//
// The window-system services for tests, scripted as a checked queue of expected
// interactions. A test says in order which message boxes, input dialogs, modal
// dialogs and fatal exits it expects and how the user answers them:
//
//     FakeServices ui;
//     ui.expectMessage({"Listenfehler!", "Fehler", Icon::None, Buttons::Ok}, Answer::Ok);
//     ui.expectDialog("EDITTERM", [](FakeDialog& d) { d.setText(101, "Büro"); d.press(kIdOk); });
//
// An interaction that arrives while a different one (or none) is expected fails
// the test with both described, and gets a safe answer (Cancel, No, nullopt,
// kIdCancel); it does not use up the expectation. Expectations left unused fail
// the test in verify() and in the destructor. Interactions made while a dialog
// script runs (a check's message, a nested dialog) take the next expectations
// of the same queue, so they are listed after the dialog.
//
// Texts given to the expectations are UTF-8 literals and are compared after
// platform::ansi; everything recorded is ANSI as the code under test gave it.
// Beeps, cursors, posted work, the clock, the clipboard and help requests are
// recorded, not scripted.

#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services.h"
#include "support/fake_dialog.h"

namespace support {

// Which message box is expected. Fields left nullopt match anything.
struct MessageMatch {
    MessageMatch(std::string_view textUtf8, std::optional<std::string_view> captionUtf8 = {},
                 std::optional<platform::Icon> expectedIcon = {},
                 std::optional<platform::Buttons> expectedButtons = {});
    // Matches a message whose text contains the fragment.
    static MessageMatch containing(std::string_view fragmentUtf8,
                                   std::optional<std::string_view> captionUtf8 = {},
                                   std::optional<platform::Icon> expectedIcon = {},
                                   std::optional<platform::Buttons> expectedButtons = {});

    [[nodiscard]] bool matches(const platform::Message& message) const;
    [[nodiscard]] std::string describe() const;  // UTF-8

    std::string text;                    // ANSI
    std::optional<std::string> caption;  // ANSI; "" is the system's default caption
    std::optional<platform::Icon> icon;
    std::optional<platform::Buttons> buttons;
    bool textContains = false;
};

class FakeClipboard final : public platform::Clipboard {
public:
    [[nodiscard]] bool hasFormat(std::string_view format) const override;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> data(
        std::string_view format) const override;
    bool setData(const std::vector<platform::ClipboardBlock>& blocks) override;

    // Puts a block directly, as another program would; the other blocks stay.
    void put(std::string_view format, std::vector<std::uint8_t> bytes);
    // Puts a TEXT block from a UTF-8 literal (stored as ANSI).
    void putText(std::string_view utf8);
    // The TEXT block as UTF-8 (empty when there is none).
    [[nodiscard]] std::string textUtf8() const;
    void clear() { m_blocks.clear(); }
    // Makes setData fail (and change nothing) from now on.
    void setRefuse(bool refuse) { m_refuse = refuse; }
    [[nodiscard]] int setDataCount() const { return m_setCount; }
    [[nodiscard]] const std::map<std::string, std::vector<std::uint8_t>, std::less<>>& blocks()
        const {
        return m_blocks;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> m_blocks;
    bool m_refuse = false;
    int m_setCount = 0;
};

class FakeHelpViewer final : public platform::HelpViewer {
public:
    void showContext(int contextNumber) override;
    void showKeyword(std::string_view keyword) override;
    void showIndex() override;
    void showHelpOnHelp() override;
    void quit() override;

    // "context 104", "keyword Abteilung" (UTF-8), "index", "helponhelp", "quit".
    [[nodiscard]] const std::vector<std::string>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<std::string> m_requests;
};

class FakeServices final : public platform::Services {
public:
    using DialogScript = std::function<void(FakeDialog&)>;

    struct InputRequest {
        std::string caption;  // ANSI, as asked
        std::string prompt;
        std::string text;
        int maxLength = 0;
    };

    FakeServices();
    ~FakeServices() override;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // --- the script ---------------------------------------------------------
    void expectMessage(MessageMatch match, platform::Answer answer = platform::Answer::Ok);
    // The input dialog whose caption or prompt is `captionOrPrompt`; the user
    // enters `answer` (UTF-8, cut to the dialog's length) or cancels (nullopt).
    void expectInput(std::string_view captionOrPrompt, std::optional<std::string> answer);
    // The modal dialog of this template; the script acts as the user after init.
    // A script that leaves the dialog open fails the test (result kIdCancel).
    void expectDialog(std::string formName, DialogScript script);
    void expectFatal(std::string_view textUtf8);

    // Fails the test for every expectation not used yet, and forgets them.
    void verify();
    [[nodiscard]] std::size_t pendingExpectations() const { return m_expected.size(); }
    // From now on, message boxes that are not expected get this answer without
    // failing the test (for fault loops whose dialogs are not known in advance);
    // nullopt makes them failures again. They are recorded in messages().
    void answerUnexpectedMessages(std::optional<platform::Answer> answer) {
        m_unexpectedAnswer = answer;
    }

    // --- what happened ------------------------------------------------------
    [[nodiscard]] const std::vector<platform::Message>& messages() const { return m_messages; }
    [[nodiscard]] const std::vector<InputRequest>& inputs() const { return m_inputs; }
    [[nodiscard]] const std::vector<std::string>& dialogs() const { return m_dialogs; }
    [[nodiscard]] const std::vector<std::string>& fatals() const { return m_fatals; }
    [[nodiscard]] int beepCount() const { return m_beeps; }
    [[nodiscard]] platform::Cursor cursor() const { return m_cursor; }
    // Every cursor set, in order.
    [[nodiscard]] const std::vector<platform::Cursor>& cursorHistory() const {
        return m_cursorHistory;
    }

    // Posted work not run yet; runPosted runs it (and what it posts) until none is left.
    [[nodiscard]] std::size_t postedCount() const { return m_posted.size(); }
    void runPosted();

    void setNow(const platform::LocalDateTime& now) { m_now = now; }
    [[nodiscard]] FakeClipboard& fakeClipboard() { return m_clipboard; }
    [[nodiscard]] FakeHelpViewer& fakeHelp() { return m_help; }
    [[nodiscard]] const std::vector<std::string>& helpRequests() const { return m_help.requests(); }

    // --- platform::Services -------------------------------------------------
    platform::Answer messageBox(const platform::Message& message) override;
    void fatalExit(std::string_view text) override;
    void beep() override { ++m_beeps; }
    platform::Cursor setCursor(platform::Cursor cursor) override;
    std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                         std::string_view text, int maxLength) override;
    // Taken as an input of this caption (expectInput) whose text is the
    // proposed name.
    std::optional<std::string> askSaveFileName(std::string_view caption,
                                               std::string_view proposedName,
                                               std::string_view /*filter*/) override {
        return inputText(caption, {}, proposedName, 0);
    }
    // Taken as an input of this caption (expectInput) whose text is the path.
    std::optional<std::string> askOpenFileName(std::string_view caption,
                                               std::string_view /*filter*/) override {
        return inputText(caption, {}, {}, 0);
    }
    int runDialog(const platform::FormTemplate& form,
                  platform::DialogProcedure& procedure) override;
    void post(std::function<void()> work) override { m_posted.push_back(std::move(work)); }
    platform::Clipboard& clipboard() override { return m_clipboard; }
    platform::HelpViewer& help() override { return m_help; }
    [[nodiscard]] platform::LocalDateTime now() const override { return m_now; }
    std::unique_ptr<platform::Progress> beginProgress(std::string_view caption) override;

    // Progress: the user presses "&Abbrechen" once `updates` updates have come
    // (-1: never). Recorded: the captions of the runs and every update's text.
    void cancelProgressAfter(int updates) { m_cancelAfter = updates; }
    [[nodiscard]] const std::vector<std::string>& progressCaptions() const {
        return m_progressCaptions;
    }
    [[nodiscard]] const std::vector<std::string>& progressTexts() const { return m_progressTexts; }

private:
    class FakeProgress;
    int m_cancelAfter = -1;
    std::vector<std::string> m_progressCaptions;  // ANSI
    std::vector<std::string> m_progressTexts;     // ANSI

    struct ExpectedMessage {
        MessageMatch match;
        platform::Answer answer;
    };
    struct ExpectedInput {
        std::string captionOrPrompt;        // ANSI
        std::optional<std::string> answer;  // ANSI
    };
    struct ExpectedDialog {
        std::string formName;
        DialogScript script;
    };
    struct ExpectedFatal {
        std::string text;  // ANSI
    };
    using Expectation = std::variant<ExpectedMessage, ExpectedInput, ExpectedDialog, ExpectedFatal>;

    [[nodiscard]] std::string describeNext() const;

    std::deque<Expectation> m_expected;
    std::optional<platform::Answer> m_unexpectedAnswer;

    std::vector<platform::Message> m_messages;
    std::vector<InputRequest> m_inputs;
    std::vector<std::string> m_dialogs;
    std::vector<std::string> m_fatals;
    int m_beeps = 0;
    platform::Cursor m_cursor = platform::Cursor::Arrow;
    std::vector<platform::Cursor> m_cursorHistory;
    std::deque<std::function<void()>> m_posted;
    platform::LocalDateTime m_now{1996, 6, 14, 10, 30, 0};  // a Friday
    FakeClipboard m_clipboard;
    FakeHelpViewer m_help;
};

// Readable names for failure messages.
std::string describe(const platform::Message& message);  // UTF-8
const char* iconName(platform::Icon icon);
const char* buttonsName(platform::Buttons buttons);
const char* cursorName(platform::Cursor cursor);

}  // namespace support
