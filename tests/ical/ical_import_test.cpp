// Reading iCalendar files in the shapes other calendar programs write, and
// broken ones, into appointments (nothing is stored here; see the kdwtool
// tests for the book).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "followup/recurrence_rule.h"
#include "ical/ical_import.h"
#include "platform/charset.h"
#include "support/fake_services.h"

namespace ical {
namespace {

using appointments::Appointment;

// "3.3.2025 09:30 60 Text" for timed, "3.3.2025 - Text" for untimed ones.
std::string line(const Appointment& a) {
    const calendar::CalendarDate d = calendar::dateOf(a.date);
    std::string s =
        std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) + " ";
    if (a.hasTime()) {
        char t[16];
        std::snprintf(t, sizeof t, "%02d:%02d %d", a.start / 60, a.start % 60, a.duration);
        s += t;
    } else {
        s += "-";
    }
    return s + " " + platform::ansiToUtf8(a.text);
}

class IcalImport : public ::testing::Test {
protected:
    ImportResult read(const std::string& text) {
        options.department = 7;
        options.area = 8;
        options.zone = "Europe/Berlin";
        if (options.expandUntil == 0) {
            options.expandUntil = calendar::dayNumberOf(31, 12, 2025);
        }
        return readCalendar(text, calendar, options);
    }
    // The events of a calendar with this body, wrapped as programs write it.
    ImportResult readEvents(const std::string& body) {
        return read("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Hand made//EN\r\n" + body +
                    "END:VCALENDAR\r\n");
    }
    // One VEVENT as calendar programs write it: UID, DTSTAMP and SUMMARY, then
    // the properties given, each line ending in CRLF.
    static std::string event(const std::string& uid, const std::string& summary,
                             const std::string& properties) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:" + summary +
               "\r\n" + properties + "END:VEVENT\r\n";
    }
    static std::vector<std::string> lines(const ImportResult& r) {
        std::vector<std::string> out;
        for (const auto& e : r.events) {
            for (const auto& a : e.appointments) {
                out.push_back(line(a));
            }
        }
        return out;
    }

    support::FakeServices ui;
    calendar::Calendar calendar{ui};
    ImportOptions options;
};

// A zone as a desktop mail program writes it: its own name, the change rules.
const char* const kWindowsZone =
    "BEGIN:VTIMEZONE\r\n"
    "TZID:W. Europe Standard Time\r\n"
    "BEGIN:STANDARD\r\n"
    "DTSTART:16010101T030000\r\n"
    "TZOFFSETFROM:+0200\r\n"
    "TZOFFSETTO:+0100\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
    "END:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\n"
    "DTSTART:16010101T020000\r\n"
    "TZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
    "END:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n"
    "BEGIN:VTIMEZONE\r\n"
    "TZID:Pacific Standard Time\r\n"
    "BEGIN:STANDARD\r\n"
    "DTSTART:16010101T020000\r\n"
    "TZOFFSETFROM:-0700\r\n"
    "TZOFFSETTO:-0800\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\n"
    "END:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\n"
    "DTSTART:16010101T020000\r\n"
    "TZOFFSETFROM:-0800\r\n"
    "TZOFFSETTO:-0700\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\n"
    "END:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n";

TEST_F(IcalImport, TimesOfOtherZonesAndUtcBecomeLocalOnTheFiveMinuteGrid) {
    const ImportResult r = readEvents(
        std::string(kWindowsZone) +
        // Summer and winter in the zone of the file's own name: as they stand.
        event("1", "Sommer",
              "DTSTART;TZID=W. Europe Standard Time:20250715T093000\r\n"
              "DTEND;TZID=W. Europe Standard Time:20250715T103000\r\n") +
        // California in summer (UTC-7) is nine hours behind Berlin (UTC+2).
        event("2", "Kalifornien",
              "DTSTART;TZID=Pacific Standard Time:20250715T090000\r\nDURATION:PT45M\r\n") +
        // UTC in winter (+1) and on the day of the change to summer time (+2 from 01:00 UTC).
        event("3", "Winter UTC", "DTSTART:20250115T083000Z\r\nDTEND:20250115T091000Z\r\n") +
        event("4", "Umstellung", "DTSTART:20250330T010000Z\r\nDTEND:20250330T020000Z\r\n") +
        // A zone named as the zone directory names it, without a VTIMEZONE.
        event("5", "New York",
              "DTSTART;TZID=America/New_York:20250115T080000\r\nDURATION:PT1H\r\n") +
        // Off the grid: the start rounded down, the end up.
        event("6", "Schief", "DTSTART:20250116T090300\r\nDTEND:20250116T095800\r\n") +
        // No length at all: five minutes.
        event("7", "Punkt", "DTSTART:20250117T120000\r\n"));
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(lines(r), (std::vector<std::string>{
                            "15.7.2025 09:30 60 Sommer",
                            "15.7.2025 18:00 45 Kalifornien",
                            "15.1.2025 09:30 40 Winter UTC",
                            "30.3.2025 03:00 60 Umstellung",
                            "15.1.2025 14:00 60 New York",
                            "16.1.2025 09:00 60 Schief",
                            "17.1.2025 12:00 5 Punkt",
                        }));
    // Events from elsewhere go to the department and area chosen.
    EXPECT_EQ(r.events.front().appointments.front().department, 7);
    EXPECT_EQ(r.events.front().appointments.front().area, 8);
}

