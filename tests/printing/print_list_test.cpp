/*
 * Prints appointment lists onto a recording printer and compares the recorded texts with the
 * expected wording, position, font and page. A test fills the selection and settings, then print()
 * takes them through startDocument, printListPages and endDocument, and the device's record is
 * read back afterwards. Messages to the user go through the fake services, so a test announces an
 * expected one before the call that raises it and calls verify() after. Tests with several cases
 * swap in a new device for each, so that they read only what their own case printed.
 */
#include "printing/print_list.h"

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/recording_printer.h"

namespace fixture {
namespace {

namespace ap = appointments;
using platform::DeviceResult;
using support::MessageMatch;

// The recording printer's A4 page at 300 dpi with margins 5, 5, 10, 10 mm.
constexpr int kLeft = 59;
constexpr int kTop = 118;
// The limit is 2420, so a line is 2361 pixels wide and holds 94 characters of 25, with 11 pixels
// left over.
constexpr int kRight = 2479 - 59;
constexpr int kLine = 50;  // the default font's height; 25 pixels a character
constexpr int kChar = 25;
// Ten characters, 250 pixels: where the text of an entry with a time begins, counted from the left
// margin.
constexpr int kIndent = 10 * kChar;

// Two departments with one area each, a German calendar and default print settings. The layout
// constants above hold for those defaults only: a test that changes the font or the margins works
// with its own numbers. GoogleTest makes a new object for each test, but inside one test changes
// stay until they are reset.
class PrintListTest : public ::testing::Test {
protected:
    // calendar is built from services, so services has to stay declared ahead of it: members are
    // initialised in the order of their declaration.
    PrintListTest() : calendar(support::germanCalendarWithNewYear(services)) {
        departments.add({"Verkauf", 1});
        departments.add({"Lager", 2});
        master_data::Area a;
        a.name = "Kasse";
        a.number = 1;
        a.department = 1;
        a.symbol = 'X';
        areas.add(a);
        a.name = "Rampe";
        a.number = 2;
        a.department = 2;
        a.symbol = 'R';
        areas.add(a);
    }

    // Puts an entry straight into the selection, without a book. start counts minutes from
    // midnight and -1 means no time: 480 with the default 60 minutes prints as "08:00 - 09:00 ".
    void add(int day, int month, int year, int start, std::string text, std::int16_t department = 1,
             std::int16_t area = 1, std::int16_t duration = 60) {
        ap::Appointment a;
        a.date = calendar::dayNumberOf(day, month, year);
        a.start = static_cast<std::int16_t>(start);
        a.duration = duration;
        a.text = platform::ansi(text);
        a.department = department;
        a.area = area;
        selection.insert(a);
    }
    // Both ends of each range get the same value, so the list covers one day and one department or
    // area. With ListKind::All the number goes unused, and bounds that are not set here keep their
    // earlier values.
    void dayList(int day, int month, int year, ap::ListKind kind, std::int16_t number) {
        selection.periodKind = ap::PeriodKind::Day;
        selection.listKind = kind;
        selection.fromDate = selection.toDate = calendar::dayNumberOf(day, month, year);
        if (kind == ap::ListKind::Department) {
            selection.departmentLow = selection.departmentHigh = number;
        } else if (kind == ap::ListKind::Area) {
            selection.areaLow = selection.areaHigh = number;
        }
    }
    void periodList(ap::PeriodKind period, int fromDay, int month, int year, int toDay) {
        selection.periodKind = period;
        selection.listKind = ap::ListKind::All;
        selection.fromDate = calendar::dayNumberOf(fromDay, month, year);
        selection.toDate = calendar::dayNumberOf(toDay, month, year);
    }

    // Prints as the list window's command does, on a started document.
    bool print() {
        printing::Printer printer(services, device, cancelWindow());
        if (!printer.startDocument(printing::documentTitle("Liste"), device.openPrinter())) {
            return false;
        }
        const printing::ListSource source{selection, *calendar, departments, areas};
        // Nothing is read back from this call: a failed page or a cancel shows up as false from
        // endDocument, which so answers for the whole print.
        printing::printListPages(printer, settings, source);
        return printer.endDocument();
    }

    // A cancel window of the recording printer whose procedure ends it at
    // "&Abbrechen", as the real one does.
    printing::CancelWindowOpener cancelWindow() {
        return [this](std::string_view) { return device.showCancelWindow(cancelForm, procedure); };
    }

