// reminders/reminder_scheduler.h
//
// The desktop notifications before the timed appointments of today in the
// chosen areas, while the planner runs. Today's appointments are read once a
// day through the query and followed afterwards through the book's notices, so
// a moved appointment reminds at its new time and a deleted one not at all.
//
// When: `minutes` before the start. An appointment whose reminder time has
// passed but which has not begun yet (the planner started late, or it was
// entered at short notice) is reminded at once; one that has begun never. An
// appointment is reminded once: changing only its text, or the settings, does
// not remind again. The day's change is noticed at the first wake-up after
// midnight (the wake-ups come at least every ten minutes, so a clock that jumps
// or a machine that slept is caught up with).
//
// Where no notification service answers, a message says so once per run.

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "appointments/appointment.h"
#include "appointments/book_listener.h"
#include "calendar/date.h"
#include "platform/notifier.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "settings/settings.h"

namespace reminders {

// The longest sleep between two looks at the clock.
inline constexpr std::int64_t kMaxSleepSeconds = 600;

class ReminderScheduler final : public appointments::BookListener {
public:
    // Every appointment of the day into the vector; false when the book could not
    // be read (tried again at the next wake-up).
    using DayQuery =
        std::function<bool(calendar::DayNumber, std::vector<appointments::Appointment>&)>;

    // All must outlive the scheduler. The services are the clock and show the
    // message of a missing service.
    ReminderScheduler(platform::Services& services, platform::Notifier& notifier,
                      platform::Timer& timer, DayQuery query);
    ~ReminderScheduler() override;
    ReminderScheduler(const ReminderScheduler&) = delete;
    ReminderScheduler& operator=(const ReminderScheduler&) = delete;

    // Starts, or goes on with new settings: today's appointments are read again
    // and the due ones reminded of at the next wake-up (at once).
    void configure(const settings::ReminderSettings& settings);
    // No more wake-ups (the end of the run).
    void stop();
    // The timer's work: a new day is read, every due reminder shown, the next
    // wake-up set.
    void wake();

    // The start times (minutes after midnight) of the reminders still to come
    // today, in the order of their reminder times.
    [[nodiscard]] std::vector<std::int16_t> pendingStarts() const;

    // --- appointments::BookListener --------------------------------------------
    void appointmentRemoved(const appointments::Appointment& old) override;
    void appointmentAdded(const appointments::Appointment& added) override;
    // Packing renumbers the records; the day is read again.
    void closeViews() override;

private:
    struct Entry {
        appointments::Appointment appointment;
        bool shown = false;
    };

    [[nodiscard]] bool wanted(const appointments::Appointment& a) const;
    [[nodiscard]] int dueMinute(const Entry& entry) const;
    [[nodiscard]] bool wasShown(const appointments::Appointment& a) const;
    void load(calendar::DayNumber day);
    void showDue(int nowMinute);
    void show(Entry& entry);
    void schedule();

    platform::Services& m_services;
    platform::Notifier& m_notifier;
    platform::Timer& m_timer;
    DayQuery m_query;
    settings::ReminderSettings m_settings;
    bool m_running = false;
    bool m_loaded = false;
    bool m_toldNoService = false;
    calendar::DayNumber m_day = 0;
    std::vector<Entry> m_entries;
    // The reminders shown today, so that reading the day again does not repeat them.
    std::vector<appointments::Appointment> m_shown;
    // A removal that may be the first half of a change: its start and whether it
    // had been reminded of.
    std::optional<std::pair<std::int16_t, bool>> m_lastRemoved;
};

}  // namespace reminders