TEST_F(IcalImport, WholeDaysEventsOverMidnightAndFoldedLines) {
    const ImportResult r = readEvents(
        event("a", "Messe", "DTSTART;VALUE=DATE:20250303\r\nDTEND;VALUE=DATE:20250306\r\n") +
        event("b", "Geburtstag", "DTSTART;VALUE=DATE:20250310\r\n") +
        event("c", "Nachtschicht", "DTSTART:20250311T220000\r\nDTEND:20250313T013000\r\n") +
        event("d", "Bis Mitternacht", "DTSTART:20250314T230000\r\nDTEND:20250315T000000\r\n") +
        // Folded inside a two-byte character, as the standard allows.
        event("e", "Besprechung mit der Gesch\xC3\r\n \xA4\x66tsf\xC3\xBChrung\\, Raum 3",
              "DTSTART:20250317T100000\r\nDURATION:PT1H30M\r\n"));
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(lines(r), (std::vector<std::string>{
                            "3.3.2025 - Messe",
                            "4.3.2025 - Messe",
                            "5.3.2025 - Messe",
                            "10.3.2025 - Geburtstag",
                            "11.3.2025 22:00 120 Nachtschicht",
                            "12.3.2025 00:00 1440 Nachtschicht",
                            "13.3.2025 00:00 90 Nachtschicht",
                            "14.3.2025 23:00 60 Bis Mitternacht",
                            "17.3.2025 10:00 90 Besprechung mit der Geschäftsführung, Raum 3",
                        }));
}

TEST_F(IcalImport, RecurrencesBecomeARuleWhereOneFitsAndAreExpandedOtherwise) {
    options.expandUntil = calendar::dayNumberOf(30, 4, 2025);
    const ImportResult r = readEvents(
        // Every Tuesday, ten times, at local time: one appointment with its rule.
        event("w", "Jour fixe",
              "DTSTART;TZID=Europe/Berlin:20250107T090000\r\nDURATION:PT30M\r\n"
              "RRULE:FREQ=WEEKLY;BYDAY=TU;COUNT=10\r\n") +
        // With an EXDATE: each date but that one.
        event("x", "Kurs",
              "DTSTART:20250106T180000\r\nDURATION:PT1H\r\n"
              "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:20250113T180000\r\n") +
        // The 31st of each month: months without one are skipped, up to the end given.
        event("m", "Abschluss",
              "DTSTART;VALUE=DATE:20250131\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\r\n") +
        // Whole days, daily, one left out.
        event("d", "Urlaub",
              "DTSTART;VALUE=DATE:20250414\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
              "EXDATE;VALUE=DATE:20250415\r\n") +
        // In UTC: the local time moves with summer time, so no rule can hold it.
        event("u", "Telefonat",
              "DTSTART:20250324T080000Z\r\nDURATION:PT15M\r\n"
              "RRULE:FREQ=WEEKLY;UNTIL=20250408T000000Z\r\n") +
        // A moved instance: the master loses that date, the moved one is its own.
        event("mv", "Team",
              "DTSTART:20250401T100000\r\nDURATION:PT1H\r\nRRULE:FREQ=DAILY;COUNT=3\r\n") +
        event("mv", "Team verlegt",
              "RECURRENCE-ID:20250402T100000\r\nDTSTART:20250402T140000\r\nDURATION:PT1H\r\n"));
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(lines(r), (std::vector<std::string>{
                            "7.1.2025 09:00 30 Jour fixe",
                            "6.1.2025 18:00 60 Kurs",
                            "20.1.2025 18:00 60 Kurs",
                            "27.1.2025 18:00 60 Kurs",
                            "31.1.2025 - Abschluss",
                            "31.3.2025 - Abschluss",
                            "14.4.2025 - Urlaub",
                            "16.4.2025 - Urlaub",
                            "24.3.2025 09:00 15 Telefonat",
                            "31.3.2025 10:00 15 Telefonat",
                            "7.4.2025 10:00 15 Telefonat",
                            "1.4.2025 10:00 60 Team",
                            "3.4.2025 10:00 60 Team",
                            "2.4.2025 14:00 60 Team verlegt",
                        }));
    const followup::RecurrenceRule rule =
        followup::decodeRule(r.events.front().appointments.front().recurrence);
    EXPECT_EQ(rule.kind(), static_cast<std::uint8_t>(followup::RuleKind::Weekly));
    EXPECT_EQ(rule.p1(), 1);
    EXPECT_EQ(rule.p2(), 1);  // Tuesday
    EXPECT_EQ(rule.count(), 9);
    EXPECT_EQ(rule.holidayMode(), 0);
    for (std::size_t i = 1; i < r.events.size(); ++i) {
        for (const auto& a : r.events[i].appointments) {
            EXPECT_TRUE(followup::decodeRule(a.recurrence).isNone()) << line(a);
        }
    }
}

