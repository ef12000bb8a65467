#include "support/answering_services.h"

namespace support {

platform::Answer AnsweringServices::messageBox(const platform::Message& message) {
    ++messages;
    if (onMessage) {
        onMessage(message);
    }
    if (message.caption.ends_with("Wiederholen?")) {
        ++errorDialogs;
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

platform::Cursor AnsweringServices::setCursor(platform::Cursor cursor) {
    const platform::Cursor before = m_cursor;
    m_cursor = cursor;
    return before;
}

}  // namespace support
