#include "ui/followup/planning_commands.h"

#include <memory>

#include "appointments/store_appointment.h"
#include "platform/charset.h"
#include "platform/progress.h"
#include "resources/string_table.h"
#include "ui/calendar/date_dialog.h"
#include "util/messages.h"

namespace ui {
namespace {

namespace ap = appointments;

constexpr int kInvalidPeriodText = 69;
constexpr int kNothingToPlanText = 81;
constexpr int kWarningCaption = 40;
constexpr int kPlanningCaption = 1802;
constexpr int kPlannedText = 1803;

class DesktopPlanning final : public ap::PlanningObserver {
public:
    DesktopPlanning(PlanningContext& context, platform::Progress& progress, int total)
        : m_context(context), m_progress(progress), m_total(total) {}

    // A new source begins; `copiesBefore` were planned by the sources before it.
    void nextSource(int copiesBefore) {
        ++m_source;
        m_copiesBefore = copiesBefore;
    }

    bool store(ap::Appointment& a) override { return ap::storeAppointment(m_context.book, a); }

    bool planned(int copies) override {
        m_progress.update(
            m_source, m_total,
            resources::loadStringWith(kPlannedText, std::to_string(m_copiesBefore + copies)));
        return !m_progress.cancelled();
    }

    // Rules that run into the calendar's end: said once, and the run goes on
    // with the others (each keeps the rest of its count on its last copy).
    bool noFurtherDate(const ap::Appointment&) override {
        if (!m_toldNoDate) {
            m_toldNoDate = true;
            util::messageById(m_context.services, kInvalidPeriodText, kWarningCaption);
        }
        return true;
    }

private:
    PlanningContext& m_context;
    platform::Progress& m_progress;
    int m_total;
    int m_source = 0;
    int m_copiesBefore = 0;
    bool m_toldNoDate = false;
};

}  // namespace

ap::PlanResult runPlanning(PlanningContext& context, const std::vector<std::int32_t>& recordNumbers,
                           calendar::DayNumber end) {
    std::unique_ptr<platform::Progress> progress =
        context.services.beginProgress(resources::loadString(kPlanningCaption));
    DesktopPlanning observer(context, *progress, static_cast<int>(recordNumbers.size()));
    ap::PlanResult total;
    // One source at a time, so that the progress counts sources.
    for (std::size_t i = 0; i < recordNumbers.size(); ++i) {
        observer.nextSource(total.copies);
        const ap::PlanResult one = ap::planAppointments(context.book.book, context.book.calendar,
                                                        observer, {recordNumbers[i]}, end);
        total.copies += one.copies;
        total.failed += one.failed;
        if (one.stopped) {
            total.stopped = true;
            break;
        }
    }
    return total;
}

namespace {

// Asks up to when with `prompt`, lets `collect` gather the record numbers of the
// appointments to plan (false: stop without a word) and plans them. No memory for
// the numbers, or none to plan, is said.
template <class Collect>
void planUntilAsked(PlanningContext& context, std::string_view prompt, Collect collect) {
    const calendar::DayNumber end =
        askDate(context.services, context.book.calendar, context.notices, platform::ansi(prompt));
    if (end == 0) {
        return;
    }
    std::vector<std::int32_t> numbers;
    try {
        if (!collect(end, numbers)) {
            return;
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(context.services);
        return;
    }
    if (numbers.empty()) {
        util::messageById(context.services, kNothingToPlanText, kWarningCaption);
        return;
    }
    runPlanning(context, numbers, end);
}

}  // namespace

void planFromBook(PlanningContext& context) {
    planUntilAsked(context, "Planen bis wann?",
                   [&](calendar::DayNumber end, std::vector<std::int32_t>& numbers) {
                       numbers.reserve(1000);
                       return ap::collectPlannable(context.book.book, end, numbers);
                   });
}

void planFromList(PlanningContext& context, const std::vector<ap::Appointment>& marked) {
    if (marked.empty()) {
        return;
    }
    planUntilAsked(context, "Übertragen bis wann?",
                   [&](calendar::DayNumber, std::vector<std::int32_t>& numbers) {
                       for (const auto& a : marked) {
                           if (ap::isPlannable(a)) {
                               numbers.push_back(a.recordNumber);
                           }
                       }
                       return true;
                   });
}

}  // namespace ui
