// platform/qt/qt_progress.h
//
// The progress window of a long run: it appears only after about a second,
// shows the run's text and a cancel button, and lets the desktop repaint while the
// run goes on. Updates are looked at a few dozen times a second at most, so a
// run that updates after every step pays next to nothing for them.

#pragma once
#include <QElapsedTimer>
#include <memory>
#include <string_view>

#include "platform/progress.h"

class QProgressDialog;
class QWidget;

namespace platform::qt {

class QtProgress final : public Progress {
public:
    // `cancel`: the text of the cancel button (ANSI).
    QtProgress(QWidget* owner, std::string_view caption, std::string_view cancel);
    ~QtProgress() override;

    void update(int done, int total, std::string_view text) override;
    [[nodiscard]] bool cancelled() override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceUpdate;
    bool m_cancelled = false;
};

}  // namespace platform::qt
