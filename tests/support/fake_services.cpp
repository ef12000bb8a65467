/*
 * Plays the user for the code under test. Expectations wait in m_expected, and an arriving message
 * box, input, dialog or fatal exit is recorded first and then compared with the front entry alone,
 * so order matters. A match is popped and supplies the scripted reaction; otherwise describeNext
 * names what was due and a mild default goes back. Dialog scripts re-enter the same methods, which
 * is why entries are popped before a script runs. Clipboard, help, cursor, posted work and
 * progress bypass the queue.
 */
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/charset.h"

namespace support {
namespace {

using platform::Answer;
using platform::Buttons;

// The answer a real user could give that does the least harm.
Answer safeAnswer(Buttons buttons) {
    // A yes/no box offers no Cancel, so No takes its place, and a plain Ok box leaves no choice.
    // The return after the switch covers values outside the enumeration.
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

std::string quotedUtf8(std::string_view ansi) {
    return "\"" + platform::ansiToUtf8(ansi) + "\"";
}

}  // namespace

const char* iconName(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::None:
            return "no icon";
        case platform::Icon::Information:
            return "Information";
        case platform::Icon::Warning:
            return "Warning";
        case platform::Icon::Error:
            return "Error";
        case platform::Icon::Question:
            return "Question";
    }
    return "?";
}

const char* buttonsName(platform::Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return "Ok";
        case Buttons::OkCancel:
            return "OkCancel";
        case Buttons::YesNo:
            return "YesNo";
        case Buttons::YesNoCancel:
            return "YesNoCancel";
        case Buttons::RetryCancel:
            return "RetryCancel";
    }
    return "?";
}

const char* cursorName(platform::Cursor cursor) {
    switch (cursor) {
        case platform::Cursor::Arrow:
            return "Arrow";
        case platform::Cursor::Hourglass:
            return "Hourglass";
        case platform::Cursor::Help:
            return "Help";
    }
    return "?";
}

std::string describe(const platform::Message& message) {
    std::ostringstream out;
    out << "message box " << quotedUtf8(message.text) << " caption " << quotedUtf8(message.caption)
        << ", " << iconName(message.icon) << ", buttons " << buttonsName(message.buttons);
    return out.str();
}

// ---------------------------------------------------------------------------
// MessageMatch

MessageMatch::MessageMatch(std::string_view textUtf8, std::optional<std::string_view> captionUtf8,
                           std::optional<platform::Icon> expectedIcon,
                           std::optional<platform::Buttons> expectedButtons)
    : text(platform::ansi(textUtf8)), icon(expectedIcon), buttons(expectedButtons) {
    // Converting once here lets matches compare ANSI with ANSI. An empty caption still counts as
    // given and must match, whereas nullopt leaves the member unset and accepts any caption.
    if (captionUtf8) {
        caption = platform::ansi(*captionUtf8);
    }
}

MessageMatch MessageMatch::containing(std::string_view fragmentUtf8,
                                      std::optional<std::string_view> captionUtf8,
                                      std::optional<platform::Icon> expectedIcon,
                                      std::optional<platform::Buttons> expectedButtons) {
    MessageMatch match(fragmentUtf8, captionUtf8, expectedIcon, expectedButtons);
    // Only this flag separates a fragment from a full text; an empty fragment is found in every
    // message.
    match.textContains = true;
    return match;
}

bool MessageMatch::matches(const platform::Message& message) const {
    const bool textOk =
        textContains ? message.text.find(text) != std::string::npos : message.text == text;
    return textOk && (!caption || *caption == message.caption) &&
           (!icon || *icon == message.icon) && (!buttons || *buttons == message.buttons);
}

std::string MessageMatch::describe() const {
    std::ostringstream out;
    out << "message box " << (textContains ? "containing " : "") << quotedUtf8(text);
    out << " caption " << (caption ? quotedUtf8(*caption) : std::string("(any)"));
    out << ", " << (icon ? iconName(*icon) : "any icon");
    out << ", buttons " << (buttons ? buttonsName(*buttons) : "(any)");
    return out.str();
}

// ---------------------------------------------------------------------------
// FakeClipboard

bool FakeClipboard::hasFormat(std::string_view format) const {
    return m_blocks.find(format) != m_blocks.end();
}

