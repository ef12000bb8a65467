#include "platform/qt/qt_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <limits>

#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

constexpr qint64 kShowAfterMs = 1000;
constexpr qint64 kUpdateEveryMs = 50;

}  // namespace

QtProgress::QtProgress(QWidget* owner, std::string_view caption, std::string_view cancel) {
    m_dialog = std::make_unique<QProgressDialog>(owner);
    m_dialog->setWindowTitle(toQString(caption));
    // Enter does not stop a run by accident: only a click, its access key or Escape do.
    auto* button = new QPushButton(toQString(cancel), m_dialog.get());
    button->setAutoDefault(false);
    button->setDefault(false);
    m_dialog->setCancelButton(button);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Shown by update() alone: the dialog's own timer would show it at once, in
    // the middle of a question the run asks (and take that question's keys).
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->setRange(0, 0);
    m_dialog->setMinimumWidth(320);
    m_dialog->hide();
    QObject::connect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(),
                     [this] { m_cancelled = true; });
    m_sinceStart.start();
    m_sinceUpdate.start();
}

QtProgress::~QtProgress() {
    m_dialog->hide();
}

void QtProgress::update(int done, int total, std::string_view text) {
    if (m_sinceUpdate.elapsed() < kUpdateEveryMs) {
        return;
    }
    m_sinceUpdate.restart();
    if (m_sinceStart.elapsed() < kShowAfterMs) {
        return;
    }
    m_dialog->setLabelText(toQString(text));
    m_dialog->setRange(0, total > 0 ? total : 0);
    if (total > 0) {
        m_dialog->setValue(std::min(done, total));
    }
    if (!m_dialog->isVisible()) {
        m_dialog->show();
    }
    // Lets the window paint and the button be pressed.
    QCoreApplication::processEvents();
}

bool QtProgress::cancelled() {
    return m_cancelled;
}

}  // namespace platform::qt
