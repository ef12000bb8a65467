/*
 * Stands in for a window system so that code written for dialogs can run unattended in a terminal.
 * Messages are converted from ANSI to UTF-8 and written to the stream given at construction, which
 * must outlive the object. Questions and dialogs are answered at once without waiting for input,
 * and posted work is queued until runPosted is called.
 */
#include "tool/terminal_services.h"

#include "platform/charset.h"
#include "platform/system_clock.h"

namespace tool {

TerminalServices::TerminalServices(std::ostream& err) : m_err(err) {}

platform::Answer TerminalServices::messageBox(const platform::Message& message) {
    m_err << platform::ansiToUtf8(message.text) << '\n';
    switch (message.buttons) {
        case platform::Buttons::Ok:
            return platform::Answer::Ok;
        case platform::Buttons::OkCancel:
        case platform::Buttons::RetryCancel:
            return platform::Answer::Cancel;
        case platform::Buttons::YesNo:
            return platform::Answer::No;
        case platform::Buttons::YesNoCancel:
            // Both No and Cancel are on offer here, and Cancel is the answer.
            return platform::Answer::Cancel;
    }
    return platform::Answer::Cancel;
}

// Returns to its caller and does not end the process; fatalShown tells afterwards that it was
// called.
void TerminalServices::fatalExit(std::string_view text) {
    m_err << platform::ansiToUtf8(text) << '\n';
    m_fatalShown = true;
}

platform::Cursor TerminalServices::setCursor(platform::Cursor cursor) {
    const platform::Cursor previous = m_cursor;
    m_cursor = cursor;
    return previous;
}

std::optional<std::string> TerminalServices::inputText(std::string_view, std::string_view,
                                                       std::string_view, int) {
    return std::nullopt;
}

int TerminalServices::runDialog(const platform::FormTemplate&, platform::DialogProcedure&) {
    return platform::kIdCancel;
}

void TerminalServices::post(std::function<void()> work) {
    m_posted.push_back(std::move(work));
}

void TerminalServices::runPosted() {
    while (!m_posted.empty()) {
        // The work is taken out of the queue before it runs, because it may post more. Such work
        // joins the end and is run by this same loop.
        auto work = std::move(m_posted.front());
        m_posted.pop_front();
        work();
    }
}

platform::Clipboard& TerminalServices::clipboard() {
    return m_clipboard;
}

platform::HelpViewer& TerminalServices::help() {
    return m_help;
}

platform::LocalDateTime TerminalServices::now() const {
    return platform::systemNow();
}

}  // namespace tool
