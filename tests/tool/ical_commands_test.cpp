// kdwtool export and import of iCalendar files on real books: the round trip
// of a book with rules of every kind, UIDs that survive packing, conflicts
// and broken files reported with nothing of them stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "../appointments/book_fixture.h"
#include "appointments/store_appointment.h"
#include "calendar/date.h"
#include "followup/recurrence_rule.h"
#include "platform/charset.h"
#include "tool/tool_context.h"
#include "tool/tool_fixture.h"

namespace tool {
namespace {

using appointments::Appointment;

using Result = fixture::ToolRun;

// Takes args by value because --dir is put in front of them. The tool opens the book files itself,
// so the tests close their fixture's book before they call this.
Result kdwtool(const std::string& dir, std::vector<std::string> args) {
    platform::PosixFileSystem files;
    args.insert(args.begin(), {"--dir", dir});
    return fixture::runTool(dir, args, files);
}

std::string readText(const std::string& path) {
    // Binary mode keeps the CR LF line ends, which the searches for property names rely on. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every appointment of the book, ordered by all its fields.
std::vector<Appointment> everything(fixture::BookFixture& f) {
    // Opens and closes the book itself, so it is called while the book is closed.
    appointments::AppointmentBook& book = f.open();
    appointments::AppointmentSelection selection;
    // The bounds run from 0 to the largest 32-bit int, so that no date limits the query.
    EXPECT_TRUE(book.queryByDate(0, 2147483647, selection));
    // The items are copied out before the book is closed.
    std::vector<Appointment> all = selection.items();
    f.close();
    // std::tie builds a tuple of references, so comparing two keys copies no texts. The references
    // point into the appointments passed in, which outlive each comparison.
    const auto key = [](const Appointment& a) {
        return std::tie(a.date, a.start, a.area, a.department, a.text, a.duration, a.recurrence);
    };
    // Two books may return the same appointments in different orders. Sorting by these fields lets
    // the round trip compare them index by index.
    std::sort(all.begin(), all.end(),
              [&](const Appointment& x, const Appointment& y) { return key(x) < key(y); });
    return all;
}

// A deterministic book of `n` appointments: timed and untimed, in several
// departments and areas, texts with umlauts, and follow-up rules of every kind
// and holiday mode, some on a date of their rule (an exact RRULE) and some off.
std::vector<Appointment> makeBook(int n) {
    std::vector<Appointment> all;
    // The fixed seed makes every run build the same book. Adding, removing or reordering a call of
    // random() changes all values drawn after it.
    std::uint32_t seed = 12345;
    const auto random = [&](int below) {
        // Unsigned arithmetic wraps round by definition, which this generator depends on; signed
        // overflow would be undefined.
        seed = seed * 1103515245U + 12345U;
        // The shift drops the low 16 bits, which repeat after short periods in such a generator.
        // The result lies between 0 and below - 1, so below must be positive.
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
    };
    const std::int16_t modes[] = {0, -1, 1, 2};
    for (int i = 0; i < n; ++i) {
        Appointment a;
        // Adds 3 * (i / 2) days, which puts two appointments on every third day: i = 0 and 1 on 1
        // January 1995, i = 2 and 3 on 4 January. With n = 1000 the last one is 499 * 3 = 1497
        // days on, 6 February 1999.
        a.date = calendar::dayNumberOf(1, 1, 1995) + i / 2 + (i / 2) * 2;
        a.department = static_cast<std::int16_t>(1 + i % 3);
        // The two appointments of a day have neighbouring values of i, so they differ in both area
        // and department.
        a.area = static_cast<std::int16_t>(1 + i % 5);
        a.text = platform::ansi("Besprechung Nr. " + std::to_string(i) +
                                (i % 4 == 0 ? " mit Frau Müller, Größe & Übersicht" : ""));
        if (i % 7 == 0) {
            a.start = appointments::kNoTime;
            // Untimed appointments have durations as well, from 5 * 0 = 0 up to 5 * 39 = 195.
            a.duration = static_cast<std::int16_t>(5 * (i % 40));
        } else {
            // Even i start between 8:00 and 8:55 and last at most 5 * 48 = 240 minutes, so they
            // end by 12:55. Odd i start at 14:35, which keeps the two timed appointments of a day
            // apart.
            a.start =
                static_cast<std::int16_t>(i % 2 == 0 ? 8 * 60 + 5 * random(12) : 14 * 60 + 35);
            a.duration = static_cast<std::int16_t>(5 * (1 + random(48)));
        }
        const calendar::CalendarDate d = calendar::dateOf(a.date);
        const int weekday = calendar::weekdayOf(a.date);
        // Two of three appointments are meant to lie on a date of their own rule. As 3, 5 and 11
        // share no factor, each kind meets both outcomes here and both branches of the holiday
        // mode within 165 appointments.
        const bool onRule = i % 3 != 0;
        followup::RecurrenceRule rule;
        const int kind = i % 11;
        // Every eleventh appointment, beginning with i = 0, keeps the default rule with none of
        // its fields set.
        if (kind != 0) {
            rule.setKindValue(static_cast<std::uint8_t>(kind));
            // random(25) - 1 gives counts from -1 to 23, so the round trip also covers negative
            // and zero counts.
            rule.setCount(static_cast<std::int16_t>(random(25) - 1));
            rule.setHolidayModeValue(i % 5 == 0 ? modes[random(4)] : 0);
            // General values for all kinds; the cases below overwrite those that must fit the date
            // or need another range. Kinds 1 and 2 keep them as drawn.
            rule.setP1(static_cast<std::int16_t>(1 + random(4)));
            rule.setP2(static_cast<std::int16_t>(random(7)));
            rule.setP3(static_cast<std::int16_t>(random(7)));
            switch (kind) {
                case 1:
                case 2:
                    break;
                case 3:
                    rule.setP2(static_cast<std::int16_t>(onRule ? d.day : 1 + random(31)));
                    break;
                case 4:
                    // Positive values run from 1 to 5 and negative ones from -1 to -5; 0 does not
                    // occur.
                    rule.setP2(
                        static_cast<std::int16_t>(random(2) ? 1 + random(5) : -1 - random(5)));
                    break;
                case 5:
                case 6:
                    // (day + 6) / 7 tells which occurrence of its weekday in the month the date
                    // is: days 1 to 7 give 1, day 8 gives 14 / 7 = 2 and day 29 gives 35 / 7 = 5.
                    rule.setP2(static_cast<std::int16_t>(onRule ? (d.day + 6) / 7 : 1 + random(4)));
                    rule.setP3(static_cast<std::int16_t>(onRule ? weekday : random(7)));
                    break;
                case 7:
                    // Off the rule the day stops at 28, so day and month form a real date in every
                    // year.
                    rule.setP1(static_cast<std::int16_t>(onRule ? d.day : 1 + random(28)));
                    rule.setP2(static_cast<std::int16_t>(onRule ? d.month : 1 + random(12)));
                    rule.setP3(static_cast<std::int16_t>(random(3)));
                    break;
                case 8:
                    rule.setP2(static_cast<std::int16_t>(onRule ? weekday : random(7)));
                    break;
                case 9:
                    // Day of month and weekday both come from the appointment's own date, or both
                    // from a fixed pair.
                    rule.setP1(static_cast<std::int16_t>(onRule ? d.day : 13));
                    rule.setP2(static_cast<std::int16_t>(onRule ? weekday : 4));
                    break;
                case 10:
                    // A holiday record (Easter Sunday and a distance), with the
                    // calendar letter the planner writes.
                    rule.setCalendarLetter('D');
                    rule.bytes[6] = static_cast<std::uint8_t>(random(5));
                    // Gives distances from -99 to 99.
                    rule.setDistance(static_cast<std::int16_t>(random(199) - 99));
                    // This byte and byte 16 may take any value from 0 to 255, so they can only
                    // come back if the export carries them along.
                    rule.bytes[9] = static_cast<std::uint8_t>(random(256));
                    rule.bytes[16] = static_cast<std::uint8_t>(random(256));
                    break;
                default:
                    break;
            }
        }
        a.recurrence = followup::encodeRule(rule);
        all.push_back(a);
    }
    return all;
}

TEST(IcalCommands, ABookOfAThousandAppointmentsComesBackWhole) {
    fixture::BookFixture source;
    {
        appointments::AppointmentBook& book = source.open();
        // All 1000 additions run inside one batch, and the result of ending it is checked as well
        // as each addition.
        book.beginSyncBatch();
        for (Appointment a : makeBook(1000)) {
            ASSERT_TRUE(book.addAppointment(a));
        }
        ASSERT_TRUE(book.endSyncBatch());
        source.close();
    }
    const std::string file = source.dir.file("export.ics");
    const Result exported = kdwtool(source.dir.path(), {"export", file});
    ASSERT_EQ(exported.exit, kExitOk) << exported.err;
    EXPECT_EQ(exported.out, "1000 Termine exportiert.\n");
    const std::string text = readText(file);
    // Some rules went out as RRULEs and none of the rules was lost.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        // The search resumes one character after each hit, and the loop ends when find returns
        // npos.
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("BEGIN:VEVENT"), 1000U);
    // The leading line break ties the match to the start of a line, so RRULE inside a text or
    // another property name does not count.
    EXPECT_GT(count("\r\nRRULE:"), 100U);
    // Kind 0 falls on i = 0, 11, ..., 990: 1000 / 11 = 90 plus 1 for the remainder, so 91
    // appointments have no rule and 1000 - 91 = 909 lines are expected. Rules that also went out
    // as an RRULE are included.
    EXPECT_EQ(count("X-KORDAVIN-RULE:"), 1000U - 1000U / 11 - (1000 % 11 != 0 ? 1 : 0));

    fixture::BookFixture target;
    target.open();
    target.close();
    // makeBook stays within departments 1 to 3 and areas 1 to 5, so 99 and 98 cannot be confused
    // with values from the exported book.
    fixture::writeLists(target.dir, 99, 98);
    const Result imported = kdwtool(target.dir.path(), {"import", file, "--department", "99",
                                                        "--area", "98", "--until", "1.1.2000"});
    ASSERT_EQ(imported.exit, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "1000 Termine übernommen, 0 übergangen.\n");
    EXPECT_EQ(imported.err, "");

    const std::vector<Appointment> before = everything(source);
    const std::vector<Appointment> after = everything(target);
    // Asserted, because the loop below uses one index for both lists.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(before[i].sameContent(after[i]))
            << i << ": " << platform::ansiToUtf8(before[i].text) << " / "
            << platform::ansiToUtf8(after[i].text);
    }
    EXPECT_TRUE(target.check().empty());
}

std::set<std::string> uidsOf(const std::string& text) {
    std::set<std::string> uids;
    // The pattern needs a line break before UID and takes everything up to the next CR. The set
    // drops duplicates, so its size counts the distinct UIDs.
    const std::regex uid("\r\nUID:([^\r]+)");
    // The iterator refers to both the regex and the text, so both have to outlive the loop; a
    // default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), uid);
         it != std::sregex_iterator(); ++it) {
        uids.insert((*it)[1]);
    }
    return uids;
}

