/*
 * Sets up an appointment book in a temporary directory and gives tests short ways to fill, change,
 * reopen and inspect it. Changes go through storeAppointment with a context made from the
 * fixture's own members, so tests exercise the same path for adding and deleting. A book must be
 * opened before anything is stored or listed, and closed before the next open; the file check
 * reads the directory directly, not through the block cache.
 */
#include "book_fixture.h"

#include <gtest/gtest.h>

#include "appointments/book_checker.h"
#include "appointments/store_appointment.h"
#include "support/german_names.h"
#include "support/master_items.h"

namespace fixture {

using namespace appointments;

BookFixture::BookFixture() {
    store.initPageCache();
    support::fillGermanNames(calendar);
    // Saturday is a working day with its own hours; Sunday is free.
    calendar.header().weekendDay1Active = false;
    calendar.setLoaded(true);
    for (int i = 1; i <= 2; ++i) {
        areas.add(support::numberedArea(i, 1));
    }
}

BookFixture::~BookFixture() {
    // Closes a book that a test left open, for example after a fatal failure, while the store and
    // services it uses still exist.
    if (book && book->isOpen()) {
        book->closeBook(false);
    }
}

AppointmentBook& BookFixture::open() {
    // Each open stands for a new run of the program: tests and child processes
    // change the files between runs behind the cache's back.
    cached.clear();
    book = AppointmentBook::openBook(ui, store, dir.path(), true);
    EXPECT_TRUE(book != nullptr);
    // EXPECT_TRUE only records the failure; the throw is needed because there is no book to return
    // a reference to.
    if (!book) {
        throw std::runtime_error("book not opened");
    }
    return *book;
}

void BookFixture::close() {
    EXPECT_TRUE(book->closeBook(false));
    book.reset();
}

BookContext BookFixture::context() {
    // Dereferences book, so it must be open; take a new context after each reopening.
    return {*book, listener, areas, calendar, hours};
}

Appointment appointmentOn(std::int32_t date, int start, int duration, int area,
                          const std::string& text, int department) {
    Appointment a;
    a.date = date;
    a.start = static_cast<std::int16_t>(start);
    a.duration = static_cast<std::int16_t>(duration);
    a.area = static_cast<std::int16_t>(area);
    a.department = static_cast<std::int16_t>(department);
    a.text = text;
    return a;
}

Appointment BookFixture::add(std::int32_t date, int start, int duration, int area,
                             const std::string& text, int department) {
    Appointment a = appointmentOn(date, start, duration, area, text, department);
    BookContext c = context();
    EXPECT_TRUE(storeAppointment(c, a)) << text;
    // The copy returned carries the record number that the store assigned, which remove needs to
    // find the record again.
    return a;
}

void BookFixture::closedBookWith(const std::string& text) {
    open();
    add(fixture::kMonday, 540, 60, 1, text);
    close();
}

bool BookFixture::remove(Appointment a) {
    // Marks the local copy only; the caller's appointment stays as it was.
    a.deleteRequested = true;
    BookContext c = context();
    return storeAppointment(c, a);
}

Appointment BookFixture::closedBookWithSecondFreed() {
    open();
    add(fixture::kMonday, 540, 60, 1, "eins");
    const Appointment second = add(fixture::kMonday, 660, 60, 1, "zwei");
    add(fixture::kMonday, 780, 60, 1, "drei");
    EXPECT_TRUE(remove(second));
    close();
    return second;
}

std::vector<std::string> BookFixture::dateOrder() {
    AppointmentSelection s;
    std::vector<std::string> out;
    EXPECT_TRUE(book->useDateIndex());
    std::string key;
    std::int32_t n = 0;
    bool found = false;
    EXPECT_TRUE(book->seekKey(IndexKind::Date, n, key, found));
    while (found) {
        Appointment a;
        a.recordNumber = n;
        EXPECT_TRUE(book->readAppointment(a));
        // Uses n before nextEntry below overwrites it, so text and number belong to the same
        // entry.
        out.push_back(a.text + "@" + std::to_string(n));
        EXPECT_TRUE(book->nextEntry(IndexKind::Date, n, key, found));
    }
    return out;
}

std::vector<std::string> BookFixture::check() {
    return checkBookFiles(files, dir.path()).problems;
}

std::string faultCaseName(const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
    // The first flag picks the fault, the second the answer: (false, true) gives "OnceRetry".
    // Letters alone keep it valid as a test name.
    return std::string(std::get<0>(info.param) ? "ForGood" : "Once") +
           (std::get<1>(info.param) ? "Retry" : "No");
}

}  // namespace fixture
