// The frame of the benchmarks that open list windows: it owns the windows,
// closes them all on request and passes the book's notices on to them.

#pragma once
#include <memory>
#include <vector>

#include "platform/frame_menu.h"
#include "support/fake_window_system.h"
#include "ui/list/appointment_list_window.h"
#include "ui/views_listener.h"

namespace bench {

class ListFrame final : public platform::FrameMenu, public fixture::ViewsListener {
public:
    explicit ListFrame(support::FakeWindowSystem& windows) : ViewsListener(windows) {}
    void enableCommands(platform::CommandGroup, bool) override {}
    void iconSwitch(bool) override {}
    void open(std::unique_ptr<ui::AppointmentListWindow> w) {
        owned.push_back(std::move(w));
        windows().open(*owned.back());
    }
    void closeAll() {
        for (auto& w : owned) {
            windows().close(*w);
        }
        owned.clear();
    }
    std::vector<std::unique_ptr<ui::AppointmentListWindow>> owned;
};

}  // namespace bench
