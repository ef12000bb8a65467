#include "shell/core_subsystems.h"

#include "appointments/character_set_switch.h"
#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "util/messages.h"

namespace shell {
namespace {

constexpr int kBookUnavailableString = 1204;

}  // namespace

CoreSubsystems::CoreSubsystems(platform::FileSystem& files, platform::Services& services,
                               std::string programDirectory)
    : m_files(files),
      m_services(services),
      m_programDirectory(std::move(programDirectory)),
      m_bookFiles(files, appointments::CachingFileSystem::isIndexFile),
      m_store(m_bookFiles) {}

CoreSubsystems::~CoreSubsystems() {
    release();
}

bool CoreSubsystems::loadCalendar() {
    m_calendar = calendar::loadCalendar(kCalendarFileName, m_programDirectory, m_files, m_services);
    return m_calendar != nullptr;
}

void CoreSubsystems::loadSettings() {
    const std::string iniPath = settings::settingsFilePath(m_files, m_programDirectory);
    m_settings = settings::loadSettings(m_files, m_services, iniPath);
    // A character-set switch that a crash cut short is completed before any
    // text is read, so the setting names the set the files are really in.
    appointments::finishCharacterSetSwitch(m_files, m_services, m_programDirectory, iniPath,
                                           m_settings.asciiStorage);
}

master_data::ListFiles CoreSubsystems::listFiles() {
    return {m_files, m_services, m_programDirectory, m_settings.asciiStorage};
}

void CoreSubsystems::loadLists() {
    auto lists = master_data::loadLists(listFiles());
    m_departments = std::move(lists.departments);
    m_areas = std::move(lists.areas);
}

bool CoreSubsystems::initPageCache() {
    m_store.initPageCache();
    if (!m_store.hasPageCache()) {
        util::outOfMemoryMessage(m_services);
        return false;
    }
    return true;
}

bool CoreSubsystems::openBook() {
    appointments::AppointmentBook::OpenFailure failure;
    m_book = appointments::AppointmentBook::openBook(m_services, m_store, m_programDirectory,
                                                     m_settings.asciiStorage, &failure);
    if (m_book == nullptr) {
        // Without the book the run ends; the user is told why rather than left
        // with a window that vanishes after the retry questions.
        const std::string cause =
            util::ioErrorText(failure.code) + " (" + platform::utf8ToAnsi(failure.file) + ")";
        m_services.messageBox({resources::loadStringWith(kBookUnavailableString, cause),
                               resources::loadString(40), platform::Icon::Error,
                               platform::Buttons::Ok});
    }
    return m_book != nullptr;
}

bool CoreSubsystems::askSaveCalendar() {
    if (m_calendar == nullptr || !m_calendar->modified()) {
        return true;
    }
    return calendar::saveCalendar(*m_calendar, true, m_files, m_services);
}

bool CoreSubsystems::closeBookAsking() {
    if (!hasBook()) {
        return true;
    }
    return m_book->closeBook(true);
}

void CoreSubsystems::release() {
    // The lists were written whenever they were edited; nothing is saved here.
    m_areas = master_data::AreaList();
    m_departments = master_data::DepartmentList();
    m_calendar.reset();
    if (hasBook()) {
        m_book->closeBook(false);
    }
    m_book.reset();
}

}  // namespace shell
