// shell/planner_fixture.h
//
// The planner's run without a screen, for the shell's tests: a temporary program
// directory on the real disk, the scripted services, the frame window, the real
// subsystems and the frame's commands. The subsystems reach the disk through a
// layer that passes every call on until a test plans a fault in it.

#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "shell/application.h"
#include "shell/calendar_fixture.h"
#include "shell/commands.h"
#include "shell/core_subsystems.h"
#include "shell/fake_main_frame_window.h"
#include "shell/form_registry.h"
#include "support/fake_dialog.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"
#include "ui/calendar/navigation.h"

namespace fixture {

// A working directory that starts in the user's home and follows every change.
class FollowingDirectory final : public shell::WorkingDirectory {
public:
    [[nodiscard]] std::string current() const override { return m_current; }
    bool change(const std::string& directory) override {
        m_current = directory;
        return true;
    }

private:
    std::string m_current = "/home/anna";
};

struct Planner {
    Planner() { window.setHandler(application.frame()); }
    // Every dialog the run showed is a registered form, so the help-file and
    // map tests see it.
    ~Planner() {
        for (const std::string& name : ui.dialogs()) {
            const auto forms = shell::allForms();
            EXPECT_TRUE(std::any_of(
                forms.begin(), forms.end(),
                [&](const shell::RegisteredForm& entry) { return entry.form().name == name; }))
                << name << " is missing from shell/form_registry.cpp";
        }
    }
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    // D_KAL.DK3 in the program directory, written past the fault layer.
    void writeCalendar() { fixture::writeCalendarFile(dir.file("D_KAL.DK3"), disk, ui); }
    // The start-up on the program directory, with the single-instance lock held.
    shell::StartResult start() {
        return application.start({platform::LockState::Acquired, {}, dir.path()});
    }
    // PLAN.ABT and PLAN.BER in the program directory in the ASCII set, written
    // past the fault layer.
    void writeLists(master_data::DepartmentList& departments, master_data::AreaList& areas) {
        const master_data::ListFiles where{disk, ui, dir.path(), true};
        EXPECT_TRUE(master_data::saveList(where, departments));
        EXPECT_TRUE(master_data::saveList(where, areas));
    }
    // DATEDLG moved on from the calendar's date by months and days, confirmed.
    void expectDate(int months, int days) {
        ui.expectDialog("DATEDLG", [months, days](support::FakeDialog& d) {
            for (int i = 0; i < months; ++i) {
                d.press(ui::kIdMonthForward);
            }
            for (int i = 0; i < days; ++i) {
                d.press(ui::kIdDayForward);
            }
            d.press(platform::kIdOk);
        });
    }
    // start() for a test that needs the run going.
    void startRunning() { ASSERT_EQ(start(), shell::StartResult::Running); }

    // What the stand-in windows of shell/test_windows.h hear; first, so that it
    // outlives the windows the frame still holds.
    std::vector<std::string> log;
    support::TempDir dir;
    platform::PosixFileSystem disk;
    platform::FaultyFileSystem files{disk};
    support::FakeServices ui;
    FakeMainFrameWindow window;
    shell::CoreSubsystems core{files, ui, dir.directory()};
    FollowingDirectory cwd;
    shell::Application application{ui, window, core, cwd};
    shell::Commands commands{ui, files, application.frame(), core};
};

}  // namespace fixture
