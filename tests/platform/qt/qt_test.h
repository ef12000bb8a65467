// platform/qt/qt_test.h
//
// The one QApplication of the Qt tests (offscreen platform, created before the
// first test) and the fixture every Qt test uses: after each test no top-level
// window may still be open, and widgets scheduled for deletion are deleted.

#pragma once
#include <gtest/gtest.h>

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

}  // namespace fixture
