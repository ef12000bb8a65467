// shell/core_subsystems.h
//
// The real global state of a run, owned here for the whole run: exactly one
// calendar, one department list, one area list, the settings, the record store
// with its page cache, and the appointment book. The application calls the steps
// in order (shell/subsystems.h); windows and commands reach the objects through
// the accessors, never through globals.

#pragma once
#include <memory>
#include <string>

#include "appointments/appointment_book.h"
#include "appointments/caching_file_system.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "settings/settings.h"
#include "shell/subsystems.h"
#include "store/record_store.h"

namespace shell {

inline constexpr const char* kCalendarFileName = "D_KAL.DK3";

class CoreSubsystems final : public Subsystems {
public:
    // `programDirectory`: the directory of the program file, with or without "/".
    CoreSubsystems(platform::FileSystem& files, platform::Services& services,
                   std::string programDirectory);
    ~CoreSubsystems() override;
    CoreSubsystems(const CoreSubsystems&) = delete;
    CoreSubsystems& operator=(const CoreSubsystems&) = delete;

    bool loadCalendar() override;
    void loadSettings() override;
    void loadLists() override;
    bool initPageCache() override;
    bool openBook() override;
    [[nodiscard]] bool hasCalendar() const override { return m_calendar != nullptr; }
    [[nodiscard]] bool hasBook() const override { return m_book != nullptr && m_book->isOpen(); }
    bool askSaveCalendar() override;
    bool closeBookAsking() override;
    void release() override;

    // Preconditions: hasCalendar(), hasBook().
    [[nodiscard]] calendar::Calendar& calendar() { return *m_calendar; }
    [[nodiscard]] appointments::AppointmentBook& book() { return *m_book; }
    [[nodiscard]] master_data::DepartmentList& departments() { return m_departments; }
    [[nodiscard]] master_data::AreaList& areas() { return m_areas; }
    [[nodiscard]] settings::Settings& settings() { return m_settings; }
    [[nodiscard]] const std::string& programDirectory() const { return m_programDirectory; }
    // Where the list files are, for the editing of departments and areas.
    [[nodiscard]] master_data::ListFiles listFiles();

private:
    platform::FileSystem& m_files;
    platform::Services& m_services;
    std::string m_programDirectory;
    std::unique_ptr<calendar::Calendar> m_calendar;
    settings::Settings m_settings;
    master_data::DepartmentList m_departments;
    master_data::AreaList m_areas;
    // The book's one file layer: reads are cached in blocks and its index files are
    // written at close, which is safe because any other end makes the next start
    // rebuild them.
    appointments::CachingFileSystem m_bookFiles;
    store::RecordStore m_store;
    std::unique_ptr<appointments::AppointmentBook> m_book;
};

}  // namespace shell
