/*
 * Decides whether an appointment's time is free in its area by reading at most one neighbour on
 * each side in the area index. The earlier one can only block the start; the later one can block
 * it or limit the duration. Any failing book call ends the check with Error.
 */
#include "appointments/conflict_check.h"

#include <cstdio>

#include "calendar/date.h"

namespace appointments {
namespace {

using Kind = ConflictOutcome::Kind;

// Record number 0 matches nothing, so an appointment without a record has no entry to skip.
bool isItself(const Appointment& a, std::int32_t recordNumber) {
    return a.recordNumber != 0 && recordNumber == a.recordNumber;
}

}  // namespace

ConflictOutcome checkConflict(AppointmentBook& book, const Appointment& a) {
    if (!a.hasTime()) {
        return {Kind::Free};
    }
    if (!book.useAreaIndex()) {
        return {Kind::Error};
    }
    const Key k = areaKey(a.area, a.date, a.start, 0);
    const std::string low = keyText(k);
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
        // A neighbour at 600 lasting 30 blocks 615 (15 < 30) but not 630, where it has just ended.
        if (p.date == a.date && p.area == a.area && p.hasTime() && a.start - p.start < p.duration) {
            return {Kind::Busy};
        }
    }
    // The walk back was handed key to change, so the second seek starts from the saved copy.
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
    // Wished 600 for 60 minutes with the next at 630: 30 minutes remain.
    return {Kind::Shorter, q.start - a.start};
}

}  // namespace appointments
