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

void nothingToPlan(platform::Services& services) {
    platform::Message message;
    message.text = resources::loadString(kNothingToPlanText);
    message.caption = resources::loadString(kWarningCaption);
    message.icon = platform::Icon::Warning;
    services.messageBox(message);
}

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
            platform::Message message;
            message.text = resources::loadString(kInvalidPeriodText);
            message.caption = resources::loadString(kWarningCaption);
            message.icon = platform::Icon::Warning;
            m_context.services.messageBox(message);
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

void planFromBook(PlanningContext& context) {
    const calendar::DayNumber end = askDate(context.services, context.book.calendar,
                                            context.notices, platform::ansi("Planen bis wann?"));
    if (end == 0) {
        return;
    }
    std::vector<std::int32_t> numbers;
    try {
        numbers.reserve(1000);
        if (!ap::collectPlannable(context.book.book, end, numbers)) {
            return;
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(context.services);
        return;
    }
    if (numbers.empty()) {
        nothingToPlan(context.services);
        return;
    }
    runPlanning(context, numbers, end);
}

void planFromList(PlanningContext& context, const std::vector<ap::Appointment>& marked) {
    if (marked.empty()) {
        return;
    }
    const calendar::DayNumber end =
        askDate(context.services, context.book.calendar, context.notices,
                platform::ansi("Übertragen bis wann?"));
    if (end == 0) {
        return;
    }
    std::vector<std::int32_t> numbers;
    try {
        for (const auto& a : marked) {
            if (ap::isPlannable(a)) {
                numbers.push_back(a.recordNumber);
            }
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(context.services);
        return;
    }
    if (numbers.empty()) {
        nothingToPlan(context.services);
        return;
    }
    runPlanning(context, numbers, end);
}

}  // namespace ui
