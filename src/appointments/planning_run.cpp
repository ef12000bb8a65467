#include "appointments/planning_run.h"

#include <string>

#include "calendar/calendar.h"
#include "followup/next_occurrence.h"

namespace appointments {
namespace {

// Days the base of a rule is moved on at most to find a date after it; a
// yearly rule needs one step, nothing needs more than a year.
constexpr int kMaxBaseSteps = 400;

followup::RecurrenceRule ruleOf(const Appointment& a) {
    return followup::decodeRule(a.recurrence);
}

void setCount(Appointment& a, std::int16_t count) {
    followup::RecurrenceRule rule = ruleOf(a);
    rule.setCount(count);
    a.recurrence = followup::encodeRule(rule);
}

std::string keyBytes(const Key& key) {
    return {key.begin(), key.end()};
}

}  // namespace

bool isPlannable(const Appointment& a) {
    const followup::RecurrenceRule rule = ruleOf(a);
    return rule.kind() != 0 && rule.count() != 0;
}

calendar::DayNumber nextPlanDate(const calendar::Calendar& calendar, calendar::DayNumber from,
                                 const followup::RecurrenceRule& rule) {
    calendar::DayNumber next = followup::nextOccurrence(calendar, from, rule, false);
    calendar::DayNumber base = from;
    for (int step = 0; next != 0 && next <= from && step < kMaxBaseSteps; ++step) {
        ++base;
        next = followup::nextOccurrence(calendar, base, rule, false);
    }
    return next > from ? next : 0;
}

bool collectPlannable(AppointmentBook& book, calendar::DayNumber end,
                      std::vector<std::int32_t>& recordNumbers) {
    if (!book.useDateIndex()) {
        return false;
    }
    // Every key of a date up to the end date: the date followed by six bytes FFh.
    Key highKey{};
    highKey.fill(0xFF);
    const Key endKey = dateKey(end, 0, 0, 0);
    std::copy(endKey.begin(), endKey.begin() + 4, highKey.begin());
    const std::string high = keyBytes(highKey);
    std::string key = keyBytes(Key{});
    std::int32_t recordNumber = 0;
    bool found = false;
    if (!book.seekKey(IndexKind::Date, recordNumber, key, found)) {
        return false;
    }
    while (found && key < high) {
        Appointment a;
        a.recordNumber = recordNumber;
        if (!book.readAppointment(a)) {
            return false;
        }
        if (isPlannable(a)) {
            recordNumbers.push_back(recordNumber);
        }
        if (!book.nextEntry(IndexKind::Date, recordNumber, key, found)) {
            return false;
        }
    }
    return true;
}

PlanOutcome planOne(const calendar::Calendar& calendar, PlanningObserver& observer,
                    calendar::DayNumber end, const Appointment& source, int& copies) {
    Appointment r = source;
    const followup::RecurrenceRule rule = ruleOf(r);
    std::int16_t count = rule.count();
    calendar::DayNumber next = nextPlanDate(calendar, r.date, rule);
    if (next == 0) {
        // Nothing is changed: taking the count from the source here would end
        // its rule for good without a single copy.
        return observer.noFurtherDate(source) ? PlanOutcome::NoFurtherDate : PlanOutcome::Stopped;
    }
    if (next > end) {
        return PlanOutcome::NotDue;
    }
    setCount(r, 0);
    if (!observer.store(r)) {
        return PlanOutcome::Failed;
    }
    // The last appointment stored and the count it carries if no copy follows.
    Appointment last = r;
    std::int16_t lastCount = count;
    auto giveBackCount = [&] {
        if (lastCount != 0) {
            Appointment back = last;
            setCount(back, lastCount);
            observer.store(back);
        }
    };

    calendar::DayNumber current = 0;
    do {
        r.recordNumber = 0;
        current = next;
        next = nextPlanDate(calendar, current, rule);
        if (count > 0) {
            --count;
        }
        const bool another = next != 0 && next <= end && current < end && count != 0;
        setCount(r, another ? 0 : count);
        r.date = current;
        if (current <= end) {
            if (!observer.store(r)) {
                giveBackCount();
                return PlanOutcome::Failed;
            }
            ++copies;
            last = r;
            lastCount = another ? count : 0;
            if (!observer.planned(copies)) {
                giveBackCount();
                return PlanOutcome::Stopped;
            }
        }
        if (next == 0 && current < end && count != 0) {
            // The rule ends inside the period (at the calendar's last date): the
            // last copy carries the rest, and the user hears why no more came.
            return observer.noFurtherDate(source) ? PlanOutcome::NoFurtherDate
                                                  : PlanOutcome::Stopped;
        }
    } while (current < end && count != 0 && next != 0);
    return PlanOutcome::Planned;
}

PlanResult planAppointments(AppointmentBook& book, const calendar::Calendar& calendar,
                            PlanningObserver& observer,
                            const std::vector<std::int32_t>& recordNumbers,
                            calendar::DayNumber end) {
    PlanResult result;
    // The run is one command: its copies reach the disk with one sync at its end.
    book.beginSyncBatch();
    for (const std::int32_t number : recordNumbers) {
        Appointment source;
        source.recordNumber = number;
        if (!book.readAppointment(source)) {
            result.stopped = true;
            break;
        }
        const PlanOutcome outcome = planOne(calendar, observer, end, source, result.copies);
        if (outcome == PlanOutcome::Stopped) {
            result.stopped = true;
            break;
        }
        if (outcome == PlanOutcome::Failed) {
            ++result.failed;
        }
        if (outcome == PlanOutcome::Failed && !observer.continueAfterFailure(source)) {
            result.stopped = true;
            break;
        }
    }
    if (!book.endSyncBatch()) {
        result.stopped = true;
    }
    return result;
}

}  // namespace appointments
