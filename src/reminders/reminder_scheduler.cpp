/*
 * Keeps the current day's wanted appointments in memory and reminds of them with a single timer.
 * The cycle is wake(), which loads the day if needed, shows what is due through showDue() and sets
 * the timer again in schedule(). Appointments added or removed in between adjust the list and
 * reschedule without reading the day again. m_shown remembers the reminders given on this day and
 * survives reloads, so that none is repeated.
 */
#include "reminders/reminder_scheduler.h"

#include <algorithm>

#include "resources/string_table.h"
#include "util/time_text.h"

namespace reminders {
namespace {

constexpr int kTitleString = 4700;      // "Termin um %s"
constexpr int kNoServiceString = 4701;  // no notification service
constexpr int kCaptionString = 4702;    // "Erinnerung"
constexpr int kMinutesPerDay = 1440;

calendar::DayNumber dayOf(const platform::LocalDateTime& now) {
    return calendar::dayNumberOf(now.day, now.month, now.year);
}

// Length and record number are left out, so an appointment that differs in nothing else counts as
// already shown.
bool sameReminder(const appointments::Appointment& a, const appointments::Appointment& b) {
    return a.date == b.date && a.start == b.start && a.department == b.department &&
           a.area == b.area && a.text == b.text;
}

}  // namespace

ReminderScheduler::ReminderScheduler(platform::Services& services, platform::Notifier& notifier,
                                     platform::Timer& timer, DayQuery query)
    : m_services(services), m_notifier(notifier), m_timer(timer), m_query(std::move(query)) {}

ReminderScheduler::~ReminderScheduler() {
    stop();
}

// Clearing m_loaded makes the next wake-up filter the day again with the new areas. Reminders
// already shown stay remembered.
void ReminderScheduler::configure(const settings::ReminderSettings& settings) {
    m_settings = settings;
    m_running = true;
    m_loaded = false;
    m_timer.start(0, [this] { wake(); });
}

void ReminderScheduler::stop() {
    m_running = false;
    // The waiting callback holds a pointer to this object, so the destructor depends on this call
    // to drop it.
    m_timer.stop();
}

bool ReminderScheduler::wanted(const appointments::Appointment& a) const {
    // The binary search needs the areas in the settings to be sorted in ascending order.
    return a.hasTime() && a.start >= 0 && a.start < kMinutesPerDay &&
           std::binary_search(m_settings.areas.begin(), m_settings.areas.end(), a.area);
}

int ReminderScheduler::dueMinute(const Entry& entry) const {
    // Can be negative: a start at minute 10 with 30 minutes' notice gives -20. Such a reminder is
    // due at the first wake-up of its own day, not on the evening before.
    return entry.appointment.start - m_settings.minutes;
}

bool ReminderScheduler::wasShown(const appointments::Appointment& a) const {
    return std::any_of(m_shown.begin(), m_shown.end(),
                       [&](const appointments::Appointment& s) { return sameReminder(s, a); });
}

void ReminderScheduler::load(calendar::DayNumber day) {
    // Shown reminders are forgotten on a change of day but kept when the same day is read again.
    if (day != m_day) {
        m_shown.clear();
    }
    m_day = day;
    m_entries.clear();
    m_lastRemoved.reset();
    std::vector<appointments::Appointment> all;
    m_loaded = m_query(day, all);
    if (!m_loaded) {
        return;
    }
    for (appointments::Appointment& a : all) {
        if (a.date == day && wanted(a)) {
            // Has to be worked out before the appointment is moved into the entry, since its text
            // may be gone afterwards.
            const bool shown = wasShown(a);
            m_entries.push_back({std::move(a), shown});
        }
    }
}

void ReminderScheduler::wake() {
    if (!m_running) {
        return;
    }
    const platform::LocalDateTime now = m_services.now();
    const calendar::DayNumber today = dayOf(now);
    if (!m_loaded || today != m_day) {
        load(today);
    }
    showDue(now.hour * 60 + now.minute);
    schedule();
}

void ReminderScheduler::showDue(int nowMinute) {
    for (Entry& entry : m_entries) {
        if (entry.shown) {
            continue;
        }
        // With start 600 and 15 minutes' notice the reminder is shown from minute 585 up to and
        // including 600; from 601 on it is dropped silently.
        if (entry.appointment.start < nowMinute) {
            // Begun already: too late to remind of.
            entry.shown = true;
        } else if (dueMinute(entry) <= nowMinute) {
            show(entry);
        }
    }
}

void ReminderScheduler::show(Entry& entry) {
    entry.shown = true;
    m_shown.push_back(entry.appointment);
    const std::string title =
        resources::loadStringWith(kTitleString, util::formatTime(entry.appointment.start));
    // The entry stays marked even if the notification fails, so it is not tried again. The message
    // about the missing service appears once for this object.
    if (!m_notifier.notify(title, entry.appointment.text) && !m_toldNoService) {
        m_toldNoService = true;
        m_services.messageBox({resources::loadString(kNoServiceString),
                               resources::loadString(kCaptionString), platform::Icon::Information,
                               platform::Buttons::Ok});
    }
}

void ReminderScheduler::schedule() {
    if (!m_running) {
        return;
    }
    // The clock is read again because showing reminders may have taken time since wake() read it.
    const platform::LocalDateTime now = m_services.now();
    const std::int64_t nowSeconds = now.hour * 3600 + now.minute * 60 + now.second;
    // Sleeps no later than midnight, so that the new day gets loaded. At 09:30:20 (34220 s) a
    // reminder due at minute 585 (35100 s) gives a delay of 880 seconds, unless the longest sleep
    // is shorter.
    std::int64_t next = std::min<std::int64_t>(kMinutesPerDay * 60, nowSeconds + kMaxSleepSeconds);
    if (!m_loaded) {
        // The book could not be read: try again at the longest sleep.
        next = nowSeconds + kMaxSleepSeconds;
    }
    for (const Entry& entry : m_entries) {
        if (!entry.shown) {
            next = std::min<std::int64_t>(next, std::int64_t{dueMinute(entry)} * 60);
        }
    }
    // A reminder already due gives a negative difference; 0 runs it as soon as the message loop
    // allows.
    const std::int64_t delay = std::max<std::int64_t>(0, next - nowSeconds);
    m_timer.start(delay * 1000, [this] { wake(); });
}

std::vector<std::int16_t> ReminderScheduler::pendingStarts() const {
    std::vector<std::int16_t> starts;
    for (const Entry& entry : m_entries) {
        if (!entry.shown) {
            starts.push_back(entry.appointment.start);
        }
    }
    // Entries stand in query order with later additions at the end, so the starts need sorting.
    std::stable_sort(starts.begin(), starts.end());
    return starts;
}

void ReminderScheduler::appointmentRemoved(const appointments::Appointment& old) {
    m_lastRemoved.reset();
    if (!m_running || !m_loaded) {
        return;
    }
    // An entry with the same record number and content is preferred, which picks the right one
    // among duplicates. Failing that, the first with equal content is taken.
    auto match = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.appointment.recordNumber == old.recordNumber && e.appointment.sameContent(old);
    });
    if (match == m_entries.end()) {
        match = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.appointment.sameContent(old); });
    }
    if (match == m_entries.end()) {
        return;
    }
    // Saved before the erase invalidates the iterator. A changed appointment arrives as a removal
    // followed by an addition, and this pair carries the shown state across.
    m_lastRemoved.emplace(match->appointment.start, match->shown);
    m_entries.erase(match);
    schedule();
}

void ReminderScheduler::appointmentAdded(const appointments::Appointment& added) {
    // The memory serves just the next addition, even one that is then ignored. After removing a
    // shown 600, adding 600 with a new text stays quiet, while adding 660 gives a new reminder.
    const auto lastRemoved = m_lastRemoved;
    m_lastRemoved.reset();
    if (!m_running || !m_loaded || added.date != m_day || !wanted(added)) {
        return;
    }
    // A change that kept the start (its text, its length) is no new reminder;
    // a move to another time is.
    const bool shown = wasShown(added) ||
                       (lastRemoved && lastRemoved->first == added.start && lastRemoved->second);
    // Remembers the changed version as well, so that a later reload of the day does not remind of
    // it again.
    if (shown && !wasShown(added)) {
        m_shown.push_back(added);
    }
    m_entries.push_back({added, shown});
    // Shown from the message loop, not inside the store that told us.
    schedule();
}

void ReminderScheduler::closeViews() {
    if (m_running) {
        // Marks the list as outdated, and the wake-up reads the day again from the message loop.
        // m_shown is kept as long as the day is the same.
        m_loaded = false;
        m_timer.start(0, [this] { wake(); });
    }
}

}  // namespace reminders