TEST(IcalCommands, UidsStayTheSameAcrossExportsAndPacking) {
    fixture::BookFixture f;
    f.open();
    f.add(fixture::kMonday, 9 * 60, 30, 1, "Erster");
    // The returned appointment is kept, because the deletion below needs it to identify the stored
    // one.
    Appointment gone = f.add(fixture::kMonday, 10 * 60, 30, 1, "Zweiter");
    f.add(fixture::kMonday + 1, -1, 5, 2, "Dritter");
    // Two equal appointments still get two UIDs.
    f.add(fixture::kMonday + 1, -1, 5, 2, "Dritter");
    f.close();
    const std::string file = f.dir.file("a.ics");
    ASSERT_EQ(kdwtool(f.dir.path(), {"export", file}).exit, kExitOk);
    const std::set<std::string> first = uidsOf(readText(file));
    // Four appointments and four distinct UIDs: the equal pair has not collapsed into one.
    ASSERT_EQ(first.size(), 4U);

    f.open();
    // Deletion goes through storeAppointment: the flag turns the store into a removal.
    gone.deleteRequested = true;
    appointments::BookContext context = f.context();
    ASSERT_TRUE(appointments::storeAppointment(context, gone));
    f.close();
    // Packing comes between the two exports so that UIDs are compared across a rewritten book.
    ASSERT_EQ(kdwtool(f.dir.path(), {"pack"}).exit, kExitOk);
    ASSERT_EQ(kdwtool(f.dir.path(), {"export", file}).exit, kExitOk);
    const std::set<std::string> second = uidsOf(readText(file));
    EXPECT_EQ(second.size(), 3U);
    // std::includes needs sorted ranges, which std::set provides. Every UID of the second export
    // must already occur in the first, so the three survivors kept theirs.
    EXPECT_TRUE(std::includes(first.begin(), first.end(), second.begin(), second.end()));
}

