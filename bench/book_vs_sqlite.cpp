// The appointment book against SQLite on the same workload.
//
// N = 100 000 appointments over ten years, 20 areas, 5 departments, random
// start times on the 5-minute grid (each area's times distinct, so that no
// store meets a conflict). SQLite holds the record's fields in a table with
// three indexes matching the book's three keys; synchronous=OFF,
// journal_mode=OFF. Each workload runs against SQLite twice: with one
// transaction around each bulk step, and in autocommit.
//
//   W1  add all N (the book: storeAppointment, which checks for conflicts in
//       the area index first; SQLite: the same neighbour look-up, then INSERT)
//   W2  1 000 one-month queries per area, touching every text
//   W3  a text scan for a substring over all texts
//   W4  delete 10 % at random, then add 10 000
//   W5  open the book (stamps equal) and run one query
//
// Output: one line per workload with microseconds per operation for both
// engines and "ratio <x>" (ours / SQLite); then the book's own targets.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/caching_file_system.h"
#include "appointments/pack_book.h"
#include "appointments/store_appointment.h"
#include "bench_support.h"
#include "calendar/calendar.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/answering_services.h"
#include "util/text_pattern.h"

namespace {

using appointments::Appointment;
using appointments::AppointmentBook;
using bench::Clock;
using bench::kTenYears;
using bench::seconds;

// Over 20 areas this makes 20 000 queries, and the W2 time is the mean over all of them.
constexpr int kQueriesPerArea = 1000;
constexpr int kReadd = 10000;
// The word list spells it "Zahnarzt", so SQLite finds it only because LIKE ignores the case of
// ASCII letters by default.
constexpr const char* kNeedle = "zahnarzt";

// Draws count appointments and records their slots in taken. A caller that passes the same set to
// a second call gets slots distinct from those of the first.
std::vector<Appointment> makeWorkload(std::mt19937& random, int count, bench::TakenSlots& taken) {
    static const char* const kWords[] = {"Besprechung", "Kunde",    "Meier",   "Bericht",
                                         "Telefonat",   "Termin",   "Schulze", "Angebot",
                                         "Rechnung",    "Zahnarzt", "Projekt", "Vorlage"};
    std::vector<Appointment> out;
    while (static_cast<int>(out.size()) < count) {
        Appointment a = bench::freeSlot(kTenYears, random, taken);
        // Gives 2 to 6 words, each followed by a space. The running number appended after them
        // makes every text of one call different, for example "Kunde Meier 17".
        const int words = 2 + static_cast<int>(random() % 5);
        for (int w = 0; w < words; ++w) {
            a.text += kWords[random() % std::size(kWords)];
            a.text += ' ';
        }
        a.text += std::to_string(out.size());
        out.push_back(a);
    }
    return out;
}

// ---- SQLite ------------------------------------------------------------------

class Sqlite {
public:
    // Builds the schema on a first connection, closes it and goes on through open(). The table has
    // to exist before open(), because the statements prepared there name it.
    Sqlite(const std::string& path, bool oneTransaction)
        : m_path(path), m_transactions(oneTransaction) {
        // Both SQLite runs use the same path. A file left by the first would make CREATE TABLE
        // fail in the second; a file that does not exist is no error here.
        std::filesystem::remove(path);
        sqlite3_open(m_path.c_str(), &m_db);
        exec(
            "CREATE TABLE plan(status INTEGER, department INTEGER, area INTEGER, text TEXT, "
            "date INTEGER, start INTEGER, duration INTEGER, recurrence BLOB)");
        exec("CREATE INDEX plandat ON plan(date, start, department, area)");
        exec("CREATE INDEX planabt ON plan(department, date, start, area)");
        exec("CREATE INDEX planber ON plan(area, date, start, department)");
        sqlite3_close(m_db);
        open();
    }
    ~Sqlite() { close(); }

