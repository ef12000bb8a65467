// shell/application.h
//
// The application object: builds the run's global state in a fixed order,
// creates the main frame, and at the end asks about unsaved work and takes
// everything down in a fixed order. The program (kdw) creates it with the
// services, the frame window and the subsystems, calls start, runs the message
// loop when start says so, and calls shutdown after the loop:
//
//     shell::CoreSubsystems core(files, services, programDirectory);
//     shell::PosixWorkingDirectory cwd;
//     shell::Application app(services, frameWindow, core, cwd);
//     frameWindow.setHandler(&app.frame());
//     shell::Commands commands(services, files, app.frame(), core);
//     const auto result = app.start({lock.acquire(programDirectory), arguments, programDirectory});
//     if (result == shell::StartResult::Refused) return 1;
//     const int code = qApp->exec();   // ends at once after StartResult::Ended (quit 1)
//     app.shutdown();
//
// Everything above must outlive the message loop; the document windows opened
// by the frame are destroyed in shutdown.
//
// Start-up: refuse a second copy; create and show the frame (command groups
// grayed; command 116 posted when the first argument names PLAN.TER); the
// accelerators; the calendar (without one the run ends); the program directory
// made current, the former one remembered; the settings, which come before any
// text because the character-set setting decodes the names; the department and
// area lists; the page cache; the appointment book (without one the run ends).
// A failed step stops start-up there: nothing after it runs, so a run that is
// about to end creates no appointment files.

#pragma once
#include <string>
#include <vector>

#include "platform/main_frame_window.h"
#include "platform/services.h"
#include "platform/single_instance_lock.h"
#include "shell/main_frame.h"
#include "shell/subsystems.h"
#include "shell/working_directory.h"

namespace shell {

// The message of a second copy of the program (a string of the string table),
// and those of a program directory in which the lock cannot be taken at all.
inline constexpr int kSecondCopyString = 1200;
inline constexpr int kMissingDirectoryString = 1201;
inline constexpr int kReadOnlyDirectoryString = 1202;
inline constexpr int kLockFailedString = 1203;

struct StartOptions {
    // What the platform says of the program directory's lock.
    platform::LockState lock = platform::LockState::Acquired;
    // The command-line arguments after the program name.
    std::vector<std::string> arguments;
    // The directory of the program file.
    std::string programDirectory;
};

enum class StartResult {
    Running,  // run the message loop
    Refused,  // the lock was not taken: the fatal message was shown, nothing else happened
    Ended,    // a failed step asked the frame to quit with code 1; the loop ends at once
};

// What the start says when the program directory's lock was not taken: a
// second copy only when another process holds it.
std::string lockMessage(platform::LockState state, const std::string& programDirectory);

// True when the first argument, in capitals, contains "PLAN.TER".
bool namesAppointmentFile(const std::vector<std::string>& arguments);

class Application {
public:
    Application(platform::Services& services, platform::MainFrameWindow& window,
                Subsystems& subsystems, WorkingDirectory& directory);

    StartResult start(const StartOptions& options);

    // The frame's close check (command 24340, the system menu, the desktop ending):
    // the calendar's save question, then the book's question; Cancel at either
    // keeps the program running. Then the help viewer is told to close.
    bool canCloseFrame();

    // After the message loop: the children are destroyed, the lists, the calendar
    // and the book released, and the former current directory made current again.
    void shutdown();

    [[nodiscard]] MainFrame& frame() { return m_frame; }
    [[nodiscard]] Subsystems& subsystems() { return m_subsystems; }
    [[nodiscard]] const std::string& formerDirectory() const { return m_formerDirectory; }

private:
    platform::Services& m_services;
    platform::MainFrameWindow& m_window;
    Subsystems& m_subsystems;
    WorkingDirectory& m_directory;
    MainFrame m_frame;
    std::string m_formerDirectory;
    bool m_directoryChanged = false;
    bool m_shutDown = false;
};

}  // namespace shell
