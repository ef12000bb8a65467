// The planner's iCalendar commands with the questions on the way: the file,
// department and area, the last date of expanded recurrences, the closing
// message; a broken file asks nothing more and stores nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "master_data/item_chooser_dialog.h"
#include "ui/ical/ical_commands.h"
#include "ui/list/list_fixture.h"
#include "ui/stored_lines.h"

namespace {

namespace ap = appointments;
using support::FakeDialog;
using support::MessageMatch;

class IcalCommandsTest : public fixture::ListFixture {
protected:
    ui::IcalContext icalContext() {
        return {services, posix, bookContext(), departments, areas, notices};
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }
    void choose(const std::string& form, int index) {
        services.expectDialog(form, [index](FakeDialog& d) {
            d.changeSelection(master_data::kItemSelectList, index);
            d.press(platform::kIdOk);
        });
    }
    std::vector<std::string> stored() { return fixture::storedLines(*book); }
};

const char* const kFile =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
    "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Übergabe\r\n"
    "DTSTART:20261201T090000\r\nDURATION:PT30M\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Kurs\r\n"
    "DTSTART:20261202T180000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\n"
    "EXDATE:20261209T180000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(IcalCommandsTest, ImportAsksFileDepartmentAreaAndTheLastDateThenStoresEach) {
    const std::string path = write("in.ics", kFile);
    services.expectInput(platform::ansi("Importieren (iCalendar)"), path);
    choose("ABTSEL", 0);
    choose("BERSEL", 1);
    services.expectDialog("DATEDLG", [this](FakeDialog& d) {
        calendar.setCurrentDate(20, 12, 2026);
        d.press(platform::kIdOk);
    });
    services.expectMessage(MessageMatch::containing("3 Termine übernommen", "iCalendar"));
    auto context = icalContext();
    ui::importCalendarCommand(context);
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
    const std::string path = write("cut.ics", text.substr(0, text.size() / 2));
    services.expectInput(platform::ansi("Importieren (iCalendar)"), path);
    services.expectMessage(MessageMatch::containing("unvollständig", "iCalendar"));
    auto context = icalContext();
    ui::importCalendarCommand(context);
    EXPECT_TRUE(stored().empty());
    services.verify();
}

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
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SUMMARY:Büro räumen"), std::string::npos);
    EXPECT_NE(text.str().find("DTSTART;VALUE=DATE:20261222"), std::string::npos);
    EXPECT_EQ(ui::icalFileNameFor("Bereich \"A/B\""), "Bereich -A-B-.ics");
    services.verify();
}

}  // namespace