    void open() {
        sqlite3_open(m_path.c_str(), &m_db);
        exec("PRAGMA synchronous=OFF");
        exec("PRAGMA journal_mode=OFF");
        // The numbers follow the columns after status: 1 department, 2 area, 3 text, 4 date, 5
        // start, 6 duration. add() binds by these numbers, so the two must change together.
        prepare(m_insert, "INSERT INTO plan VALUES(0, ?1, ?2, ?3, ?4, ?5, ?6, zeroblob(17))");
        // The nearest earlier start on the same area and day. The descending order is that of
        // planber read backwards, so the first row found is the answer and nothing needs sorting.
        prepare(m_before,
                "SELECT start, duration FROM plan WHERE area = ?1 AND date = ?2 AND start < ?3 "
                "ORDER BY area DESC, date DESC, start DESC LIMIT 1");
        // An equal start counts as after. For a start of 540 this finds 540 or later, while the
        // statement above finds 535 or earlier, so together they cover the whole day.
        prepare(m_after,
                "SELECT start FROM plan WHERE area = ?1 AND date = ?2 AND start >= ?3 "
                "ORDER BY area, date, start LIMIT 1");
        prepare(m_query,
                "SELECT rowid, department, text, date, start, duration FROM plan WHERE "
                "area = ?1 AND date BETWEEN ?2 AND ?3 ORDER BY area, date, start, department");
        prepare(m_scan, "SELECT rowid, text FROM plan WHERE text LIKE ?1");
        prepare(m_delete, "DELETE FROM plan WHERE rowid = ?1");
    }
    // The statements go first, because sqlite3_close refuses a connection that still has
    // unfinalized ones. Finalizing or closing null does nothing, so a second call has no effect.
    void close() {
        for (sqlite3_stmt** s : {&m_insert, &m_before, &m_after, &m_query, &m_scan, &m_delete}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    // In autocommit this does nothing, and each statement is then a transaction of its own. The
    // callers can bracket their steps the same way in both modes.
    void begin() {
        if (m_transactions) {
            exec("BEGIN");
        }
    }
    void commit() {
        if (m_transactions) {
            exec("COMMIT");
        }
    }

    // The conflict look-up of the book, then the insertion.
    std::int64_t add(const Appointment& a) {
        // Both neighbours are read but not compared with the appointment: the slots of the
        // workload are distinct, so only the cost of the look-up counts. DoNotOptimize keeps the
        // column reads from being dropped.
        bind(m_before, a.area, a.date, a.start);
        while (sqlite3_step(m_before) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(m_before, 1));
        }
        // A statement that has been stepped must be reset before it takes new values; without this
        // the bind of the next add() would be refused.
        sqlite3_reset(m_before);
        bind(m_after, a.area, a.date, a.start);
        while (sqlite3_step(m_after) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(m_after, 0));
        }
        sqlite3_reset(m_after);
        sqlite3_bind_int(m_insert, 1, a.department);
        sqlite3_bind_int(m_insert, 2, a.area);
        // SQLITE_STATIC makes SQLite use the text in place without copying it. It must stay
        // unchanged until the step below is done, which holds because the caller owns the
        // appointment for the whole call.
        sqlite3_bind_text(m_insert, 3, a.text.data(), static_cast<int>(a.text.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 4, a.date);
        sqlite3_bind_int(m_insert, 5, a.start);
        sqlite3_bind_int(m_insert, 6, a.duration);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        // The table declares no key of its own, so this is SQLite's implicit rowid. remove() takes
        // it to delete the same row.
        return sqlite3_last_insert_rowid(m_db);
    }
    // Returns the summed bytes of the texts from day from to day to, both included. The text is in
    // none of the indexes, so each hit also costs an access to the table row, which is what W2
    // wants to measure.
    std::size_t query(int area, std::int32_t from, std::int32_t to) {
        std::size_t touched = 0;
        bind(m_query, area, from, to);
        while (sqlite3_step(m_query) == SQLITE_ROW) {
            touched += static_cast<std::size_t>(sqlite3_column_bytes(m_query, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(m_query, 2));
        }
        sqlite3_reset(m_query);
        return touched;
    }
    // The leading % rules out an index search, so every text is looked at. The pattern string is
    // bound without a copy and therefore has to live until the last step.
    std::size_t scan(const std::string& needle) {
        const std::string like = "%" + needle + "%";
        sqlite3_bind_text(m_scan, 1, like.data(), static_cast<int>(like.size()), SQLITE_STATIC);
        std::size_t found = 0;
        while (sqlite3_step(m_scan) == SQLITE_ROW) {
            ++found;
        }
        sqlite3_reset(m_scan);
        return found;
    }
    void remove(std::int64_t rowid) {
        sqlite3_bind_int64(m_delete, 1, rowid);
        sqlite3_step(m_delete);
        sqlite3_reset(m_delete);
    }

private:
    // Ends the program on an error, since times taken on a half-built database would mean nothing.
    // The message is allocated by SQLite and has to go back through sqlite3_free.
    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "?");
            sqlite3_free(error);
            std::exit(1);
        }
    }
    // Takes the pointer by reference so that the member itself is filled. Statements are compiled
    // once per connection, so W1 to W4 do not pay for it, while W5 pays for all six at each open.
    void prepare(sqlite3_stmt*& s, const char* sql) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
    }
    // Fills parameters 1 to 3: area, date and start for the neighbour look-ups, area, first and
    // last day for the month query.
    static void bind(sqlite3_stmt* s, int a, int b, int c) {
        sqlite3_bind_int(s, 1, a);
        sqlite3_bind_int(s, 2, b);
        sqlite3_bind_int(s, 3, c);
    }

    // Kept because open() needs the path again for each reopening.
    std::string m_path;
    bool m_transactions;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_before = nullptr;
    sqlite3_stmt* m_after = nullptr;
    sqlite3_stmt* m_query = nullptr;
    sqlite3_stmt* m_scan = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