    // The beginning of a recorded text is enough to find it. A miss is noted as a failure but
    // returns an empty static text, so the caller can go on reading fields without a null pointer.
    // ASSERT_NE cannot be used here, as it needs a function returning void.
    [[nodiscard]] const support::PrintedText& at(std::string_view text) const {
        const auto* t = device.find(text);
        EXPECT_NE(t, nullptr) << text;
        static const support::PrintedText none;
        return t ? *t : none;
    }

    support::FakeServices services;
    std::unique_ptr<calendar::Calendar> calendar;
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    ap::AppointmentSelection selection;
    settings::PrintSettings settings;
    support::RecordingPrinter device;
    static constexpr platform::ControlSpec kCancelControls[] = {
        {support::kCancelTitleId, platform::ControlKind::Static, ""},
        {platform::kIdCancel, platform::ControlKind::PushButton, "&Abbrechen"}};
    platform::FormTemplate cancelForm{"PrintDlgBox", "Drucke . . .", 0, kCancelControls};
    platform::DialogProcedure procedure;
};

// The first printer has an empty cancel window opener and only measures the page, margins
// included. Its document is ended before print() starts another on the same device.
TEST_F(PrintListTest, MarginsInMillimetresBecomeThePageFrameInDevicePixels) {
    printing::Printer printer(services, device, {});
    ASSERT_TRUE(printer.startDocument("T", device.openPrinter()));
    EXPECT_EQ(printer.pageWidth(), 2479);
    EXPECT_EQ(printer.pageHeight(), 3507);
    EXPECT_NEAR(printer.pixelsPerMmX(), 300 / 25.4, 1e-9);
    printer.endDocument();

    // A text as long as the line: it fills exactly up to the right limit.
    dayList(14, 6, 1996, ap::ListKind::All, 0);
    settings.printDepartment = false;
    settings.areaPrintMode = settings::AreaPrintMode::None;
    // 2361 / 25 gives 94 a's, which end at 59 + 94 * 25 = 2409. The 11 pixels up to the limit are
    // too few for another character, so the three b's must go to the next line.
    add(14, 6, 1996, -1, std::string((kRight - kLeft) / kChar, 'a') + "bbb");
    ASSERT_TRUE(print());
    const auto& line = at("aaaa");
    EXPECT_EQ(line.x, kLeft);
    // After the date line, a blank line and the entry's line of department and
    // area, here empty.
    EXPECT_EQ(line.y, kTop + 3 * kLine);
    EXPECT_LE(line.x + static_cast<int>(line.text.size()) * kChar, kRight);
    EXPECT_EQ(at("bbb").x, kLeft);
}

TEST_F(PrintListTest, DayListOfOneDepartmentHasItsHeadingAndEntriesWithoutDateOrDepartment) {
    dayList(14, 6, 1996, ap::ListKind::Department, 1);
    add(14, 6, 1996, 480, "Inventur");
    add(14, 6, 1996, -1, "Ohne Zeit");
    ASSERT_TRUE(print());
    EXPECT_TRUE(device.documentEnded());
    EXPECT_EQ(device.documentTitle(), "Kordavin - Liste");

    // The heading names the department and the first line the day, so the entries repeat neither.
    // The area occurs twice, at index 3 and 5, which is why the second is read by index below: a
    // search by text could not tell them apart.
    const std::vector<std::string> expected = {
        "Fr., 14. 6. 1996", "Verkauf", "08:00 - 09:00 ", "Kasse", "Inventur", "Kasse", "Ohne Zeit"};
    EXPECT_EQ(device.textsOnPage(1), expected);
    EXPECT_EQ(at("Fr., 14").y, kTop);
    EXPECT_EQ(at("Verkauf").y, kTop + kLine);
    // A blank line, then the timed entry: its text indented on the next line.
    EXPECT_EQ(at("08:00").y, kTop + 3 * kLine);
    EXPECT_EQ(at("08:00").x, kLeft);
    EXPECT_EQ(at("Inventur").x, kLeft + kIndent);
    EXPECT_EQ(at("Inventur").y, kTop + 4 * kLine);
    // The untimed entry starts with the area at the left margin, its text not
    // indented, after the blank line between entries.
    EXPECT_EQ(device.texts()[5].x, kLeft);
    EXPECT_EQ(device.texts()[5].y, kTop + 6 * kLine);
    EXPECT_EQ(at("Ohne Zeit").x, kLeft);
    EXPECT_EQ(at("Ohne Zeit").y, kTop + 7 * kLine);
}

// 14 June 1996 is a Friday, the 16th a Sunday. The Friday's date and time go out as one text,
// while the free day's date is a text of its own, which lets it have another font than the rest of
// its line.
TEST_F(PrintListTest, MonthListOfAllHasNoHeadingAndPutsAFreeDaysDateLineAloneInItalics) {
    periodList(ap::PeriodKind::Month, 1, 6, 1996, 30);
    add(14, 6, 1996, 480, "Freitag");
    add(16, 6, 1996, -1, "Sonntag");  // a free weekend day
    ASSERT_TRUE(print());
    const auto texts = device.textsOnPage(1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Fr., 14. 6. 1996, 08:00 - 09:00 ");
    EXPECT_EQ(device.texts()[0].y, kTop);
    EXPECT_EQ(device.texts()[0].font.italic, 0);
    const auto& sunday = at("So., 16. 6. 1996 ");
    EXPECT_EQ(sunday.font.italic, 255);
    EXPECT_EQ(at("Sonntag").font.italic, 0);
    // The italic variant is the printer's for the date line only, never the
    // stored print font's.
    EXPECT_EQ(settings.font.italic, 0);
    // Department and area after the date line stay upright too.
    for (const auto& t : device.texts()) {
        if (t.y == sunday.y && t.text != sunday.text) {
            EXPECT_EQ(t.font.italic, 0) << t.text;
        }
    }
}

TEST_F(PrintListTest, DepartmentAndAreaFollowTheSettings) {
    struct Case {
        bool department;
        settings::AreaPrintMode mode;
        std::vector<std::string> line;  // what follows the time on its line
    };
    // The hyphen stands only between a department and an area, so it is gone as soon as either is
    // switched off.
    const Case cases[] = {
        {true, settings::AreaPrintMode::Symbols, {"Verkauf", " - ", "X"}},
        {true, settings::AreaPrintMode::Names, {"Verkauf", " - ", "Kasse"}},
        {true, settings::AreaPrintMode::None, {"Verkauf"}},
        {false, settings::AreaPrintMode::Symbols, {"X"}},
        {false, settings::AreaPrintMode::None, {}},
    };
    for (const auto& c : cases) {
        support::RecordingPrinter fresh;
        // Swapping exchanges the contents and leaves device at its address, so whatever refers to
        // it stays valid. The selection is emptied next, or the entries of earlier cases would be
        // printed again.
        std::swap(device, fresh);
        selection = {};
        periodList(ap::PeriodKind::All, 1, 6, 1996, 30);
        settings.printDepartment = c.department;
        settings.areaPrintMode = c.mode;
        add(14, 6, 1996, 600, "Text");
        ASSERT_TRUE(print());
        std::vector<std::string> line;
        int x = kLeft;
        for (const auto& t : device.texts()) {
            // Follows the line from text to text, each beginning exactly where the last one ended.
            // Date and time are 32 characters, so the next text is expected at 59 + 32 * 25 = 859,
            // and after the 7 of "Verkauf" the hyphen at 1034. A text behind a gap is left out of
            // the comparison. The single pass needs the texts of a line recorded from left to
            // right.
            if (t.y == kTop && t.x == x) {
                line.push_back(t.text);
                x += static_cast<int>(t.text.size()) * kChar;
            }
        }
        ASSERT_FALSE(line.empty());
        line.erase(line.begin());  // the date and time
        EXPECT_EQ(line, c.line) << c.department << " " << static_cast<int>(c.mode);
        EXPECT_EQ(at("Text").y, kTop + kLine);
    }
}

TEST_F(PrintListTest, ALongTextContinuesIndentedOnTheNextLinesWhenTheEntryHadATime) {
    dayList(14, 6, 1996, ap::ListKind::Area, 1);
    const std::string text(100, 'w');
    add(14, 6, 1996, 480, text);
    ASSERT_TRUE(print());
    // (2420 - 59 - 250) / 25 = 84 characters fit beside the indent, so the 100 w's split into 84
    // and 16.
    const int first = (kRight - kLeft - kIndent) / kChar;
    const auto& head = at(std::string(first, 'w'));
    EXPECT_EQ(head.x, kLeft + kIndent);
    EXPECT_EQ(head.text.size(), static_cast<std::size_t>(first));
    const auto& rest = device.texts().back();
    EXPECT_EQ(rest.text, std::string(100 - first, 'w'));
    EXPECT_EQ(rest.x, kLeft + kIndent);
    EXPECT_EQ(rest.y, head.y + kLine);
}

TEST_F(PrintListTest, ALongListContinuesAtTheTopMarginOfEachPageInTheChosenFont) {
    settings.font.height = -40;  // 40 high, 20 wide
    settings.font.faceName = "Serif";
    dayList(14, 6, 1996, ap::ListKind::Department, 1);
    // An entry without a time takes three lines here: area, text and a blank. Sixty make about 180
    // lines of 40 pixels, while the frame of 3507 - 2 * 118 = 3271 pixels holds 81, so three pages
    // are needed.
    for (int i = 0; i < 60; ++i) {
        // Counting from 100 keeps every number at three digits, so no entry's text is the
        // beginning of another's when they are looked up below.
        add(14, 6, 1996, -1, "Eintrag " + std::to_string(100 + i));
    }
    ASSERT_TRUE(print());
    ASSERT_GE(device.pages(), 3);
    // The heading on the first page only; each page starts at the top margin.
    EXPECT_EQ(device.textsOnPage(1)[1], "Verkauf");
    for (int page = 2; page <= device.pages(); ++page) {
        const auto texts = device.textsOnPage(page);
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts[0], "Verkauf");
    }
    // A change of page number marks the first text of a page, as the texts are recorded page by
    // page. Starting from 0 makes page 1 count as a change too.
    int lastPage = 0;
    int lowest = 0;
    for (const auto& t : device.texts()) {
        EXPECT_EQ(t.font.height, -40) << t.text << " on page " << t.page;
        if (t.page != lastPage) {
            EXPECT_EQ(t.y, kTop) << "page " << t.page;
            lastPage = t.page;
        }
        lowest = std::max(lowest, t.y + 40);
    }
    EXPECT_LE(lowest, 3507 - kTop);
    // Nothing lost: every entry's text is there once.
    for (int i = 0; i < 60; ++i) {
        EXPECT_NE(device.find("Eintrag " + std::to_string(100 + i)), nullptr) << i;
    }
}

TEST_F(PrintListTest, CancelInTheMiddleDropsTheDocumentWithTheApplicationsMessage) {
    periodList(ap::PeriodKind::All, 1, 6, 1996, 30);
    for (int i = 0; i < 40; ++i) {
        add(14, 6, 1996, -1, "Eintrag");
    }
    device.cancelAtCheck(20);
    services.expectMessage(MessageMatch{"Die Anwendung hat den Druckvorgang abgebrochen",
                                        "Abbruch durch Anwendung", platform::Icon::Warning},
                           platform::Answer::Ok);
    // Built here instead of through print(), so that printing() can be asked between the pages and
    // the end of the document.
    printing::Printer printer(services, device, cancelWindow());
    ASSERT_TRUE(printer.startDocument("Kordavin - Liste", device.openPrinter()));
    const printing::ListSource source{selection, *calendar, departments, areas};
    printing::printListPages(printer, settings, source);
    EXPECT_FALSE(printer.printing());
    // Ending after the cancel fails without a further message: only the one for the stop itself is
    // expected.
    EXPECT_FALSE(printer.endDocument());
    services.verify();
    EXPECT_TRUE(device.documentAborted());
    EXPECT_FALSE(device.documentEnded());
    // The cancel check runs before every output; the 20th found the stop.
    EXPECT_EQ(device.texts().size(), 19u);
    // The printer object is still alive here, so the window does not depend on its destructor to
    // be closed.
    EXPECT_FALSE(device.cancelWindowOpen());
}

TEST_F(PrintListTest, AFailedPageBreakEndsThePrintWithOneMessage) {
    periodList(ap::PeriodKind::All, 1, 6, 1996, 30);
    for (int i = 0; i < 60; ++i) {
        add(14, 6, 1996, -1, "Eintrag " + std::to_string(100 + i));
    }
    // A page holds 3271 / 50 = 65 lines and sixty entries need more, so the break to page 2 is
    // reached. After it fails nothing more may be printed.
    device.failPageBreakTo(2, DeviceResult::GeneralError);
    services.expectMessage(
        MessageMatch{"Unbekannter Drucker-Fehler", "Gesamtfehler", platform::Icon::Warning},
        platform::Answer::Ok);
    EXPECT_FALSE(print());
    services.verify();
    EXPECT_TRUE(device.textsOnPage(2).empty());
    EXPECT_FALSE(device.textsOnPage(1).empty());
    EXPECT_TRUE(device.documentAborted());
}

TEST_F(PrintListTest, APageFrameWithoutRoomEndsThePrintWithAMessageInsteadOfLooping) {
    struct Case {
        std::int16_t left, right, top, bottom;
        int fontHeight;
    };
    // 100 mm are 1181 pixels, so the first case leaves 2479 - 2 * 1181 = 117, less than the indent
    // of 250. In the second, 150 mm above and below make 3543 pixels on a page of 3507.
    const Case cases[] = {
        {100, 100, 10, 10, 0},  // not one character beside the indent
        {5, 5, 150, 150, 0},    // not one line between top and bottom
        {5, 5, 10, 10, -900},   // a font so large that a character is wider than the line
    };
    for (const auto& c : cases) {
        support::RecordingPrinter fresh;
        std::swap(device, fresh);
        selection = {};
        settings = {};
        settings.marginLeft = c.left;
        settings.marginRight = c.right;
        settings.marginTop = c.top;
        settings.marginBottom = c.bottom;
        settings.font.height = static_cast<std::int16_t>(c.fontHeight);
        dayList(14, 6, 1996, ap::ListKind::All, 0);
        add(14, 6, 1996, 480, "Text");
        services.expectMessage(MessageMatch::containing("kein Platz"), platform::Answer::Ok);
        EXPECT_FALSE(print());
        services.verify();
        EXPECT_TRUE(device.texts().empty()) << c.left << " " << c.top;
        // The document was started and has its first page, although nothing is on it, so it must
        // be aborted and not merely given up.
        EXPECT_EQ(device.pages(), 1);
        EXPECT_TRUE(device.documentAborted());
    }
}

TEST_F(PrintListTest, EachDeviceErrorHasItsMessage) {
    struct Case {
        DeviceResult result;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {DeviceResult::GeneralError, "Unbekannter Drucker-Fehler", "Gesamtfehler"},
        {DeviceResult::CancelledByApplication, "Die Anwendung hat den Druckvorgang abgebrochen",
         "Abbruch durch Anwendung"},
        {DeviceResult::CancelledByUser, "Spooling durch Anwender abgebrochen",
         "Abbruch durch Anwender"},
        {DeviceResult::NoDiskSpace, "Nicht genug freier Disketten-Speicherplatz für den Spooler",
         "Nicht genügend Disketten-Speicher"},
        {DeviceResult::NoMemory, "Nicht genügend Speicher für Spooling",
         "Nicht genügend Speicherplatz"},
    };
    for (const auto& c : cases) {
        support::RecordingPrinter fresh;
        std::swap(device, fresh);
        // A failed start: the device's own message, then that the printer could
        // not be activated.
        device.setStartResult(c.result);
        services.expectMessage(MessageMatch{c.text, c.caption, platform::Icon::Warning},
                               platform::Answer::Ok);
        services.expectMessage(MessageMatch{"Ich kann den Drucker nicht aktivieren",
                                            "Drucker-Fehler", platform::Icon::Warning},
                               platform::Answer::Ok);
        // The same printer object serves both halves, so a failed start must leave it able to
        // start another document.
        printing::Printer printer(services, device, {});
        EXPECT_FALSE(printer.startDocument("T", device.openPrinter()));
        services.verify();

        // A failed end of the document.
        device.setStartResult(DeviceResult::Ok);
        device.setEndResult(c.result);
        // A failed end raises the device's message alone, without the second one that a failed
        // start adds.
        services.expectMessage(MessageMatch{c.text, c.caption}, platform::Answer::Ok);
        ASSERT_TRUE(printer.startDocument("T", device.openPrinter()));
        EXPECT_FALSE(printer.endDocument());
        services.verify();
        EXPECT_TRUE(device.documentAborted());
    }
}

TEST_F(PrintListTest, NoDeviceMeansNoDocumentAndNoMessage) {
    // Has to come before openPrinter(), whose failed result startDocument then gets. A start
    // refused by the device gives two messages, but this one stays silent, and ending without a
    // document just returns false.
    device.setOpenFails();
    printing::Printer printer(services, device, {});
    EXPECT_FALSE(printer.startDocument("T", device.openPrinter()));
    EXPECT_TRUE(services.messages().empty());
    EXPECT_FALSE(printer.endDocument());
}

}  // namespace
}  // namespace fixture