TEST(IcalCommands, ExportOfOnePeriodAndOneArea) {
    fixture::BookFixture f;
    f.open();
    f.add(fixture::kMonday, 9 * 60, 30, 1, "Bereich eins");
    f.add(fixture::kMonday, 9 * 60, 30, 2, "Bereich zwei");
    f.add(fixture::kMonday + 10, 9 * 60, 30, 2, "später");
    f.close();
    const std::string file = f.dir.file("b.ics");
    // Each filter has something to exclude: the area drops the first appointment, the period the
    // third, which lies ten days after Monday, 2 March 1992.
    const Result r = kdwtool(
        f.dir.path(), {"export", file, "--area", "2", "--from", "2.3.1992", "--to", "5.3.1992"});
    ASSERT_EQ(r.exit, kExitOk) << r.err;
    EXPECT_EQ(r.out, "1 Termine exportiert.\n");
    const std::string text = readText(file);
    EXPECT_NE(text.find("SUMMARY:Bereich zwei"), std::string::npos);
    // 9:00 appears as local time next to its zone name, without conversion to UTC; the zone itself
    // must be defined in the same file.
    EXPECT_NE(text.find("DTSTART;TZID=Europe/Berlin:19920302T090000"), std::string::npos);
    EXPECT_NE(text.find("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin"), std::string::npos);
    EXPECT_EQ(text.find("später"), std::string::npos);

    EXPECT_EQ(kdwtool(f.dir.path(), {"export"}).exit, kExitUsage);
    // Each of the two filters is a valid option, but giving both at once is a usage error.
    EXPECT_EQ(kdwtool(f.dir.path(), {"export", file, "--area", "1", "--department", "1"}).exit,
              kExitUsage);
}