// Microseconds per operation of W1 ... W5.
struct Times {
    // w[0] belongs to W1 and w[4] to W5. For W3 an operation is one scan of all texts, for W5 one
    // open together with its query.
    double w[5] = {};
};

// Everything random is settled here before any clock runs, and both engines get the same data in
// the same order.
struct Plan {
    std::vector<Appointment> initial;
    std::vector<Appointment> readd;
    // Area, first day and last day, the last one included.
    std::vector<std::tuple<int, std::int32_t, std::int32_t>> queries;
    std::vector<int> deletions;  // indexes into initial
};

// The fixed seed makes each run draw the same plan. All parts draw from one generator in turn, so
// a draw added or moved changes everything after it.
Plan makePlan() {
    std::mt19937 random(19920305);
    bench::TakenSlots taken;
    Plan p;
    p.initial = makeWorkload(random, kTenYears.appointments, taken);
    // Sharing the set with the first call keeps these slots apart from the initial ones, even from
    // those that W4 deletes before it adds these.
    p.readd = makeWorkload(random, kReadd, taken);
    for (int area = 1; area <= kTenYears.areas; ++area) {
        for (int q = 0; q < kQueriesPerArea; ++q) {
            // The offset runs from 0 to 3652 - 31 - 1 = 3620, so the last day is at most offset
            // 3650 and the 31 days stay inside the workload.
            const std::int32_t from =
                kTenYears.firstDay + static_cast<std::int32_t>(random() % (kTenYears.days - 31));
            p.queries.emplace_back(area, from, from + 30);
        }
    }
    // Without the shuffle all queries of one area would follow each other and find their blocks
    // already in the cache.
    std::shuffle(p.queries.begin(), p.queries.end(), random);
    std::vector<int> all(kTenYears.appointments);
    for (int i = 0; i < kTenYears.appointments; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(all.begin(), all.end(), random);
    // The first tenth of a shuffled list of all indexes: 10 000 different ones, so no appointment
    // is deleted twice.
    p.deletions.assign(all.begin(), all.begin() + kTenYears.appointments / 10);
    return p;
}

Times runSqlite(const Plan& plan, const std::string& dir, bool oneTransaction) {
    Times t;
    Sqlite db(dir + "/plan.sqlite", oneTransaction);
    // rowids[i] is the row of plan.initial[i], which lets the deletions use the plan's indexes.
    std::vector<std::int64_t> rowids;
    rowids.reserve(plan.initial.size());
    auto start = Clock::now();
    db.begin();
    for (const auto& a : plan.initial) {
        rowids.push_back(db.add(a));
    }
    db.commit();
    // Total time in microseconds over the number of appointments: 0.5 s for 100 000 would give 5
    // us. The commit falls inside the measured time.
    t.w[0] = seconds(start) * 1e6 / kTenYears.appointments;

    start = Clock::now();
    std::size_t touched = 0;
    // One transaction around the reads spares SQLite from taking and releasing its file lock for
    // each query.
    db.begin();
    for (const auto& [area, from, to] : plan.queries) {
        touched += db.query(area, from, to);
    }
    db.commit();
    benchmark::DoNotOptimize(touched);
    t.w[1] = seconds(start) * 1e6 / static_cast<double>(plan.queries.size());

    constexpr int kScans = 5;
    start = Clock::now();
    for (int i = 0; i < kScans; ++i) {
        benchmark::DoNotOptimize(db.scan(kNeedle));
    }
    t.w[2] = seconds(start) * 1e6 / kScans;

    start = Clock::now();
    db.begin();
    for (int i : plan.deletions) {
        db.remove(rowids[static_cast<std::size_t>(i)]);
    }
    db.commit();
    db.begin();
    for (const auto& a : plan.readd) {
        db.add(a);
    }
    db.commit();
    // Deletions and additions are averaged together, over 10 000 + 10 000 operations.
    t.w[3] = seconds(start) * 1e6 / static_cast<double>(plan.deletions.size() + plan.readd.size());

    constexpr int kOpens = 20;
    start = Clock::now();
    // Each round takes another of the first 20 queries; runBook uses the same ones. Closing and
    // preparing the statements count as part of the open.
    for (int i = 0; i < kOpens; ++i) {
        db.close();
        db.open();
        const auto& [area, from, to] = plan.queries[static_cast<std::size_t>(i)];
        benchmark::DoNotOptimize(db.query(area, from, to));
    }
    t.w[4] = seconds(start) * 1e6 / kOpens;
    return t;
}

struct BookRun {
    Times times;
    double worstStoreMicros = 0;   // mean of the last 1 000 stores (book at ~100 000)
    double syncedStoreMicros = 0;  // one store as from the dialog, synced before it returns
    // These last two are whole runs in seconds, not times per operation.
    double rebuildSeconds = 0;
    double packSeconds = 0;
};

// Runs the same five steps as runSqlite and then the book's own measurements. The steps build on
// each other: each works on the book as the one before left it, so their order is part of the
// result.
BookRun runBook(const Plan& plan, const std::string& dir) {
    BookRun r;
    platform::PosixFileSystem disk;
    appointments::CachingFileSystem files(disk, appointments::CachingFileSystem::isIndexFile);
    // The clock stands at 9:00 on the first day of the workload, so the run does not depend on the
    // real date.
    support::AnsweringServices ui({.now = {2000, 1, 1, 9, 0, 0}});
    ui.onMessage = [](const platform::Message& m) {
        std::fprintf(stderr, "message: %s / %s\n", m.text.c_str(), m.caption.c_str());
    };
    calendar::Calendar cal(ui);
    master_data::AreaList areas;
    settings::WorkingHours hours;
    appointments::NoViews windows;
    // Declared before the book that works on it, so that the book is destroyed first.
    auto store = std::make_unique<store::RecordStore>(files);
    store->initPageCache();
    auto book = AppointmentBook::openBook(ui, *store, dir, false);
    if (!book) {
        std::fprintf(stderr, "book not opened\n");
        std::exit(1);
    }
    appointments::BookContext context{*book, windows, areas, cal, hours};
    // The plan is const and shared with the SQLite runs, so the stores work on copies. W4 hands
    // these same objects back for deletion.
    std::vector<Appointment> stored = plan.initial;

    // The bulk steps are one command each, as an import is: one sync at the
    // end (a single store from the dialog syncs at once; see below).
    auto start = Clock::now();
    Clock::time_point lastThousand;
    book->beginSyncBatch();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // True once, at i = 99 000. It needs at least 1 000 appointments, as the unsigned
        // difference would wrap with fewer and the clock would never be set.
        if (i == stored.size() - 1000) {
            lastThousand = Clock::now();
        }
        if (!appointments::storeAppointment(context, stored[i])) {
            std::fprintf(stderr, "store failed\n");
            std::exit(1);
        }
    }
    // Taken before the batch ends, so the final sync counts in W1 but not in this mean.
    r.worstStoreMicros = seconds(lastThousand) * 1e6 / 1000;
    book->endSyncBatch();
    r.times.w[0] = seconds(start) * 1e6 / kTenYears.appointments;

    start = Clock::now();
    std::size_t touched = 0;
    for (const auto& [area, from, to] : plan.queries) {
        appointments::AppointmentSelection s;
        book->queryByArea(static_cast<std::int16_t>(area), from, to, s);
        for (const auto& a : s.items()) {
            touched += a.text.size();
        }
    }
    benchmark::DoNotOptimize(touched);
    r.times.w[1] = seconds(start) * 1e6 / static_cast<double>(plan.queries.size());

    constexpr int kScans = 5;
    // Compiled once outside the measured time, so W3 shows the scan alone.
    const util::SearchPattern pattern = util::compilePattern(kNeedle, true);
    start = Clock::now();
    for (int i = 0; i < kScans; ++i) {
        appointments::AppointmentSelection s;
        book->scanText(pattern, true, s);
        benchmark::DoNotOptimize(s.size());
    }
    r.times.w[2] = seconds(start) * 1e6 / kScans;

    start = Clock::now();
    book->beginSyncBatch();
    for (int i : plan.deletions) {
        // A deletion is a store with deleteRequested set, so it takes the same path as an
        // addition.
        Appointment a = stored[static_cast<std::size_t>(i)];
        a.deleteRequested = true;
        appointments::storeAppointment(context, a);
    }
    // Kept beyond W4, because half of these objects are stored again as deletions before packing.
    std::vector<Appointment> readded = plan.readd;
    for (Appointment& a : readded) {
        appointments::storeAppointment(context, a);
    }
    book->endSyncBatch();
    r.times.w[3] =
        seconds(start) * 1e6 / static_cast<double>(plan.deletions.size() + plan.readd.size());

    // A single store as from the dialog, synced before it returns.
    constexpr int kSynced = 200;
    start = Clock::now();
    for (int i = 0; i < kSynced; ++i) {
        Appointment a = plan.readd[static_cast<std::size_t>(i)];
        // W4 has already stored an appointment in this slot, and a second one with the same start
        // would collide with it.
        a.start = appointments::kNoTime;  // no conflict question
        appointments::storeAppointment(context, a);
    }
    r.syncedStoreMicros = seconds(start) * 1e6 / kSynced;

    constexpr int kOpens = 20;
    // W5 must begin with a closed book, and the old object goes before another is opened on the
    // same store and directory.
    book->closeBook(false);
    book.reset();
    start = Clock::now();
    for (int i = 0; i < kOpens; ++i) {
        book = AppointmentBook::openBook(ui, *store, dir, false);
        // Any other kind of opening would put the work of a rebuild into the W5 time, so the run
        // stops instead.
        if (!book || book->openKind() != AppointmentBook::OpenKind::Opened) {
            std::fprintf(stderr, "reopen rebuilt or failed\n");
            std::exit(1);
        }
        appointments::AppointmentSelection s;
        const auto& [area, from, to] = plan.queries[static_cast<std::size_t>(i)];
        book->queryByArea(static_cast<std::int16_t>(area), from, to, s);
        benchmark::DoNotOptimize(s.size());
        book->closeBook(false);
        book.reset();
    }
    r.times.w[4] = seconds(start) * 1e6 / kOpens;

    book = AppointmentBook::openBook(ui, *store, dir, false);
    // The first context was made for a book object that no longer exists, so the reopened book
    // needs one of its own.
    appointments::BookContext again{*book, windows, areas, cal, hours};
    // Half of the re-added appointments go again, so that packing has work.
    for (std::size_t i = 0; i < readded.size(); i += 2) {
        readded[i].deleteRequested = true;
        appointments::storeAppointment(again, readded[i]);
    }
    start = Clock::now();
    book->rebuildIndexes();
    r.rebuildSeconds = seconds(start);
    start = Clock::now();
    appointments::packBook(again, true);
    r.packSeconds = seconds(start);
    book->closeBook(false);
    return r;
}

