// List order of a selection, its criteria, and the text lines of a list.

#include <gtest/gtest.h>

#include <random>

#include "appointments/appointment_selection.h"
#include "appointments/list_line.h"

namespace appointments {
namespace {

// Checks how a selection orders and filters appointments, and how appointments are read from text
// and written as list lines. The tests build short-lived items from the fields the order depends
// on, plus a record number that tells equal ones apart. Comparison comes first, then insertion one
// by one and in a batch, then the criteria, and last the lines. Each test builds its own data and
// shares no state.
Appointment item(std::int32_t date, int start, const std::string& text, int record = 0) {
    Appointment a;
    a.date = date;
    a.start = static_cast<std::int16_t>(start);
    a.text = text;
    a.recordNumber = record;
    return a;
}

struct OrderCase {
    const char* name;
    Appointment first;
    Appointment second;
};

TEST(BookSelection, ListOrder) {
    const OrderCase cases[] = {
        {"earlier date first", item(10, 900, "b"), item(11, 0, "a")},
        {"timed before untimed", item(10, 1435, "z"), item(10, -1, "a")},
        {"earlier start first", item(10, 510, "z"), item(10, 540, "a")},
        {"same start: text byte by byte", item(10, 540, "Abc"), item(10, 540, "abc")},
        {"a beginning of the other first", item(10, -1, "Meier"), item(10, -1, "Meiers")},
        {"umlaut after z (unsigned bytes)", item(10, -1, "z"), item(10, -1, "\xFC")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(compareListOrder(c.first, c.second), 0);
        EXPECT_GT(compareListOrder(c.second, c.first), 0);
    }
    // Record numbers take no part in the order: 1 and 2 with the same date, start and text compare
    // as equal.
    EXPECT_EQ(compareListOrder(item(10, -1, "x", 1), item(10, -1, "x", 2)), 0);
}

TEST(BookSelection, EqualItemsGoBeforeThoseAlreadyThere) {
    AppointmentSelection s;
    s.insert(item(10, 540, "x", 1));
    // Record 2 ties with record 1 and must land in front of it; record 3 then goes ahead of both
    // by its earlier date, giving 3, 2, 1.
    s.insert(item(10, 540, "x", 2));
    s.insert(item(9, 540, "x", 3));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].recordNumber, 3);
    EXPECT_EQ(s[1].recordNumber, 2);
    EXPECT_EQ(s[2].recordNumber, 1);
}

TEST(BookSelection, BatchInsertEqualsOneByOne) {
    std::mt19937 random(3);
    // Three dates, four starts (-1, 0, 5, 10) and two texts make 24 possible keys for 35 items, so
    // each round has ties, which is where the two ways of inserting could differ.
    for (int round = 0; round < 50; ++round) {
        AppointmentSelection one;
        AppointmentSelection batch;
        for (int i = 0; i < 5; ++i) {
            const Appointment a =
                item(static_cast<int>(random() % 3),
                     random() % 2 ? -1 : static_cast<int>(5 * (random() % 3)),
                     std::string(1, static_cast<char>('a' + random() % 2)), 100 + i);
            one.insert(a);
            batch.insert(a);
        }
        std::vector<Appointment> more;
        for (int i = 0; i < 30; ++i) {
            more.push_back(item(static_cast<int>(random() % 3),
                                random() % 2 ? -1 : static_cast<int>(5 * (random() % 3)),
                                std::string(1, static_cast<char>('a' + random() % 2)), i));
            // Inserting in list order puts later equals ahead of earlier ones; insertAll has to
            // give the same result.
            one.insert(more.back());
        }
        batch.insertAll(more);
        ASSERT_EQ(one.size(), batch.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            // The numbers 0 to 29 and 100 to 104 are unique within a round, so this comparison
            // also shows the order among ties.
            ASSERT_EQ(one[i].recordNumber, batch[i].recordNumber) << "round " << round;
        }
    }
}

TEST(BookSelection, MatchesItsCriteria) {
    AppointmentSelection s;
    s.fromDate = 10;
    s.toDate = 20;
    s.areaLow = s.areaHigh = 3;
    Appointment a = item(10, -1, "Meier");
    a.area = 3;
    EXPECT_TRUE(matchesSelection(a, s));
    a.date = 21;
    EXPECT_FALSE(matchesSelection(a, s));
    a.date = 20;
    a.area = 4;
    EXPECT_FALSE(matchesSelection(a, s));
    a.area = 3;
    s.pattern = util::compilePattern("mei#r", true);
    EXPECT_TRUE(matchesSelection(a, s));
    a.text = "Schulze";
    EXPECT_FALSE(matchesSelection(a, s));
    // Dates compare as signed numbers.
    AppointmentSelection all;
    a.date = -5;
    EXPECT_FALSE(matchesSelection(a, all));
}

struct LineCase {
    const char* name;
    const char* line;
    std::optional<TextLine> read;
};

TEST(BookTextLine, ReadsDateTimeAndText) {
    const std::int32_t christmas = 2448981;  // 24 December 1992
    // Starts are minutes since midnight: 14:30 is 14 * 60 + 30 = 870 and 9.05 is 545. A time that
    // cannot be read stays in the text with start -1, while an unreadable date refuses the whole
    // line.
    const LineCase cases[] = {
        {"date, time, text", "24.12.1992 14:30 T", TextLine{christmas, 870, "T"}},
        {"date and text", "24.12.1992 Geschenke", TextLine{christmas, -1, "Geschenke"}},
        {"blanks before the numbers", " 24. 12. 1992\t9.05 frueh",
         TextLine{christmas, 545, "frueh"}},
        {"an hour without minutes is text", "24.12.1992 14 Uhr", TextLine{christmas, -1, "14 Uhr"}},
        {"minutes off the grid are text", "24.12.1992 14:31 x", TextLine{christmas, -1, "14:31 x"}},
        {"no year", "24.12. Text", std::nullopt},
        {"no valid date", "31.2.1992 x", std::nullopt},
        {"too many characters in a number", "24.12.199200 x", std::nullopt},
        {"a tab before the day", "\t24.12.1992 x", std::nullopt},
        {"two separators between numbers", "24..12.1992 x", TextLine{christmas, -1, "x"}},
        {"outside the calendar's range", "1.1.1500 x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = readTextLine(c.line);
        // Stops on a mismatch, since the comparisons below dereference c.read as soon as got holds
        // a value.
        ASSERT_EQ(got.has_value(), c.read.has_value());
        if (got) {
            EXPECT_EQ(got->date, c.read->date);
            EXPECT_EQ(got->start, c.read->start);
            EXPECT_EQ(got->text, c.read->text);
        }
    }
    EXPECT_EQ(readTextLine("1.1.2000 " + std::string(150, 'x'))->text.size(), kMaxTextLength);
}

TEST(BookTextLine, ListLineColumns) {
    master_data::DepartmentList departments;
    departments.add({"Verwaltung und Technik", 2});
    master_data::AreaList areas;
    master_data::Area area;
    area.number = 5;
    area.symbol = '*';
    areas.add(area);
    Appointment a = item(2448687, 870, "Zahnarzt");
    a.department = 2;
    a.area = 5;
    // Day 2448687 is 5 March 1992. This kind shows both the area symbol and the department; the
    // area list drops the symbol, the department list the department name.
    EXPECT_EQ(listLine(a, ListKind::All, departments, areas),
              " 5.\t 3.\t 1992\t14:30\t* Verwaltung\tZahnarzt");
    EXPECT_EQ(listLine(a, ListKind::Area, departments, areas),
              " 5.\t 3.\t 1992\t14:30\tVerwaltung\tZahnarzt");
    a.start = -1;
    EXPECT_EQ(listLine(a, ListKind::Department, departments, areas),
              " 5.\t 3.\t 1992\t\t* \tZahnarzt");
    // Day 17 has no calendar date here, so the bare number fills the day column; the tabs for
    // month, year and time stay, which keeps the later columns in place.
    a.date = 17;
    EXPECT_EQ(listLine(a, ListKind::Department, departments, areas), "17\t\t\t\t* \tZahnarzt");
}

}  // namespace
}  // namespace appointments
