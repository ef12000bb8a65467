#include "appointments/conflict_check.h"

#include <cstdio>

#include "appointments/free_slot_search.h"
#include "calendar/date.h"
#include "resources/forms_book.h"
#include "resources/string_table.h"
#include "util/time_text.h"

namespace appointments {
namespace {

using Kind = ConflictOutcome::Kind;

bool isItself(const Appointment& a, std::int32_t recordNumber) {
    return a.recordNumber != 0 && recordNumber == a.recordNumber;
}

class ConflictProcedure final : public platform::DialogProcedure {
public:
    ConflictProcedure(std::string appointment, std::string problem, bool canAdjust)
        : m_appointment(std::move(appointment)),
          m_problem(std::move(problem)),
          m_canAdjust(canAdjust) {}

    void init(platform::Controls& c) override {
        c.setText(resources::kConflictAppointment, m_appointment);
        c.setText(resources::kConflictProblem, m_problem);
        if (!m_canAdjust) {
            c.setVisible(resources::kConflictAdjust, false);
        }
    }
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        if (id == resources::kConflictCancel || id == resources::kConflictFindFree ||
            (id == resources::kConflictAdjust && m_canAdjust)) {
            c.end(id);
        }
    }

private:
    std::string m_appointment;
    std::string m_problem;
    bool m_canAdjust;
};

}  // namespace

ConflictOutcome checkConflict(AppointmentBook& book, const Appointment& a) {
    if (!a.hasTime()) {
        return {Kind::Free};
    }
    if (!book.useAreaIndex()) {
        return {Kind::Error};
    }
    const Key k = areaKey(a.area, a.date, a.start, 0);
    const std::string low(reinterpret_cast<const char*>(k.data()), k.size());
    std::string key = low;
    std::int32_t n = 0;
    bool found = false;
    if (!book.seekKey(IndexKind::Area, n, key, found) ||
        !book.previousEntry(IndexKind::Area, n, key, found)) {
        return {Kind::Error};
    }
    if (found && isItself(a, n) && !book.previousEntry(IndexKind::Area, n, key, found)) {
        return {Kind::Error};
    }
    if (found) {
        Appointment p;
        p.recordNumber = n;
        if (!book.readAppointment(p)) {
            return {Kind::Error};
        }
        if (p.date == a.date && p.area == a.area && p.hasTime() && a.start - p.start < p.duration) {
            return {Kind::Busy};
        }
    }
    key = low;
    if (!book.seekKey(IndexKind::Area, n, key, found)) {
        return {Kind::Error};
    }
    if (!found) {
        return {Kind::Free};
    }
    if (isItself(a, n)) {
        if (!book.nextEntry(IndexKind::Area, n, key, found)) {
            return {Kind::Error};
        }
        if (!found) {
            return {Kind::Free};
        }
    }
    Appointment q;
    q.recordNumber = n;
    if (!book.readAppointment(q)) {
        return {Kind::Error};
    }
    if (q.date != a.date || !q.hasTime() || q.area != a.area) {
        return {Kind::Free};
    }
    if (q.start == a.start) {
        return {Kind::Busy};
    }
    if (q.start - a.start >= a.duration) {
        return {Kind::Free};
    }
    return {Kind::Shorter, q.start - a.start};
}

bool resolveConflict(BookContext& context, Appointment& a, const ConflictOutcome& outcome) {
    switch (outcome.kind) {
        case Kind::Free:
            return true;
        case Kind::Error:
            return false;
        case Kind::Busy:
        case Kind::Shorter:
            break;
    }
    const bool shorter = outcome.kind == Kind::Shorter;
    std::string problem;
    if (shorter) {
        const std::string format = resources::loadString(60);
        const auto at = format.find("%d");
        problem = at == std::string::npos ? format
                                          : format.substr(0, at) + std::to_string(outcome.minutes) +
                                                format.substr(at + 2);
    } else {
        problem = resources::loadString(61);
    }
    const std::string line = calendar::dateText(a.date) + ", " + util::formatTime(a.start) + " - " +
                             util::formatTime(a.start + a.duration) + ": " +
                             symbolOfArea(context.areas, a.area) + " " + a.text;
    ConflictProcedure procedure(line, problem, shorter);
    const int answer = context.book.services().runDialog(resources::conflictForm(), procedure);
    if (answer == resources::kConflictAdjust && shorter) {
        a.duration = static_cast<std::int16_t>(outcome.minutes);
        return true;
    }
    if (answer == resources::kConflictFindFree) {
        return findFreeSlot(context, a);
    }
    return false;
}

}  // namespace appointments
