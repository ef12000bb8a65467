// shell/frame_fixture.h
//
// The main frame on its own, with the scripted services and the frame window,
// and the stand-in windows of test_windows.h opened in it.

#pragma once
#include <string>
#include <vector>

#include "shell/fake_main_frame_window.h"
#include "shell/main_frame.h"
#include "shell/test_windows.h"
#include "support/fake_services.h"

namespace fixture {

struct FrameBench {
    FrameBench() { window.setHandler(frame); }

    TestListWindow& openList(const std::string& name) { return openTestList(frame, log, name); }
    TestCalendarWindow& openCalendar(const std::string& name, bool agrees = true) {
        return openTestCalendar(frame, log, name, agrees);
    }

    std::vector<std::string> log;  // outlives the windows, which write to it when they close
    support::FakeServices ui;
    FakeMainFrameWindow window;
    shell::MainFrame frame{ui, window};
};

}  // namespace fixture
