// setup/installation.h
//
// One run of the installer: the fixed sequence of steps that puts the planner
// into a directory of the user's choice. In order: ask for the program directory
// (default ~/KORDAVIN), make it, unpack every *.LZH archive of the medium there
// with the extractor LHA (one start per archive, without a shell), wait for it
// within a bound, let the user choose the country calendar (KALDLG) and copy it
// to D_Kal.DK3, make the desktop's menu entry, on request register the
// appointment file type with the planner as its application, open the
// documentation, and close with LASTDLG. A cancel or a failure that leaves no
// usable planner ends the run at that step with a message; the menu entry and
// the file type are extras whose failure is reported and passed over.

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/services.h"
#include "setup/country_dialog.h"
#include "setup/installer_system.h"

namespace setup {

// How long the unpacking may take in all, and how often it is looked at.
inline constexpr int kUnpackBoundMilliseconds = 120'000;
inline constexpr int kLookIntervalMilliseconds = 100;
// The bound for the desktop's MIME database tool.
inline constexpr int kToolBoundMilliseconds = 30'000;
// How long the documentation viewer is watched for a failure; it goes on after.
inline constexpr int kViewerWatchMilliseconds = 3'000;

enum class InstallationEnd {
    Cancelled,        // the user cancelled the directory question or KALDLG
    NoDirectory,      // the program directory could not be made
    UnpackingFailed,  // no archives, the extractor failed, or PLAN.BER is missing
    CalendarFailed,   // D_Kal.DK3 could not be written
    Completed,        // LASTDLG was shown
};

class Installation {
public:
    Installation(platform::Services& services, platform::FileSystem& files,
                 InstallerSystem& system);

    InstallationEnd run();

    // The program directory in use (UTF-8, no trailing "/"); empty before step 3.
    [[nodiscard]] const std::string& programDirectory() const { return m_target; }

private:
    bool askProgramDirectory(std::string& target);
    bool makeProgramDirectory(std::string& target);
    bool unpackArchives();
    bool runExtractor(const std::string& extractor, const std::string& archive,
                      std::int64_t deadline);
    bool installCalendar(Country country);
    bool makeMenuEntry();
    void associateAppointmentFiles(bool menuEntryMade);
    // The program's exit code, or nullopt when it ran past the deadline and was
    // stopped.
    std::optional<int> waitForProgram(ProcessId process, std::int64_t deadline);
    bool updateMimeDatabase(const std::string& mimeDirectory);
    void openDocumentation();

    // A failure that ends the installation.
    void showError(std::string_view text);

    platform::Services& m_services;
    platform::FileSystem& m_files;
    InstallerSystem& m_system;
    std::string m_setupDirectory;
    std::string m_target;
    std::string m_failure;  // why the last extractor run failed
};

}  // namespace setup
