// Appointment lists and the planning run on a book of 100 000 appointments.
//
//   open all     a list of every appointment: the query, the lines, their
//                widths and the window opened (the scripted window system; the
//                desktop's view is measured by list_view_bench)
//   open month   a month list of all appointments
//   step month   the following month of a month list (mean of 24 steps)
//   plan         1 000 appointments with weekly rules planned a year ahead
//                (about 52 000 new appointments), each store with its conflict
//                check; once with no list open, once with the list of all open
//                (every new appointment goes into it)
//
// Posted work runs after each command, as the desktop's event loop runs it.
// Output: seconds per step and the targets.

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/caching_file_system.h"
#include "appointments/planning_run.h"
#include "appointments/store_appointment.h"
#include "bench_support.h"
#include "book_on_disk.h"
#include "calendar/calendar.h"
#include "followup/recurrence_rule.h"
#include "list_frame.h"
#include "platform/context_help.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/answering_services.h"
#include "support/fake_frame.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "support/master_items.h"
#include "ui/calendar/window_notice_poster.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_commands.h"
#include "ui/views_listener.h"

namespace {

namespace ap = appointments;
using bench::Clock;
using bench::kTenYears;
using bench::seconds;

constexpr int kSources = 1000;

}  // namespace

int main() {
    const std::string dir = bench::makeTempDir("list-bench");
    if (dir.empty()) {
        return 1;
    }
    // Nothing is asked of it here; posted work waits for runPosted.
    support::AnsweringServices services{
        {.otherQuestions = platform::Answer::Ok, .now = {2005, 1, 3, 9, 0, 0}, .postLater = true}};
    bench::BookOnDisk disk(services);
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    for (int i = 1; i <= kTenYears.areas; ++i) {
        master_data::Area area = support::numberedArea(i);
        area.symbol = static_cast<std::uint8_t>('A' + i % 26);
        areas.add(area);
        if (i <= 5) {
            departments.add(support::numberedDepartment(i));
        }
    }
    settings::WorkingHours hours;
    support::FakeWindowSystem windows;
    bench::ListFrame frame(windows);
    support::FakeContextHelp help;
    ui::WindowNoticePoster notices(services, windows);
    ap::ListRequest request;
    auto book = ap::AppointmentBook::openBook(services, disk.store, dir, true);
    if (!book) {
        std::fprintf(stderr, "no book\n");
        return 1;
    }
    ap::BookContext context{*book, frame, areas, disk.calendar, hours};
    ui::ListWindowContext lists{services,    help,    frame,   windows, context,
                                departments, notices, request, {},      {}};

    // 100 000 appointments over ten years, each area's times distinct.
    std::mt19937 random(7);
    bench::TakenSlots taken;
    int stored = 0;
    book->beginSyncBatch();  // a bulk load, synced once
    while (stored < kTenYears.appointments) {
        ap::Appointment a = bench::freeSlot(kTenYears, random, taken);
        a.text = "Termin " + std::to_string(stored) + " mit Kunde";
        if (!ap::storeAppointment(context, a)) {
            std::fprintf(stderr, "store failed\n");
            return 1;
        }
        ++stored;
    }

    auto openList = [&](ap::PeriodKind period, calendar::DayNumber date) {
        ap::ListRequest r;
        r.periodKind = period;
        r.date = date;
        const auto start = Clock::now();
        auto window = ui::makeRequestedList(lists, r);
        frame.open(std::move(window));
        return seconds(start);
    };
    // Twice: the first open reads the blocks into the cache, as the first list
    // after a start does.
    const double firstAll = openList(ap::PeriodKind::All, 0);
    frame.closeAll();
    const double openAll = openList(ap::PeriodKind::All, 0);
    const std::size_t allLines = frame.owned.back()->lineTexts().size();
    frame.closeAll();
    const double openMonth = openList(ap::PeriodKind::Month, kTenYears.firstDay + 1800);
    auto& month = *frame.owned.back();
    const std::size_t monthLines = month.lineTexts().size();
    const auto stepStart = Clock::now();
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        month.stepPeriod(true);
    }
    const double step = seconds(stepStart) / kSteps;
    frame.closeAll();

    // 1 000 sources with a weekly rule, each at a time of its own in its area.
    std::vector<std::int32_t> sources[2];
    followup::RecurrenceRule weekly;
    weekly.setKind(followup::RuleKind::EveryNDays);
    weekly.setCalendarLetter('G');
    weekly.setP1(7);
    weekly.setCount(-1);
    const calendar::DayNumber planFrom = kTenYears.firstDay + 1827;  // 1 January 2005
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < kSources; ++i) {
            ap::Appointment a;
            // Areas of their own, so that only the rules' own copies could meet.
            a.area = static_cast<std::int16_t>(kTenYears.areas + 1 + i % kTenYears.areas);
            a.department = 1;
            a.date = planFrom + (i / kTenYears.areas) % 7 + 700 * run;
            a.start = static_cast<std::int16_t>(480 + 30 * (i / (kTenYears.areas * 7)));
            a.duration = 5;
            a.text = "Wiedervorlage " + std::to_string(i);
            a.recurrence = followup::encodeRule(weekly);
            if (!ap::storeAppointment(context, a)) {
                std::fprintf(stderr, "source store failed\n");
                return 1;
            }
            sources[run].push_back(a.recordNumber);
        }
    }
    book->endSyncBatch();
    struct Observer final : ap::PlanningObserver {
        explicit Observer(ap::BookContext& c) : context(c) {}
        bool store(ap::Appointment& a) override { return ap::storeAppointment(context, a); }
        bool noFurtherDate(const ap::Appointment&) override { return true; }
        ap::BookContext& context;
    } observer(context);
    auto plan = [&](const std::vector<std::int32_t>& numbers, calendar::DayNumber from) {
        const auto start = Clock::now();
        const ap::PlanResult result =
            ap::planAppointments(*book, disk.calendar, observer, numbers, from + 365);
        services.runPosted();
        return std::make_pair(seconds(start), result.copies);
    };
    const auto [planAlone, copiesAlone] = plan(sources[0], planFrom);
    openList(ap::PeriodKind::All, 0);
    const auto [planWithList, copiesWithList] = plan(sources[1], planFrom + 700);
    const std::size_t afterPlan = frame.owned.back()->lineTexts().size();
    frame.closeAll();
    book->closeBook(false);
    std::filesystem::remove_all(dir);

    std::printf("book of %d appointments\n", kTenYears.appointments);
    std::printf(
        "open the list of all (%zu lines): %.3f s, first after start %.3f s (target < 0.5)\n",
        allLines, openAll, firstAll);
    std::printf("open a month list (%zu lines): %.2f ms (target < 50)\n", monthLines,
                openMonth * 1000);
    std::printf("step a month list: %.2f ms (target < 50)\n", step * 1000);
    std::printf("plan %d weekly rules a year ahead (%d copies): %.3f s (target < 2)\n", kSources,
                copiesAlone, planAlone);
    std::printf("the same with the list of all open (%d copies, %zu lines after): %.3f s\n",
                copiesWithList, afterPlan, planWithList);
    return 0;
}