// The ratio is the book's time over SQLite's, so below 1 the book is faster: 4 us against 8 us
// prints 0.50. The names must stay in the order of Times::w.
void printTable(const char* title, const Times& ours, const Times& theirs) {
    static const char* const kNames[] = {"W1 add all", "W2 month queries", "W3 text scan",
                                         "W4 delete 10% + add 10 000", "W5 open + query"};
    std::printf("%s\n", title);
    for (int i = 0; i < 5; ++i) {
        std::printf("%-28s book %10.2f us   sqlite %10.2f us   ratio %.2f\n", kNames[i], ours.w[i],
                    theirs.w[i], ours.w[i] / theirs.w[i]);
    }
}

}  // namespace

int main() {
    const std::string dir = bench::makeTempDir("book-bench");
    if (dir.empty()) {
        return 1;
    }
    const Plan plan = makePlan();
    // One run of the book serves both tables, as the transaction mode concerns SQLite alone.
    const BookRun book = runBook(plan, dir);
    // Only the presence of the variable counts; an empty value also skips SQLite.
    if (getenv("BOOK_ONLY") != nullptr) {  // for profiling the book alone
        std::printf("book alone: W1 %.2f us, W2 %.2f us, W3 %.2f us, W4 %.2f us, W5 %.2f us\n",
                    book.times.w[0], book.times.w[1], book.times.w[2], book.times.w[3],
                    book.times.w[4]);
        std::filesystem::remove_all(dir);
        return 0;
    }
    // Each call closes its database on return, so the next can remove the file and start from an
    // empty one.
    const Times oneTransaction = runSqlite(plan, dir, true);
    const Times autocommit = runSqlite(plan, dir, false);
    // The results are in memory by now, so the files can go before anything is printed.
    std::filesystem::remove_all(dir);

    std::printf("N = %d appointments, %d areas, %d days, per operation:\n", kTenYears.appointments,
                kTenYears.areas, kTenYears.days);
    printTable("against SQLite, one transaction per bulk step:", book.times, oneTransaction);
    printTable("against SQLite, autocommit:", book.times, autocommit);
    std::printf("storeAppointment at 100 000 (mean of the last 1 000): %.2f us (target < 20)\n",
                book.worstStoreMicros);
    std::printf("storeAppointment alone, synced to the disk: %.2f us\n", book.syncedStoreMicros);
    std::printf("rebuildIndexes of 100 000: %.3f s (target < 0.5)\n", book.rebuildSeconds);
    std::printf("packBook of 100 000: %.3f s (target < 1)\n", book.packSeconds);
    return 0;
}
