/*
 * Derives a repeatable event identifier by hashing an appointment's fields and appending its date,
 * then numbers repeats within one EventUids object.
 */
#include "ical/event_uid.h"

#include <cstdio>

#include "calendar/date.h"

namespace ical {
namespace {

class Fnv {
public:
    void add(std::uint8_t byte) {
        m_hash ^= byte;
        m_hash *= 1099511628211ULL;
    }
    void addNumber(std::int64_t value) {
        // Feeds eight bytes, lowest first, whatever the field's own width or the machine's byte
        // order. Changing this, or the order of fields below, changes the UIDs of appointments
        // already exported.
        for (int i = 0; i < 8; ++i) {
            add(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    }
    [[nodiscard]] std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ULL;
};

}  // namespace

std::string baseUid(const appointments::Appointment& a) {
    Fnv hash;
    hash.addNumber(a.date);
    hash.addNumber(a.start);
    hash.addNumber(a.department);
    hash.addNumber(a.area);
    hash.addNumber(static_cast<std::int64_t>(a.text.size()));
    for (const char c : a.text) {
        hash.add(static_cast<std::uint8_t>(c));
    }
    const calendar::CalendarDate d = calendar::dateOf(a.date);
    char text[64];
    std::snprintf(text, sizeof text, "k-%016llx-%04d%02d%02d@kordavin",
                  static_cast<unsigned long long>(hash.value()), d.year, d.month, d.day);
    return text;
}

std::string EventUids::next(const appointments::Appointment& a) {
    std::string uid = baseUid(a);
    // Counts by base UID: the first keeps it unchanged, the third gets "-3" before the "@".
    const int seen = ++m_seen[uid];
    if (seen > 1) {
        uid.insert(uid.find('@'), "-" + std::to_string(seen));
    }
    return uid;
}

}  // namespace ical
