// The appointment book's open, with its rebuild, on a hostile PLAN.TER and index
// files; then a query, a text scan, an appointment stored and one deleted, and
// the close. Whenever the open made the files anew or rebuilt them whole (chain
// and indexes, as after an unclean end), the files must pass the book's whole
// check after the next start (which rebuilds again when this run gave up a
// failure and so kept the in-use mark).
//
// Input: a byte of flags (1: the four files carry one time, as after a proper
// close; 2: texts stored in the DOS set; 4, 8, 16, 32: PLAN.TER and the three
// indexes are there), then each file as a 32-bit length and its bytes.

#include "appointments/appointment_book.h"
#include "appointments/book_checker.h"
#include "appointments/book_files.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/store_appointment.h"
#include "fuzz/fuzz_support.h"
#include "master_data/department_list.h"
#include "platform/memory_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using appointments::AppointmentBook;
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    platform::MemoryFileSystem memory;
    memory.setMaxFileSize(2u << 20);
    memory.makeDirectory("/k");
    const char* names[] = {appointments::kDataFileName, appointments::kDateIndexName,
                           appointments::kDepartmentIndexName, appointments::kAreaIndexName};
    bool marked = false;
    for (int i = 0; i < 4; ++i) {
        const std::string_view bytes = in.piece(1u << 20);
        if (i == 0 && bytes.size() > appointments::kInUseMarkOffset) {
            marked = bytes[appointments::kInUseMarkOffset] != 0;
        }
        if ((flags & (4 << i)) != 0) {
            memory.putFile(std::string("/k/") + names[i], std::string(bytes));
        }
    }
    if ((flags & 1) != 0) {
        for (const char* name : names) {
            memory.setModificationTime(std::string("/k/") + name, {1'000'000'000, 0});
        }
    }
    appointments::CachingFileSystem files(memory, appointments::CachingFileSystem::isIndexFile);
    store::RecordStore store(files);
    store.initPageCache();
    platform::Services& services = fuzz::quietServices();
    const bool asciiStorage = (flags & 2) != 0;
    auto book = AppointmentBook::openBook(services, store, "/k", asciiStorage);
    if (!book) {
        return 0;
    }
    // Equal times and no mark: only an index that cannot be opened is made anew.
    const bool wholeRebuild =
        book->openKind() == AppointmentBook::OpenKind::Created ||
        (book->openKind() == AppointmentBook::OpenKind::Rebuilt && ((flags & 1) == 0 || marked));

    appointments::AppointmentSelection all;
    book->queryByDate(0, 2147483647, all);
    appointments::AppointmentSelection found;
    book->scanText(util::compilePattern("e#^", true), true, found);

    appointments::NoViews listener;
    master_data::AreaList areas;
    settings::WorkingHours hours;
    appointments::BookContext context{*book, listener, areas, fuzz::weekendCalendar(), hours};
    appointments::Appointment a;
    a.date = calendar::dayNumberOf(2, 3, 1992);
    a.start = 540;
    a.duration = 60;
    a.area = 1;
    a.department = 1;
    a.text = "neu";
    appointments::storeAppointment(context, a);
    if (all.size() > 0) {
        appointments::Appointment gone = all[0];
        gone.deleteRequested = true;
        appointments::storeAppointment(context, gone);
    }
    const bool closed = book->closeBook(false);
    const bool closeFailed = book->closeFailed();
    book.reset();
    if (!wholeRebuild || !closed || closeFailed) {
        return 0;
    }
    auto next = AppointmentBook::openBook(services, store, "/k", asciiStorage);
    fuzz::expect(next != nullptr, "the book opens at the next start");
    fuzz::expect(next->closeBook(false) && !next->closeFailed(), "and closes");
    next.reset();
    const appointments::BookCheck check = appointments::checkBookFiles(memory, "/k", 5);
    fuzz::expect(check.sound(), check.sound() ? "" : check.problems.front());
    return 0;
}
