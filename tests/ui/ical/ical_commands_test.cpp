// The planner's iCalendar commands with the questions on the way: the file,
// department and area, the last date of expanded recurrences, the closing
// message; a broken file asks nothing more and stores nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "appointments/conflict_dialog.h"
#include "master_data/item_chooser_dialog.h"
#include "ui/faulty_book.h"
#include "ui/ical/ical_commands.h"
#include "ui/list/list_fixture.h"
#include "ui/stored_lines.h"

namespace {

namespace ap = appointments;
using support::FakeDialog;
using support::MessageMatch;

// Tests script the expected questions on services first and then run the command, since the
// command asks them while it runs. Appointments come back through storedLines, so checks read the
// book itself and not what the command reports.
class IcalCommandsTest : public fixture::ListFixture {
protected:
    ui::IcalContext icalContext() {
        return {services, posix, bookContext(), departments, areas, notices};
    }
    // Binary mode keeps the CRLF line ends of the text as they are. The temporary stream closes at
    // the end of its statement, so the file is complete before the path is handed out.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }
    // The index is the row in the chooser, counted from 0, not the number of the item: row 1 of
    // the areas is area 2. It is captured by value because the lambda runs later, when the command
    // opens the dialog.
    void choose(const std::string& form, int index) {
        services.expectDialog(form, [index](FakeDialog& d) {
            d.changeSelection(master_data::kItemSelectList, index);
            d.press(platform::kIdOk);
        });
    }
    // A line reads date, start in minutes after midnight, length in minutes, department/area,
    // text: "1.12.2026 540 30 1/2 Übergabe" is 09:00 for half an hour in department 1, area 2.
    std::vector<std::string> stored() { return fixture::storedLines(*book); }
};

// The first event happens once. The second repeats weekly with neither COUNT nor UNTIL, so it has
// no end of its own and the import must ask for a last date. Its EXDATE takes out the repetition
// of 9 December.
const char* const kFile =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
    "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Übergabe\r\n"
    "DTSTART:20261201T090000\r\nDURATION:PT30M\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Kurs\r\n"
    "DTSTART:20261202T180000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\n"
    "EXDATE:20261209T180000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Two events become three appointments. Up to 20 December the weekly course falls on the 2nd, 9th
// and 16th; the 9th is excepted and the 23rd lies past the limit.
TEST_F(IcalCommandsTest, ImportAsksFileDepartmentAreaAndTheLastDateThenStoresEach) {
    const std::string path = write("in.ics", kFile);
    services.expectInput(platform::ansi("Importieren (iCalendar)"), path);
    choose("ABTSEL", 0);
    choose("BERSEL", 1);
    // The date dialog hands its answer over through the calendar's current date, so that is set
    // before OK is pressed.
    services.expectDialog("DATEDLG", [this](FakeDialog& d) {
        calendar.setCurrentDate(20, 12, 2026);
        d.press(platform::kIdOk);
    });
    // The message counts stored appointments, not events of the file: one single event and two
    // repetitions.
    services.expectMessage(MessageMatch::containing("3 Termine übernommen", "iCalendar"));
    auto context = icalContext();
    ui::importCalendarCommand(context);
    // The numbers are looked up by the same rows that were chosen above, so the expected lines
    // follow the master data.
    const int department = departments.items().at(0).number;
    const int area = areas.items().at(1).number;
    const std::string where = " " + std::to_string(department) + "/" + std::to_string(area) + " ";
    EXPECT_EQ(stored(), (std::vector<std::string>{"1.12.2026 540 30" + where + "Übergabe",
                                                  "2.12.2026 1080 60" + where + "Kurs",
                                                  "16.12.2026 1080 60" + where + "Kurs"}));
    services.verify();
}

TEST_F(IcalCommandsTest, ABrokenFileIsToldAndNothingIsAskedOrStored) {
    const std::string text(kFile);
    // Half of the text ends just after the first event's END:VEVENT. One whole event is therefore
    // readable, and the test shows that even this one is not stored when the rest is missing.
    const std::string path = write("cut.ics", text.substr(0, text.size() / 2));
    services.expectInput(platform::ansi("Importieren (iCalendar)"), path);
    services.expectMessage(MessageMatch::containing("unvollständig", "iCalendar"));
    auto context = icalContext();
    ui::importCalendarCommand(context);
    EXPECT_TRUE(stored().empty());
    services.verify();
}

// One appointment has a time and one has none (start -1). The second must come out as a date value
// without a time, although the fixture gives it a length of 30 minutes too.
TEST_F(IcalCommandsTest, ExportWritesTheListUnderTheNameGiven) {
    add(21, 12, 2026, 540, "Büro räumen");
    add(22, 12, 2026, -1, "Grüße schreiben", 2, 2);
    ap::AppointmentSelection all;
    ASSERT_TRUE(book->queryByDate(0, ap::kLastListDate, all));
    const std::string path = dir.file("out.ics");
    services.expectInput(platform::ansi("Exportieren (iCalendar)"), path);
    services.expectMessage(MessageMatch::containing("2 Termine exportiert", "iCalendar"));
    auto context = icalContext();
    ui::exportListCommand(context, "Gesamt - Gesamt", all);
    // The literals here are UTF-8 while add() stores ANSI text, so finding the umlauts in the raw
    // bytes shows that the export converts them back.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SUMMARY:Büro räumen"), std::string::npos);
    EXPECT_NE(text.str().find("DTSTART;VALUE=DATE:20261222"), std::string::npos);
    // The quotes and the slash each become a hyphen, so "A/B" in quotes turns into -A-B- before
    // the extension is added.
    EXPECT_EQ(ui::icalFileNameFor("Bereich \"A/B\""), "Bereich -A-B-.ics");
    services.verify();
}

// Three timed events on three days, no recurrence (no end date is asked).
const char* const kThreeDays =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:eins\r\n"
    "DTSTART:20261201T090000\r\nDURATION:PT30M\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:zwei\r\n"
    "DTSTART:20261202T100000\r\nDURATION:PT30M\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:drei\r\n"
    "DTSTART:20261203T110000\r\nDURATION:PT30M\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// A refused appointment and a failed store end in different words: the one
// is left out and the import goes on, the other ends the import after the
// book's input/output error question.
class IcalStoreOutcomeTest : public fixture::OverFaultyFiles<IcalCommandsTest> {
protected:
    // Rows 0 and 1 give department 1 and area 2. The tests add their colliding appointments under
    // the same pair.
    void startImport() {
        services.expectInput(platform::ansi("Importieren (iCalendar)"),
                             write("drei.ics", kThreeDays));
        choose("ABTSEL", 0);
        choose("BERSEL", 1);
    }
    // Verifies the script right after the run, so expected dialogs and messages have to be queued
    // before this call.
    void import() {
        auto context = icalContext();
        ui::importCalendarCommand(context);
        services.verify();
    }
    // The closing message (UTF-8).
    std::string closing() {
        // Without any message the result is an empty string, which makes the comparison fail
        // cleanly; back() on an empty vector would be undefined.
        return services.messages().empty() ? std::string()
                                           : platform::ansiToUtf8(services.messages().back().text);
    }
};

TEST_F(IcalStoreOutcomeTest, AConflictLeftUnresolvedIsLeftOutAndTheImportGoesOn) {
    // Runs from 10:00 to 10:30, exactly the time of "zwei" in the file.
    add(2, 12, 2026, 600, "belegt", 2, 1);
    // Resets the counters after the preparation, so that the sync of this add() is not counted
    // with those of the import.
    faulty.resetCounts();
    startImport();
    services.expectDialog("TERMANPASSEN", [](FakeDialog& d) { d.press(ap::kConflictCancel); });
    services.expectMessage(
        MessageMatch::containing("2 Termine übernommen", "iCalendar", platform::Icon::Warning));
    import();
    EXPECT_EQ(closing(),
              "2 Termine übernommen.\n1 Termine nicht gespeichert (Überschneidung oder "
              "abgebrochen).");
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"1.12.2026 540 30 1/2 eins", "2.12.2026 600 30 1/2 belegt",
                                        "3.12.2026 660 30 1/2 drei"}));
    // Two appointments were stored with a single sync: the import syncs once for the whole run and
    // not per appointment.
    EXPECT_EQ(syncs(), 1);
}