std::optional<std::vector<std::uint8_t>> FakeClipboard::data(std::string_view format) const {
    const auto found = m_blocks.find(format);
    if (found == m_blocks.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool FakeClipboard::setData(const std::vector<platform::ClipboardBlock>& blocks) {
    // Counted before the refusal check, so setDataCount includes attempts that failed.
    ++m_setCount;
    if (m_refuse) {
        return false;
    }
    // Unlike put, a successful call replaces the whole content: formats absent from blocks vanish,
    // and of two blocks with the same format the later one wins.
    m_blocks.clear();
    for (const auto& block : blocks) {
        m_blocks[block.format] = block.bytes;
    }
    return true;
}

void FakeClipboard::put(std::string_view format, std::vector<std::uint8_t> bytes) {
    m_blocks[std::string(format)] = std::move(bytes);
}

void FakeClipboard::putText(std::string_view utf8) {
    const std::string text = platform::ansi(utf8);
    put(platform::kClipboardText, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string FakeClipboard::textUtf8() const {
    const auto found = m_blocks.find(platform::kClipboardText);
    if (found == m_blocks.end()) {
        return {};
    }
    return platform::ansiToUtf8(std::string(found->second.begin(), found->second.end()));
}

// ---------------------------------------------------------------------------
// FakeHelpViewer

void FakeHelpViewer::showContext(int contextNumber) {
    m_requests.push_back("context " + std::to_string(contextNumber));
}

void FakeHelpViewer::showKeyword(std::string_view keyword) {
    m_requests.push_back("keyword " + platform::ansiToUtf8(keyword));
}

void FakeHelpViewer::showIndex() {
    m_requests.emplace_back("index");
}

void FakeHelpViewer::showHelpOnHelp() {
    m_requests.emplace_back("helponhelp");
}

void FakeHelpViewer::quit() {
    m_requests.emplace_back("quit");
}

// ---------------------------------------------------------------------------
// FakeServices

FakeServices::FakeServices() = default;

FakeServices::~FakeServices() {
    // ADD_FAILURE records the failure and carries on, so leftovers can be reported from a
    // destructor. After an explicit verify() the queue is empty and nothing is reported twice.
    verify();
}

void FakeServices::expectMessage(MessageMatch match, platform::Answer answer) {
    m_expected.emplace_back(ExpectedMessage{std::move(match), answer});
}

void FakeServices::expectInput(std::string_view captionOrPrompt,
                               std::optional<std::string> answer) {
    // Both texts go to ANSI because inputText compares and cuts ANSI bytes. A nullopt answer stays
    // nullopt, which the caller sees as a cancelled dialog.
    ExpectedInput input{platform::ansi(captionOrPrompt), std::nullopt};
    if (answer) {
        input.answer = platform::ansi(*answer);
    }
    m_expected.emplace_back(std::move(input));
}

void FakeServices::expectDialog(std::string formName, DialogScript script) {
    m_expected.emplace_back(ExpectedDialog{std::move(formName), std::move(script)});
}

void FakeServices::expectFatal(std::string_view textUtf8) {
    m_expected.emplace_back(ExpectedFatal{platform::ansi(textUtf8)});
}

std::string FakeServices::describeNext() const {
    if (m_expected.empty()) {
        return "nothing";
    }
    const Expectation& next = m_expected.front();
    if (const auto* message = std::get_if<ExpectedMessage>(&next)) {
        return message->match.describe();
    }
    if (const auto* input = std::get_if<ExpectedInput>(&next)) {
        return "input dialog with caption or prompt " + quotedUtf8(input->captionOrPrompt);
    }
    if (const auto* dialog = std::get_if<ExpectedDialog>(&next)) {
        return "dialog " + dialog->formName;
    }
    // The last alternative needs no test. A new kind added to Expectation needs its own branch
    // above, or std::get throws std::bad_variant_access here.
    return "fatal exit " + quotedUtf8(std::get<ExpectedFatal>(next).text);
}

void FakeServices::verify() {
    while (!m_expected.empty()) {
        ADD_FAILURE() << "expected " << describeNext() << ", but it never came";
        m_expected.pop_front();
    }
}

platform::Answer FakeServices::messageBox(const platform::Message& message) {
    m_messages.push_back(message);
    if (!m_expected.empty()) {
        if (const auto* expected = std::get_if<ExpectedMessage>(&m_expected.front())) {
            if (expected->match.matches(message)) {
                // expected points into the front entry, which pop_front destroys, so the answer is
                // copied out first.
                const Answer answer = expected->answer;
                m_expected.pop_front();
                return answer;
            }
        }
    }
    // Comes after the queue, so a matching expectation still wins over the blanket answer. The
    // front expectation stays pending when this answer is used.
    if (m_unexpectedAnswer) {
        return *m_unexpectedAnswer;
    }
    ADD_FAILURE() << "unexpected " << describe(message) << "; expected " << describeNext();
    return safeAnswer(message.buttons);
}

void FakeServices::fatalExit(std::string_view text) {
    m_fatals.emplace_back(text);
    if (!m_expected.empty()) {
        if (const auto* expected = std::get_if<ExpectedFatal>(&m_expected.front())) {
            // The whole text must agree; there is no fragment match as for message boxes. Matched
            // or not, the call returns, so the code under test runs on past its fatal exit.
            if (expected->text == text) {
                m_expected.pop_front();
                return;
            }
        }
    }
    ADD_FAILURE() << "unexpected fatal exit " << quotedUtf8(text) << "; expected "
                  << describeNext();
}

platform::Cursor FakeServices::setCursor(platform::Cursor cursor) {
    const platform::Cursor previous = m_cursor;
    m_cursor = cursor;
    m_cursorHistory.push_back(cursor);
    return previous;
}

std::optional<std::string> FakeServices::inputText(std::string_view caption,
                                                   std::string_view prompt, std::string_view text,
                                                   int maxLength) {
    m_inputs.push_back({std::string(caption), std::string(prompt), std::string(text), maxLength});
    if (!m_expected.empty()) {
        if (auto* expected = std::get_if<ExpectedInput>(&m_expected.front())) {
            // Either text may match. The file name questions arrive with an empty prompt, so the
            // caption is what identifies them.
            if (expected->captionOrPrompt == caption || expected->captionOrPrompt == prompt) {
                std::optional<std::string> answer = std::move(expected->answer);
                m_expected.pop_front();
                // The answer is ANSI by now, so the limit counts ANSI bytes: with maxLength 3,
                // "Büro" has 4 bytes and is cut to "Bür". Zero, which the file name questions
                // pass, means no limit.
                if (answer && maxLength > 0 &&
                    answer->size() > static_cast<std::size_t>(maxLength)) {
                    answer->resize(static_cast<std::size_t>(maxLength));  // the field takes no more
                }
                return answer;
            }
        }
    }
    ADD_FAILURE() << "unexpected input dialog, caption " << quotedUtf8(caption) << " prompt "
                  << quotedUtf8(prompt) << "; expected " << describeNext();
    return std::nullopt;
}

int FakeServices::runDialog(const platform::FormTemplate& form,
                            platform::DialogProcedure& procedure) {
    m_dialogs.emplace_back(form.name);
    // Stays empty unless the front entry names this form, and so doubles as the sign of a mismatch
    // below. An expectation therefore has to carry a callable script.
    DialogScript script;
    if (!m_expected.empty()) {
        if (auto* expected = std::get_if<ExpectedDialog>(&m_expected.front())) {
            if (expected->formName == form.name) {
                script = std::move(expected->script);
                // The entry must be gone before the dialog runs: init and the script can raise
                // messages or further dialogs, which look at the front of the same queue and would
                // otherwise meet this entry.
                m_expected.pop_front();
            }
        }
    }
    if (!script) {
        ADD_FAILURE() << "unexpected dialog " << form.name << "; expected " << describeNext();
        return platform::kIdCancel;
    }
    FakeDialog dialog(form, procedure);
    // init runs before the script, so expectations for messages from init belong ahead of those
    // the script provokes.
    dialog.start();
    script(dialog);
    if (!dialog.ended()) {
        ADD_FAILURE() << "the script of dialog " << form.name << " left it open";
        return platform::kIdCancel;
    }
    return dialog.result();
}

void FakeServices::runPosted() {
    // Work that keeps posting more would never end; stop and say so.
    constexpr int kLimit = 100000;
    int ran = 0;
    while (!m_posted.empty()) {
        // Exactly kLimit items may run: the 100000th still does, while the next one trips the
        // check before it starts and is dropped with the rest of the queue.
        if (++ran > kLimit) {
            ADD_FAILURE() << "posted work keeps posting more (over " << kLimit << " runs)";
            m_posted.clear();
            return;
        }
        // Taken off the queue before it runs, so work that calls runPosted again does not start
        // itself twice; whatever it posts lands at the back for this loop.
        auto work = std::move(m_posted.front());
        m_posted.pop_front();
        work();
    }
}

// One progress run. Its texts go to the FakeServices it refers to, which must outlive it, while
// the update count is its own and starts from zero with every beginProgress.
class FakeServices::FakeProgress final : public platform::Progress {
public:
    explicit FakeProgress(FakeServices& services) : m_services(services) {}
    void update(int, int, std::string_view text) override {
        m_services.m_progressTexts.emplace_back(text);
        ++m_updates;
    }
    [[nodiscard]] bool cancelled() override {
        // With m_cancelAfter 2 this is false after one update and true from the second on; 0
        // cancels before any update. The limit is read on every call, so a test can change it
        // during a run.
        return m_services.m_cancelAfter >= 0 && m_updates >= m_services.m_cancelAfter;
    }

private:
    FakeServices& m_services;
    int m_updates = 0;
};

std::unique_ptr<platform::Progress> FakeServices::beginProgress(std::string_view caption) {
    m_progressCaptions.emplace_back(caption);
    return std::make_unique<FakeProgress>(*this);
}

}  // namespace support
