// platform/qt/qt_test.h
//
// The one QApplication of the Qt tests (offscreen platform, created before the
// first test) and the fixture every Qt test uses: after each test no top-level
// window may still be open, and widgets scheduled for deletion are deleted.
// Besides, the measures the tests take of painted pictures.

#pragma once
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace fixture {

class QtTest : public ::testing::Test {
protected:
    void TearDown() override;
    // Delivers posted events (deferred deletes included) without waiting.
    static void processEvents();
    // Makes the widget's window the active one, so that its shortcuts work.
    static void activate(QWidget& widget);
};

// The widget that a modal dialog or message box shows once exec() has started;
// runs `act` on it from inside its event loop.
void whenModalShown(std::function<void(QWidget&)> act);

// The share of the pixels in the box that have the colour (shareOf) or any
// other colour (shareNot); 0 for an empty box.
double shareOf(const QImage& image, const QRect& box, const QColor& colour);
double shareNot(const QImage& image, const QRect& box, const QColor& colour);

}  // namespace fixture