TEST_F(IcalImport, TasksJournalsAndEventsWithoutStartAreCountedNotTaken) {
    const ImportResult r = readEvents(
        "BEGIN:VTODO\r\nUID:t\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Aufgabe\r\n"
        "DUE:20250301T100000\r\nEND:VTODO\r\n"
        "BEGIN:VJOURNAL\r\nUID:j\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Notiz\r\n"
        "DTSTART;VALUE=DATE:20250301\r\nEND:VJOURNAL\r\n" +
        event("n", "Ohne Beginn", "") + event("ok", "", "DTSTART;VALUE=DATE:20250302\r\n"));
    EXPECT_EQ(r.notHeld, 3);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(lines(r), (std::vector<std::string>{"2.3.2025 - (ohne Titel)"}));
}

// A broken file gives nothing at all; a broken event is left out with its
// message, and the sound events beside it are taken.
TEST_F(IcalImport, BrokenFilesGiveNothing) {
    const std::string whole = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" +
                              event("1", "Erster", "DTSTART:20250301T100000\r\n") +
                              event("2", "Zweiter", "DTSTART:20250302T100000\r\n") +
                              "END:VCALENDAR\r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"cut in the middle", whole.substr(0, whole.size() / 2), "unvollständig"},
        {"cut before the last END", whole.substr(0, whole.rfind("END:VCALENDAR")), "unvollständig"},
        {"not a calendar", "Termine 2025\r\n1.3.2025 Besprechung\r\n", "keine iCalendar-Datei"},
        {"empty", "", "keine iCalendar-Datei"},
        {"zero byte", whole.substr(0, 60) + std::string(1, '\0') + whole.substr(60), "Nullbytes"},
    };
    for (const Case& c : cases) {
        const ImportResult r = read(c.text);
        ASSERT_TRUE(r.fileProblem.has_value()) << c.name;
        EXPECT_NE(platform::ansiToUtf8(*r.fileProblem).find(c.message), std::string::npos)
            << c.name << ": " << platform::ansiToUtf8(*r.fileProblem);
        EXPECT_TRUE(r.events.empty()) << c.name;
    }
    const ImportResult sound = read(whole);
    EXPECT_FALSE(sound.fileProblem);
    EXPECT_EQ(lines(sound).size(), 2U);
}

TEST_F(IcalImport, BrokenEventsAreLeftOutWholeWithTheirMessage) {
    struct Case {
        const char* name;
        const char* properties;
        const char* message;
    };
    const Case cases[] = {
        {"no such day", "DTSTART:20250230T100000\r\n", "fehlerhafte Angaben"},
        {"no such hour", "DTSTART:20250301T250000\r\n", "fehlerhafte Angaben"},
        {"not a date", "DTSTART:morgen\r\n", "fehlerhafte Angaben"},
        {"end not a date", "DTSTART:20250301T100000\r\nDTEND:20251399T000000\r\n",
         "fehlerhafte Angaben"},
        {"beyond the calendar", "DTSTART;VALUE=DATE:24500101\r\n", "außerhalb des Kalenders"},
        {"before the calendar", "DTSTART:15000101T100000\r\n", "außerhalb des Kalenders"},
        {"centuries long", "DTSTART;VALUE=DATE:16000101\r\nDTEND;VALUE=DATE:23000101\r\n",
         "länger als ein Jahr"},
        {"timed for years", "DTSTART:20250101T100000\r\nDTEND:20300101T100000\r\n",
         "länger als ein Jahr"},
        {"every second", "DTSTART:20250101T100000\r\nRRULE:FREQ=SECONDLY\r\n",
         "zu viele Wiederholungen"},
        {"own rule damaged", "DTSTART:20250101T100000\r\nX-KORDAVIN-RULE:0102ZZ\r\n",
         "Wiederholungsregel"},
    };
    for (const Case& c : cases) {
        const ImportResult r = readEvents(event("bad", "Kaputt", c.properties) +
                                          event("good", "Heil", "DTSTART:20250305T100000\r\n"));
        EXPECT_FALSE(r.fileProblem) << c.name;
        ASSERT_EQ(r.problems.size(), 1U) << c.name;
        const std::string message = platform::ansiToUtf8(r.problems.front());
        EXPECT_NE(message.find("\"Kaputt\""), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(lines(r), (std::vector<std::string>{"5.3.2025 10:00 5 Heil"})) << c.name;
    }
}

}  // namespace
}  // namespace ical
