// The text scan against the pattern matcher it must agree with, and the batch
// insertion of a selection on batches large enough for its counting sort.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book_fixture.h"
#include "platform/charset.h"
#include "util/text_pattern.h"

namespace appointments {
namespace {

using namespace fixture;

// The selection a scan must give: every record whose text matches, put in one
// by one in record order.
AppointmentSelection expectedScan(const std::vector<Appointment>& stored,
                                  const util::SearchPattern& pattern, bool ignoreCase) {
    AppointmentSelection s;
    // Each match goes through insert on its own, so equal items end in the order single insertions
    // give, and the batch insertion must arrive at the same order.
    for (const Appointment& a : stored) {
        if (util::matchPattern(a.text, &pattern, ignoreCase)) {
            s.insert(a);
        }
    }
    return s;
}

// The size check leaves only this helper, not the calling test, and keeps the loop from indexing
// past the shorter selection. Record numbers are compared besides the content, so two records of
// equal content in swapped places are noticed.
void expectSameItems(const AppointmentSelection& got, const AppointmentSelection& want,
                     const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].recordNumber, want[i].recordNumber) << what << " at " << i;
        EXPECT_TRUE(got[i].sameContent(want[i])) << what << " at " << i;
    }
}

TEST(BookScan, FindsWhatThePatternMatches) {
    BookFixture f;
    f.open();
    const std::string longText = std::string(92, 'x') + "Zahnarzt";  // 100 bytes, match at end
    const std::string texts[] = {
        "Zahnarzt",
        "zahnarzt 9 Uhr",
        "Termin beim ZAHNARZT",
        "Zahnar",
        "aaab",
        "aab",
        "abcabcabd",
        platform::ansi("Müller Ärger ß"),
        platform::ansi("Zahnärzte"),
        "",
        longText,
    };
    std::vector<Appointment> stored;
    int start = 0;
    for (const std::string& text : texts) {
        Appointment a;
        // The day starts over after three texts, so record order is not date order: the fourth
        // text falls on the Monday again.
        a.date = kMonday + start % 3;
        a.start = static_cast<std::int16_t>(start % 2 ? kNoTime : 5 * start);
        a.area = 1;
        a.department = 1;
        a.text = text;
        a.recurrence[3] = static_cast<std::uint8_t>(start);
        ASSERT_TRUE(f.book->addAppointment(a));
        // Copied only after the add, as the comparison needs the appointment as the add left it,
        // record number included.
        stored.push_back(a);
        ++start;
    }
    struct Case {
        const char* typed;
        bool ignoreCase;
    };
    // Only inputs stand here; matchPattern decides what each must find. "aab" in "aaab" fails at
    // offset 0 and fits at 1, so a scan must not skip too far after a partial match. "zahnarztx"
    // would fit a text ending in "Zahnarzt" only by reading past its end.
    const Case cases[] = {
        {"zahnarzt", true}, {"Zahnarzt", false},  {"aab", true},       {"abd", false},
        {"cabd", true},     {"b", false},         {"", true},          {"mei#r", true},
        {"zahn^rzt", true}, {"xZahnarzt", false}, {"zahnarztx", true}, {"Ärger", true},
        {"ärger", true},    {"ß", false},         {"ZAHNÄRZTE", true},
    };
    for (const Case& c : cases) {
        const std::string typed = platform::ansi(c.typed);
        const util::SearchPattern pattern = util::compilePattern(typed, c.ignoreCase);
        AppointmentSelection got;
        ASSERT_TRUE(f.book->scanText(pattern, c.ignoreCase, got));
        expectSameItems(got, expectedScan(stored, pattern, c.ignoreCase), c.typed);
    }
    // A pattern longer than every text.
    const util::SearchPattern tooLong = util::compilePattern(longText + "x", true);
    AppointmentSelection none;
    ASSERT_TRUE(f.book->scanText(tooLong, true, none));
    EXPECT_TRUE(none.empty());
}

TEST(BookScan, ManyMatchesKeepListOrderAndGoBeforeEqualItemsPresent) {
    BookFixture f;
    f.open();
    std::mt19937 random(7);
    std::vector<Appointment> stored;
    // Few dates, starts and texts, so that equal keys and equal items abound;
    // dates on both sides of zero and starts below zero as a damaged file has.
    for (int i = 0; i < 1500; ++i) {
        Appointment a;
        // The cast to a signed type comes before the subtraction, so the dates really go below
        // zero: -2 to 2, or 1999998 to 2000002.
        a.date = static_cast<std::int32_t>(random() % 5) - 2 + (random() % 4 == 0 ? 2000000 : 0);
        const int startChoice = static_cast<int>(random() % 4);
        // The unsigned random branch makes the whole choice unsigned, so -20 turns into a huge
        // number; the cast keeps its low 16 bits, 65516, which is -20 again.
        a.start = static_cast<std::int16_t>(startChoice == 0   ? kNoTime
                                            : startChoice == 1 ? -20
                                                               : 5 * (random() % 3));
        a.area = 1;
        a.department = 1;
        // Two spellings with zero to two letters a or b after them give ten texts. All match when
        // case is ignored, so the scan selects all 1500 records.
        a.text = std::string(random() % 2 ? "Zahnarzt" : "zahnarzt") +
                 std::string(random() % 3, static_cast<char>('a' + random() % 2));
        ASSERT_TRUE(f.book->addAppointment(a));
        stored.push_back(a);
    }
    const util::SearchPattern pattern = util::compilePattern("zahnarzt", true);
    AppointmentSelection fresh;
    ASSERT_TRUE(f.book->scanText(pattern, true, fresh));
    expectSameItems(fresh, expectedScan(stored, pattern, true), "scan into an empty selection");
    AppointmentSelection got;
    AppointmentSelection want;
    // These two are in the selection before the scan meets their records again. The expected
    // selection repeats that history, first the two, then every record singly; it needs no filter,
    // since every text matches.
    for (const Appointment& present : {stored[3], stored[700]}) {
        got.insert(present);
        want.insert(present);
    }
    for (const Appointment& a : stored) {
        want.insert(a);
    }
    ASSERT_TRUE(f.book->scanText(pattern, true, got));
    expectSameItems(got, want, "scan");
}

}  // namespace
}  // namespace appointments
