/*
 * Answers message boxes and dialogs from the settings given at construction, with nobody to wait
 * for; the run of retries, the queue of posted work and the cursor carry over from call to call.
 */
#include "support/answering_services.h"

#include <utility>

namespace support {

platform::Answer AnsweringServices::messageBox(const platform::Message& message) {
    messages.push_back(message.text);
    if (onMessage) {
        onMessage(message);
    }
    if (message.caption.ends_with("Wiederholen?")) {
        ++errorDialogs;
        // With retriesInARow 2, error boxes in a row get Yes, Yes, No; the No clears the count, so
        // a fourth gets Yes again.
        if (m_retries < m_answers.retriesInARow) {
            ++m_retries;
            return platform::Answer::Yes;
        }
        m_retries = 0;
        return platform::Answer::No;
    }
    m_retries = 0;
    return message.buttons == platform::Buttons::Ok ? platform::Answer::Ok
                                                    : m_answers.otherQuestions;
}

int AnsweringServices::runDialog(const platform::FormTemplate& form,
                                 platform::DialogProcedure& procedure) {
    ++dialogs;
    return onDialog ? onDialog(form, procedure) : platform::kIdCancel;
}

void AnsweringServices::post(std::function<void()> work) {
    if (m_answers.postLater) {
        m_posted.push_back(std::move(work));
    } else {
        work();
    }
}

void AnsweringServices::runPosted() {
    while (!m_posted.empty()) {
        // Taken off the queue before it runs, since the work may itself post and so change the
        // queue.
        auto work = std::move(m_posted.front());
        m_posted.pop_front();
        work();
    }
}

platform::Cursor AnsweringServices::setCursor(platform::Cursor cursor) {
    const platform::Cursor before = m_cursor;
    m_cursor = cursor;
    return before;
}

}  // namespace support