TEST_F(IcalStoreOutcomeTest, AFailedStoreIsToldAsSuchAndEndsTheImport) {
    // "zwei" (10:00 to 10:30) fits when shortened to 20 minutes; the disk
    // starts failing while the user is asked, after "eins" was stored.
    add(2, 12, 2026, 620, "später", 2, 1);
    faulty.resetCounts();
    startImport();
    services.expectDialog("TERMANPASSEN", [this](FakeDialog& d) {
        // Armed inside the dialog because a fault set before the import would already hit the
        // writes for "eins".
        faulty.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
        d.press(ap::kConflictAdjust);
    });
    services.expectMessage(MessageMatch::containing("PLAN.TER", std::nullopt, platform::Icon::Error,
                                                    platform::Buttons::YesNoCancel),
                           platform::Answer::No);
    services.expectMessage(
        MessageMatch::containing("1 Termine übernommen", "iCalendar", platform::Icon::Warning));
    import();
    // Makes sure the fault really struck; otherwise the test could pass for another reason. It is
    // cleared before the book is read again and later closed by the fixture.
    EXPECT_TRUE(faulty.faultHit());
    faulty.clearFaults();
    EXPECT_EQ(closing(),
              "1 Termine übernommen.\nBeim Speichern ist ein Fehler aufgetreten; der Import "
              "wurde dort beendet.")
        << "not counted as a conflict, and the third is not tried";
    // "zwei" is missing although the user agreed to shorten it, and "später" keeps its time and
    // length.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1.12.2026 540 30 1/2 eins",
                                                  "2.12.2026 620 30 1/2 später"}));
    EXPECT_EQ(syncs(), 1) << "what was stored before the error";
}

}  // namespace