TEST(IcalCommands, ImportReportsConflictsAndBrokenFilesStoreNothing) {
    fixture::BookFixture f;
    f.open();
    // Occupies area 2 from 10:00 to 11:00. The first event below, 10:30 to 11:30, overlaps it; the
    // second, from 12:00, does not.
    f.add(calendar::dayNumberOf(3, 3, 2025), 10 * 60, 60, 2, "Schon da");
    f.close();
    fixture::writeLists(f.dir);
    const std::string good = f.dir.file("good.ics");
    {
        // The enclosing block closes the stream, so the file is complete on disk before the tool
        // reads it.
        std::ofstream out(good, std::ios::binary);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
               "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Überschneidung\r\n"
               "DTSTART:20250303T103000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Frei\r\n"
               "DTSTART:20250303T120000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
               "BEGIN:VTODO\r\nUID:3\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Aufgabe\r\nEND:"
               "VTODO\r\n"
               "END:VCALENDAR\r\n";
    }
    const Result r = kdwtool(f.dir.path(), {"import", good, "--department", "1", "--area", "2"});
    // A conflict does not fail the import: the free event is stored and the other one reported.
    // The task counts in neither number of the summary but in a message of its own.
    EXPECT_EQ(r.exit, kExitOk) << r.err;
    EXPECT_EQ(r.out, "1 Termine übernommen, 1 übergangen.\n");
    EXPECT_NE(r.err.find("Konflikt: 3. 3. 2025 10:30 Überschneidung"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Nicht übernommen (Aufgaben, Notizen, Einträge ohne Beginn): 1"),
              std::string::npos)
        << r.err;

    const std::string cut = f.dir.file("cut.ics");
    {
        std::ofstream out(cut, std::ios::binary);
        // Holds one complete event at a free time and then breaks off inside the next BEGIN line.
        // The complete event must not be stored either.
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
               "BEGIN:VEVENT\r\nUID:9\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Halb\r\n"
               "DTSTART:20250304T120000\r\nDURATION:PT1H\r\nEND:VEVENT\r\nBEGIN:VEV";
    }
    const Result broken =
        kdwtool(f.dir.path(), {"import", cut, "--department", "1", "--area", "2"});
    EXPECT_EQ(broken.exit, kExitFailure);
    EXPECT_NE(broken.err.find("unvollständig"), std::string::npos) << broken.err;
    // Two are the original appointment and the free event of the good file, so the cut file added
    // nothing.
    EXPECT_EQ(everything(f).size(), 2U);
    EXPECT_EQ(kdwtool(f.dir.path(),
                      {"import", f.dir.file("missing.ics"), "--department", "1", "--area", "2"})
                  .exit,
              kExitFailure);
}

// As the text import does: a department or area that is not in the lists, or
// a backup PLAN.TE~ that cannot be made, and nothing is stored; else the book
// as it was before the import is kept as PLAN.TE~.
TEST(IcalCommands, ImportChecksTheListsAndKeepsTheBookAsItWasBeforeItsFirstChange) {
    fixture::BookFixture f;
    f.open();
    f.add(calendar::dayNumberOf(3, 3, 2025), 8 * 60, 30, 2, "Schon da");
    f.close();
    fixture::writeLists(f.dir);
    const std::string file = f.dir.file("one.ics");
    // 12:00 to 13:00 is clear of the existing appointment from 8:00 to 8:30, so no conflict can
    // hide the reason for a refusal.
    f.dir.write("one.ics",
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
                "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Neu\r\n"
                "DTSTART:20250303T120000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
                "END:VCALENDAR\r\n");
    // Each case has a single obstacle. The third uses a listed department and area, so only the
    // blocked backup can stop it.
    const struct {
        const char* name;
        const char* department;
        const char* area;
        std::string inErr;
    } refused[] = {
        {"unknown department", "7", "2",
         "kdwtool import: Abteilung 7 steht nicht in der Liste; es wurde nichts übernommen.\n"},
        {"unknown area", "1", "9",
         "kdwtool import: Bereich 9 steht nicht in der Liste; es wurde nichts übernommen.\n"},
        {"no backup", "1", "2",
         "kdwtool import: Die Sicherungskopie PLAN.TE~ konnte nicht angelegt werden; es wurde "
         "nichts übernommen.\n"},
    };
    std::filesystem::remove(f.dir.file("PLAN.TE~"));  // the fixture's own
    f.dir.makeDirectory("PLAN.TE~");                  // only the last case reaches the backup
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const Result r =
            kdwtool(f.dir.path(), {"import", file, "--department", c.department, "--area", c.area});
        EXPECT_EQ(r.exit, kExitFailure);
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // Reads the book again after each refusal to confirm that it still holds just the first
        // appointment.
        EXPECT_EQ(everything(f).size(), 1U);
    }
    // Takes the blocking directory away so that the backup can be created; remove would fail if
    // the directory had content.
    std::filesystem::remove(f.dir.file("PLAN.TE~"));
    const std::optional<std::string> before = f.dir.read("PLAN.TER");
    // Without this check a missing book and a missing backup would compare equal below, both being
    // empty optionals.
    ASSERT_TRUE(before);
    const Result r = kdwtool(f.dir.path(), {"import", file, "--department", "1", "--area", "2"});
    ASSERT_EQ(r.exit, kExitOk) << r.err;
    EXPECT_EQ(r.out, "1 Termine übernommen, 0 übergangen.\n");
    // Compares bytes with the state read just before the import, so a copy made after the first
    // change would fail.
    EXPECT_EQ(f.dir.read("PLAN.TE~"), before);
    EXPECT_EQ(everything(f).size(), 2U);
}

}  // namespace
}  // namespace tool
