/*
 * Brings the run up step by step and takes it down again, leaving the real work to the subsystems,
 * the frame and the working directory. The constructor hooks canCloseFrame into the frame, so
 * closing is decided here. The start stops at the first required step that fails and tells the
 * caller through StartResult whether the message loop has work. After the loop, shutdown removes
 * the windows, releases the data and goes back to the former directory.
 */
#include "shell/application.h"

#include "platform/charset.h"
#include "resources/string_table.h"

namespace shell {

bool namesAppointmentFile(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    std::string upper = arguments.front();
    // Only a to z are changed, so the result does not depend on the locale: data/plan.ter becomes
    // DATA/PLAN.TER and matches.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper.find("PLAN.TER") != std::string::npos;
}

std::string lockMessage(platform::LockState state, const std::string& programDirectory) {
    const std::string directory = platform::utf8ToAnsi(programDirectory);
    switch (state) {
        case platform::LockState::Busy:
            return resources::loadString(kSecondCopyString);
        case platform::LockState::MissingDirectory:
            return resources::loadStringWith(kMissingDirectoryString, directory);
        case platform::LockState::NotWritable:
            return resources::loadStringWith(kReadOnlyDirectoryString, directory);
        case platform::LockState::Acquired:
        case platform::LockState::Failed:
            break;
    }
    return resources::loadStringWith(kLockFailedString, directory);
}

Application::Application(platform::Services& services, platform::MainFrameWindow& window,
                         Subsystems& subsystems, WorkingDirectory& directory)
    : m_services(services),
      m_window(window),
      m_subsystems(subsystems),
      m_directory(directory),
      m_frame(services, window) {
    m_frame.setCloseCheck([this] { return canCloseFrame(); });
}

StartResult Application::start(const StartOptions& options) {
    if (options.lock != platform::LockState::Acquired) {
        m_services.fatalExit(lockMessage(options.lock, options.programDirectory));
        return StartResult::Refused;
    }
    m_frame.create(namesAppointmentFile(options.arguments));
    m_frame.loadAccelerators();

    if (!m_subsystems.loadCalendar()) {
        m_window.quit(1);
        return StartResult::Ended;
    }

    m_formerDirectory = m_directory.current();
    std::string programDirectory = options.programDirectory;
    // Trailing slashes go, but a lone one is kept: /opt/kdw// becomes /opt/kdw, while / stays the
    // root.
    while (programDirectory.size() > 1 && programDirectory.back() == '/') {
        programDirectory.pop_back();
    }
    m_directoryChanged = m_directory.change(programDirectory);

    m_subsystems.loadSettings();
    m_subsystems.loadLists();
    // The order counts: without a page cache the book is not even tried.
    if (!m_subsystems.initPageCache() || !m_subsystems.openBook()) {
        m_window.quit(1);
        return StartResult::Ended;
    }
    return StartResult::Running;
}

bool Application::canCloseFrame() {
    if (m_subsystems.hasCalendar() && !m_subsystems.askSaveCalendar()) {
        return false;
    }
    // Reached only when the calendar question was not cancelled; a cancel here keeps the frame
    // open although the calendar may already be saved.
    if (m_subsystems.hasBook() && !m_subsystems.closeBookAsking()) {
        return false;
    }
    m_services.help().quit();
    return true;
}

void Application::shutdown() {
    if (m_shutDown) {
        return;
    }
    m_shutDown = true;
    // Windows go before the data they work on, which release takes away.
    m_frame.destroyChildren();
    m_subsystems.release();
    if (m_directoryChanged && !m_formerDirectory.empty()) {
        m_directory.change(m_formerDirectory);
    }
}

}  // namespace shell
