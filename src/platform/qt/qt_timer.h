// platform/qt/qt_timer.h
//
// The one-shot wake-up of platform/timer.h on a QTimer of the program's thread.

#pragma once
#include <QTimer>

#include "platform/timer.h"

namespace platform::qt {

class QtTimer final : public Timer {
public:
    QtTimer();
    void start(std::int64_t milliseconds, std::function<void()> due) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_due;
};

}  // namespace platform::qt
