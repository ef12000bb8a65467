/*
 * Creates a single QApplication ahead of the tests, pumps events for them and measures how much of
 * a picture has a colour. The fixture's teardown flushes pending events and then looks for windows
 * left visible. A test of a modal dialog has to schedule its action before exec(), which blocks
 * until something inside the dialog's loop ends it.
 */
#include "platform/qt/qt_test.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace fixture {
namespace {

class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // Tests never show windows on the host's screen.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QApplication refers to argc and argv for its whole life, so both are members declared ahead
    // of m_app and destroyed after it.
    int m_argc = 1;
    char m_name[8] = "test_qt";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void QtTest::processEvents() {
    // Outside a running event loop processEvents() leaves deferred deletes pending; the second
    // such call takes those that the handlers have just scheduled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtTest::TearDown() {
    processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << "still open: " << widget->metaObject()->className()
                                          << " " << widget->windowTitle().toStdString();
    }
}

void QtTest::activate(QWidget& widget) {
    widget.show();
    QWidget* window = widget.window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    processEvents();
}

void whenModalShown(std::function<void(QWidget&)> act) {
    // Polls from inside the dialog's own event loop until the dialog is up.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before act, which may run a nested event loop where the timer would fire
            // again. Deletion is deferred because the timer's own signal is still being delivered.
            timer->stop();
            timer->deleteLater();
            act(*modal);
        }
    });
    timer->start();
}

namespace {

template <class Counts>
double shareWhere(const QImage& image, const QRect& box, Counts counts) {
    int hits = 0;
    int all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ++all;
            hits += counts(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    // QRect edges are inclusive: a 2 by 2 box at the origin covers 0 to 1, and one hit gives 1/4 =
    // 0.25.
    return all == 0 ? 0.0 : static_cast<double>(hits) / all;
}

}  // namespace

double shareOf(const QImage& image, const QRect& box, const QColor& colour) {
    return shareWhere(image, box, [&](const QColor& pixel) { return pixel == colour; });
}

double shareNot(const QImage& image, const QRect& box, const QColor& colour) {
    return shareWhere(image, box, [&](const QColor& pixel) { return pixel != colour; });
}

}  // namespace fixture
