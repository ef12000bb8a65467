// Pasting 1 000 appointments (a KORDAVIN block, no questions) into a book on
// the disk, with the list of all appointments open:
//
//   paste        pasteFromClipboard: the stores of the paste and its one sync
//                at the end
//   each synced  the same 1 000 appointments stored one by one, each synced
//                before it is reported stored (a paste that is not one run)
//
// Each is run on a new book in a directory of its own. Output: seconds for
// the 1 000 and milliseconds per appointment.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/caching_file_system.h"
#include "appointments/clipboard_blocks.h"
#include "appointments/store_appointment.h"
#include "bench_support.h"
#include "book_on_disk.h"
#include "calendar/calendar.h"
#include "calendar/date.h"
#include "list_frame.h"
#include "platform/context_help.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/answering_services.h"
#include "support/fake_frame.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "support/master_items.h"
#include "ui/calendar/window_notice_poster.h"
#include "ui/clipboard/clipboard_commands.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_commands.h"
#include "ui/views_listener.h"

namespace {

namespace ap = appointments;
using bench::Clock;
using bench::seconds;

constexpr int kLines = 1000;

std::vector<ap::Appointment> appointments() {
    std::vector<ap::Appointment> out;
    for (int i = 0; i < kLines; ++i) {
        ap::Appointment a;
        a.area = 1;
        a.department = 1;
        a.date = calendar::dayNumberOf(1, 12, 2026) + i / 20;
        a.start = static_cast<std::int16_t>(480 + 5 * (i % 20));
        a.duration = 5;
        a.text = "Eingefügt " + std::to_string(i);
        out.push_back(a);
    }
    return out;
}

// Seconds for one way of storing the 1 000 on a new book; -1 on a failure.
double run(bool asPaste) {
    const std::string dir = bench::makeTempDir("paste-bench");
    if (dir.empty()) {
        return -1;
    }
    double result = -1;
    {
        support::AnsweringServices services{{.otherQuestions = platform::Answer::Ok,
                                             .now = {2026, 12, 1, 9, 0, 0},
                                             .postLater = true}};
        bench::BookOnDisk disk(services);
        master_data::DepartmentList departments;
        master_data::AreaList areas;
        departments.add(support::numberedDepartment(1));
        areas.add(support::numberedArea(1));
        settings::WorkingHours hours;
        support::FakeWindowSystem windows;
        bench::ListFrame frame(windows);
        support::FakeContextHelp help;
        ui::WindowNoticePoster notices(services, windows);
        ap::ListRequest request;
        auto book = ap::AppointmentBook::openBook(services, disk.store, dir, true);
        if (!book) {
            std::fprintf(stderr, "no book\n");
            return -1;
        }
        ap::BookContext context{*book, frame, areas, disk.calendar, hours};
        ui::ListWindowContext lists{services,    help,    frame,   windows, context,
                                    departments, notices, request, {},      {}};
        ap::ListRequest all;
        all.periodKind = ap::PeriodKind::All;
        frame.open(ui::makeRequestedList(lists, all));

        std::vector<ap::Appointment> many = appointments();
        services.clipboard().setData(
            {{std::string(ap::kKordavinFormat), ap::encodeKordavinBlock(many)}});
        const auto start = Clock::now();
        bool ok = true;
        if (asPaste) {
            ui::pasteFromClipboard(lists);
        } else {
            for (ap::Appointment& a : many) {
                ok = ok && ap::storeAppointment(context, a);
            }
        }
        services.runPosted();
        result = seconds(start);
        ap::AppointmentSelection stored;
        if (!ok || !book->queryByDate(0, ap::kLastListDate, stored) ||
            stored.items().size() != static_cast<std::size_t>(kLines) ||
            !services.messages.empty()) {
            std::fprintf(stderr, "not all stored\n");
            result = -1;
        }
        frame.closeAll();
        book->closeBook(false);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

}  // namespace

int main() {
    const double paste = run(true);
    const double each = run(false);
    if (paste < 0 || each < 0) {
        return 1;
    }
    std::printf("paste of %d appointments, one sync:   %8.3f s  (%.3f ms each)\n", kLines, paste,
                1000 * paste / kLines);
    std::printf("the same stored one by one, each synced: %8.3f s  (%.3f ms each)\n", each,
                1000 * each / kLines);
    return 0;
}
