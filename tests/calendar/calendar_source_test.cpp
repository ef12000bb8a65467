/*
 * Feeds source text to parseCalendarSource and checks either the calendar it builds or the error
 * it reports. The texts share a valid four-line head, to which a test appends holiday lines or in
 * which it swaps the type letter. A good text yields a calendar whose header, names and rules are
 * compared field by field. A bad one yields a null pointer and a message in the error string,
 * which opens with the line number when a particular line is to blame.
 */
#include "calendar/calendar_source.h"

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "support/fake_services.h"

namespace calendar {
namespace {

const std::string kHead =
    "type G\n"
    "weekdays Mo Di Mi Do Fr Sa So\n"
    "months Jan Feb März Apr Mai Jun Jul Aug Sep Okt Nov Dez\n"
    "weekend 5 active 6 inactive\n";

TEST(CalendarSource, BuildsTheRulesItDescribes) {
    support::FakeServices clock;
    std::string error;
    // A dash leaves a field empty, which gives 0 for a year. The W line ends in blanks and a
    // carriage return that must not end up in the name, and the last line has no newline but still
    // counts.
    const auto cal =
        parseCalendarSource(kHead +
                                "# a comment\n"
                                "\n"
                                "holiday active   D 3.10  - 1990 -    Tag der Einheit\n"
                                "holiday inactive W 16.11 2 -    1994 Buß- und Bettag  \r\n"
                                "holiday active   O -2    - -    -    Karfreitag\n"
                                "holiday inactive A +14   - -    -    3. Advent\n"
                                "holiday active   S -     - -    -    Schalttag",
                            clock, error);
    ASSERT_TRUE(cal) << error;
    EXPECT_EQ(cal->typeLetter(), 'G');
    EXPECT_EQ(cal->monthName(3), platform::ansi("März"));
    EXPECT_EQ(cal->weekdayNames().size(), 7u);
    EXPECT_EQ(cal->header().weekendDay1, 5);
    EXPECT_TRUE(cal->header().weekendDay1Active);
    EXPECT_FALSE(cal->header().weekendDay2Active);
    ASSERT_EQ(cal->holidays().size(), 5u);

    const auto& h = cal->holidays();
    EXPECT_EQ(h[0].kind, 'D');
    EXPECT_EQ(h[0].value, 276);  // 3 October in a common year
    EXPECT_EQ(h[0].fromYear, 1990);
    EXPECT_EQ(h[0].toYear, 0);
    EXPECT_TRUE(h[0].active);
    EXPECT_EQ(h[0].name, "Tag der Einheit");
    EXPECT_EQ(h[1].kind, 'W');
    // 16 November as a common-year day: 304 days up to the end of October plus 16.
    EXPECT_EQ(h[1].value, 320);
    EXPECT_EQ(h[1].weekday, 2);
    EXPECT_EQ(h[1].toYear, 1994);
    EXPECT_FALSE(h[1].active);
    EXPECT_EQ(h[1].name, platform::ansi("Buß- und Bettag"));
    EXPECT_EQ(h[2].value, -2);
    EXPECT_EQ(h[3].value, 14);
    EXPECT_EQ(h[4].kind, 'S');
}

TEST(CalendarSource, TheSubstituteDayType) {
    support::FakeServices clock;
    std::string error;
    std::string text = kHead;
    // Offset 5 is the letter after "type " in the first line of the head.
    text.replace(5, 1, "E");
    const auto cal = parseCalendarSource(text, clock, error);
    ASSERT_TRUE(cal) << error;
    EXPECT_NE(dynamic_cast<SubstituteDayCalendar*>(cal.get()), nullptr);
}

TEST(CalendarSource, ErrorsNameTheLine) {
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"unknown statement", kHead + "feiertag active D 1.1 - - - x\n",
         "line 5: unknown statement"},
        {"type letter", "type H\n", "line 1: type must be G or E"},
        {"too few weekdays", "weekdays Mo Di\n", "line 1: weekdays needs 7 names"},
        {"state", kHead + "holiday maybe D 1.1 - - - x\n", "line 5: state"},
        {"kind", kHead + "holiday active X 1 - - - x\n", "line 5: unknown kind"},
        {"day past the month", kHead + "holiday active D 30.2 - - - x\n", "line 5: bad value"},
        {"no month", kHead + "holiday active D 30 - - - x\n", "line 5: bad value"},
        {"distance not a number", kHead + "holiday active O 1.5 - - - x\n", "line 5: bad value"},
        {"W without weekday", kHead + "holiday active W 1.5 - - - x\n", "line 5: kind W needs"},
        {"weekday on D", kHead + "holiday active D 1.5 3 - - x\n", "line 5: only kind W"},
        {"year out of range", kHead + "holiday active D 1.5 - 1200 - x\n", "line 5: years"},
        {"years reversed", kHead + "holiday active D 1.5 - 2000 1990 x\n", "line 5: from year"},
        {"no name", kHead + "holiday active D 1.5 - - -\n", "line 5: holiday needs"},
        {"weekend day", "weekend 7 active 6 active\n", "line 1: weekend needs"},
        {"nothing", "", "type, weekdays, months and weekend"},
    };
    support::FakeServices clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a message from the previous case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(parseCalendarSource(c.text, clock, error));
        // rfind with position 0 matches only at the start, so the table needs just the beginning
        // of each message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace calendar
