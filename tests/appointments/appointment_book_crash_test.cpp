// A child process stores and deletes appointments and is killed (SIGKILL) at a
// random point; the child reports each store that returned through a pipe,
// and the start of each deletion (after which the appointment may be gone).
// After every kill the book must open, pass the integrity check after closing,
// and hold every appointment whose store had returned (and none whose delete had).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "appointments/book_checker.h"
#include "appointments/caching_file_system.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

// Runs in the child until it is killed: adds appointments with ids from
// `firstId` on and deletes every third one again, reporting "+id" / "-id".
[[noreturn]] void child(const std::string& dir, int firstId, int fd) {
    platform::PosixFileSystem disk;
    CachingFileSystem files(disk, CachingFileSystem::isIndexFile);
    support::AnsweringServices ui;
    store::RecordStore s(files);
    s.initPageCache();
    auto book = AppointmentBook::openBook(ui, s, dir, true);
    if (!book) {
        _exit(3);
    }
    BookSurroundings around(ui);
    BookContext c = around.context(*book);
    std::vector<Appointment> mine;
    for (int id = firstId;; ++id) {
        Appointment a;
        a.date = kMonday + id;  // one day each: no conflicts
        a.area = static_cast<std::int16_t>(id % 7 + 1);
        a.start = static_cast<std::int16_t>(id % 3 == 0 ? -1 : 5 * (id % 200));
        a.duration = 5;
        a.text = std::to_string(id);
        if (!storeAppointment(c, a)) {
            _exit(4);
        }
        const std::string added = "+" + a.text + "\n";
        if (write(fd, added.data(), added.size()) < 0) {
            _exit(5);
        }
        mine.push_back(a);
        if (id % 3 == 2 && mine.size() >= 2) {
            Appointment gone = mine[mine.size() - 2];
            gone.deleteRequested = true;
            // From here on the deletion may have happened before a kill.
            const std::string deleting = "?" + gone.text + "\n";
            if (write(fd, deleting.data(), deleting.size()) < 0) {
                _exit(5);
            }
            if (!storeAppointment(c, gone)) {
                _exit(4);
            }
            const std::string removed = "-" + gone.text + "\n";
            if (write(fd, removed.data(), removed.size()) < 0) {
                _exit(5);
            }
        }
    }
}

TEST(BookCrash, KilledAtRandomPointsLosesNothingThatWasStored) {
    BookFixture f;
    std::mt19937 random(20260314);
    std::set<std::string> present;
    int nextId = 0;
    constexpr int kRuns = 200;
    int survivors = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (run % 20 == 0) {
            // A new small book every twenty runs keeps each run quick.
            survivors += static_cast<int>(present.size());
            present.clear();
            for (const char* name : {kDataFileName, kDateIndexName, kDepartmentIndexName,
                                     kAreaIndexName, kBackupName}) {
                std::remove(f.dir.file(name).c_str());
            }
            f.open();
            f.close();
        }
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipes[0]);
            child(f.dir.path(), nextId, pipes[1]);
        }
        close(pipes[1]);
        // Wait for a random number of reports, then a random moment more.
        const int wanted = static_cast<int>(random() % 12);
        std::string pending;
        int seen = 0;
        char buffer[256];
        while (seen < wanted) {
            const ssize_t got = read(pipes[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            seen = static_cast<int>(std::count(pending.begin(), pending.end(), '\n'));
        }
        usleep(static_cast<useconds_t>(random() % 1500));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        for (;;) {
            const ssize_t got = read(pipes[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipes[0]);
        std::size_t from = 0;
        for (std::size_t nl = pending.find('\n'); nl != std::string::npos;
             from = nl + 1, nl = pending.find('\n', from)) {
            const std::string line = pending.substr(from, nl - from);
            if (line[0] == '+') {
                present.insert(line.substr(1));
                nextId = std::max(nextId, std::stoi(line.substr(1)) + 1);
            } else {
                // "?": a deletion began; "-": it returned.
                present.erase(line.substr(1));
            }
        }
        // An add that was under way when the child died may or may not be
        // there; its id is not used again.
        nextId += 1;

        SCOPED_TRACE("run " + std::to_string(run));
        f.open();
        std::multiset<std::string> found;
        f.book->forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
            found.insert(decodeRecord(r).text);
            return true;
        });
        f.close();
        const BookCheck check = checkBookFiles(f.files, f.dir.path());
        for (const auto& p : check.problems) {
            ADD_FAILURE() << p;
        }
        for (const auto& id : present) {
            EXPECT_EQ(found.count(id), 1u) << "lost or doubled: " << id;
        }
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(survivors, 200);
}

}  // namespace
}  // namespace appointments
