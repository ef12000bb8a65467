#include "platform/qt/qt_timer.h"

#include <algorithm>
#include <limits>

namespace platform::qt {

QtTimer::QtTimer() {
    m_timer.setSingleShot(true);
    // Reminders are due to the minute; a coarse timer lets the system bundle wake-ups.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The work may start the timer again, so it runs from a copy.
        auto due = m_due;
        if (due) {
            due();
        }
    });
}

void QtTimer::start(std::int64_t milliseconds, std::function<void()> due) {
    m_due = std::move(due);
    const std::int64_t clamped =
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max());
    m_timer.start(static_cast<int>(clamped));
}

void QtTimer::stop() {
    m_timer.stop();
    m_due = nullptr;
}

}  // namespace platform::qt
