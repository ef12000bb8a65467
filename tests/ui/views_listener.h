// The main frame's part in storing, for the window tests: every open window that
// is a BookListener hears of each stored change, as the frame passes it on.

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_listener.h"
#include "platform/document_window.h"
#include "support/fake_window_system.h"

namespace fixture {

class ViewsListener : public appointments::BookListener {
public:
    explicit ViewsListener(support::FakeWindowSystem& windows) : m_windows(windows) {}

    void appointmentRemoved(const appointments::Appointment& old) override {
        forEachView([&](appointments::BookListener& view) { view.appointmentRemoved(old); });
    }
    void appointmentAdded(const appointments::Appointment& added) override {
        forEachView([&](appointments::BookListener& view) { view.appointmentAdded(added); });
    }
    void closeViews() override {}

protected:
    [[nodiscard]] support::FakeWindowSystem& windows() const { return m_windows; }

private:
    template <typename Tell>
    void forEachView(Tell tell) {
        for (platform::DocumentWindow* w : m_windows.windows()) {
            if (auto* view = dynamic_cast<appointments::BookListener*>(w)) {
                tell(*view);
            }
        }
    }

    support::FakeWindowSystem& m_windows;
};

}  // namespace fixture
