/*
 * Drives the list print command from its dialog to the printer, the stored settings and the INI
 * file, with fakes for the user, the disk and the printer. A test scripts the presses, messages
 * and file names it expects, calls print() and then looks at what came out. The scripts must be in
 * place before the call, because the command asks its questions while it runs; likewise a message
 * raised by a dialog button is scripted before the press. Settings, files and printer belong to
 * the fixture, so a second print() in one test starts from what the first left.
 */
#include "ui/printing/printing_commands.h"

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "platform/memory_file_system.h"
#include "support/fake_dialog.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/recording_printer.h"
#include "ui/printing/print_dialog.h"

namespace fixture {
namespace {

namespace ap = appointments;
using support::FakeDialog;
using support::MessageMatch;

constexpr const char* kIni = "/prog/Kordavin.INI";

class PrintingCommandsTest : public ::testing::Test {
protected:
    // services must stay declared above calendar, since it is already used while calendar is being
    // initialised.
    PrintingCommandsTest() : calendar(support::germanCalendarWithNewYear(services)) {
        files.makeDirectory("/prog");
        departments.add({"Verkauf", 1});
        master_data::Area a;
        a.name = "Kasse";
        a.number = 1;
        a.department = 1;
        areas.add(a);
        selection.periodKind = ap::PeriodKind::Week;
        selection.listKind = ap::ListKind::All;
        // Monday to Sunday of week 24, matching the title in print(); the appointment on Friday
        // the 14th lies inside.
        selection.fromDate = calendar::dayNumberOf(10, 6, 1996);
        selection.toDate = calendar::dayNumberOf(16, 6, 1996);
        ap::Appointment x;
        x.date = calendar::dayNumberOf(14, 6, 1996);
        x.start = 600;
        x.duration = 30;
        x.department = 1;
        x.area = 1;
        x.text = platform::ansi("Prüfung der Kasse");
        selection.insert(x);
    }

    // Builds the context afresh for each call from the fixture's own objects, so swapping the
    // contents of printer between calls is enough to print on a new one.
    void print() {
        ui::PrintContext context{services, files,     kIni,        settings,
                                 printer,  *calendar, departments, areas};
        ui::printListCommand(context, platform::ansi("Woche 24/1996 - Gesamt"), selection);
    }
    // A missing and an empty file both give an empty string, so tests that need the file to be
    // absent ask files directly for a null pointer.
    [[nodiscard]] std::string ini() const {
        const std::string* content = files.fileContent(kIni);
        return content ? *content : std::string();
    }

    support::FakeServices services;
    platform::MemoryFileSystem files;
    // Shares its name with the namespace; calendar::dayNumberOf still compiles because the lookup
    // of a name before :: passes over variables.
    std::unique_ptr<calendar::Calendar> calendar;
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    ap::AppointmentSelection selection;
    settings::PrintSettings settings;
    support::RecordingPrinter printer;
};

TEST_F(PrintingCommandsTest, DruckenPrintsTheListOnTheDefaultPrinterWithTheCancelWindow) {
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) {
        // The fields show the defaults before anything is typed; the test of invalid margins
        // relies on the 5 for the left one.
        EXPECT_EQ(d.text(ui::kPrintMarginLeft), "5");
        EXPECT_EQ(d.text(ui::kPrintMarginRight), "5");
        EXPECT_EQ(d.text(ui::kPrintMarginTop), "10");
        EXPECT_EQ(d.text(ui::kPrintMarginBottom), "10");
        EXPECT_TRUE(d.isChecked(ui::kPrintDepartment));
        EXPECT_TRUE(d.isChecked(ui::kPrintAreaNames));
        d.press(ui::kPrintStart);
    });
    print();
    services.verify();
    EXPECT_TRUE(printer.documentEnded());
    EXPECT_EQ(printer.documentTitle(), "Kordavin - Woche 24/1996 - Gesamt");
    EXPECT_EQ(printer.cancelWindowTexts(),
              (std::vector<std::string>{"Kordavin - Woche 24/1996 - Gesamt"}));
    EXPECT_FALSE(printer.cancelWindowOpen());
    ASSERT_NE(printer.find("Prüfung der Kasse"), nullptr);
    // The font the printer had is now the stored print font, written with the rest.
    EXPECT_EQ(settings.font.faceName, "Testschrift");
    // Printing writes the dialog's settings to the file even though no entry was changed.
    EXPECT_NE(ini().find("DruckRandLinks=5"), std::string::npos);
    EXPECT_NE(ini().find("FaceName=Testschrift"), std::string::npos);
}

TEST_F(PrintingCommandsTest, AbbrechenInTheCancelWindowDropsTheDocument) {
    // The cancel comes at the second check, when one text has already gone to the printer; the
    // document is then aborted, not ended.
    printer.cancelAtCheck(2);
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintStart); });
    services.expectMessage(MessageMatch{"Die Anwendung hat den Druckvorgang abgebrochen",
                                        "Abbruch durch Anwendung", platform::Icon::Warning},
                           platform::Answer::Ok);
    print();
    services.verify();
    EXPECT_TRUE(printer.documentAborted());
    EXPECT_FALSE(printer.documentEnded());
    EXPECT_EQ(printer.texts().size(), 1u);
    EXPECT_FALSE(printer.cancelWindowOpen());
}

TEST_F(PrintingCommandsTest, InvalidMarginsAreRefusedOneByOneAndNothingIsStoredMeanwhile) {
    struct Case {
        int field;
        const char* entry;
        const char* message;
    };
    // One case per margin, with different kinds of bad entry: no number, negative, empty, and -1
    // as the first whole number below 0, which the OK test shows to be accepted.
    const Case cases[] = {
        {ui::kPrintMarginTop, "ab", "Rand oben: ungültige Angabe!"},
        {ui::kPrintMarginLeft, "-5", "Rand links: ungültige Angabe!"},
        {ui::kPrintMarginRight, "", "Rand rechts: ungültige Angabe!"},
        {ui::kPrintMarginBottom, "-1", "Rand unten: ungültige Angabe!"},
    };
    for (const auto& c : cases) {
        // Capturing c by reference holds because the script runs inside print(), within the same
        // turn of the loop.
        services.expectDialog("DRUCKMEN", [this, &c](FakeDialog& d) {
            // A valid change beside the bad entry; in the case of the left margin the next line
            // overwrites it. The stored margin must still be 5 after the press, so good entries
            // are not taken over while another is refused.
            d.setText(ui::kPrintMarginLeft, "20");
            d.setText(c.field, c.entry);
            services.expectMessage(
                MessageMatch{c.message, "Achtung!", platform::Icon::Warning, platform::Buttons::Ok},
                platform::Answer::Ok);
            d.press(ui::kPrintStart);
            // The dialog stays open with the entries.
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.text(c.field), c.entry);
            EXPECT_EQ(settings.marginLeft, 5);
            d.press(platform::kIdCancel);
        });
        print();
        services.verify();
        EXPECT_EQ(settings, settings::PrintSettings{});
        EXPECT_EQ(files.fileContent(kIni), nullptr);
        EXPECT_EQ(printer.pages(), 0);
    }
}

TEST_F(PrintingCommandsTest, OkStoresAndWritesTheSettingsWithoutPrinting) {
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) {
        d.setText(ui::kPrintMarginLeft, "12");
        // Zero is a valid margin, unlike the negative entries refused above.
        d.setText(ui::kPrintMarginBottom, "0");
        d.check(ui::kPrintDepartment, false);
        // Checking the symbols turns the mode to Symbols, which the file keeps as DruckBereich=2.
        d.check(ui::kPrintAreaSymbols, true);
        d.press(platform::kIdOk);
    });
    print();
    services.verify();
    EXPECT_EQ(printer.pages(), 0);
    EXPECT_TRUE(printer.texts().empty());
    EXPECT_EQ(settings.marginLeft, 12);
    EXPECT_EQ(settings.marginBottom, 0);
    EXPECT_FALSE(settings.printDepartment);
    EXPECT_EQ(settings.areaPrintMode, settings::AreaPrintMode::Symbols);
    for (const char* line :
         {"DruckRandLinks=12", "DruckRandUnten=0", "DruckAbteilung=0", "DruckBereich=2"}) {
        EXPECT_NE(ini().find(line), std::string::npos) << line;
    }
}

TEST_F(PrintingCommandsTest, SchriftChoosesThePrintFontAndKeepsTheDialogOpen) {
    platform::LogicalFont chosen;
    chosen.height = -60;
    chosen.weight = 700;
    chosen.faceName = "Serif";
    printer.setChosenFont(chosen);
    // Differs from the chosen font in face and height, so the checks can tell the preset from the
    // choice.
    settings.font.height = -42;
    settings.font.faceName = "Sans";
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) {
        d.press(ui::kPrintFont);
        EXPECT_FALSE(d.ended());
        d.press(ui::kPrintStart);
    });
    print();
    services.verify();
    // The dialog was preset to the stored font; the print uses the chosen one.
    ASSERT_TRUE(printer.fontDialogPreset());
    EXPECT_EQ(printer.fontDialogPreset()->faceName, "Sans");
    EXPECT_EQ(settings.font.faceName, "Serif");
    const auto* text = printer.find("Prüfung");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font.height, -60);
    EXPECT_EQ(text->font.weight, 700);
    EXPECT_NE(ini().find("FaceName=Serif"), std::string::npos);
}

TEST_F(PrintingCommandsTest, AbbruchChangesNothingEvenAfterAFontWasChosen) {
    platform::LogicalFont chosen;
    chosen.height = -60;
    chosen.faceName = "Serif";
    printer.setChosenFont(chosen);
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) {
        d.setText(ui::kPrintMarginLeft, "30");
        // Choosing a font does not store it yet; Cancel afterwards drops it together with the
        // margin.
        d.press(ui::kPrintFont);
        d.press(platform::kIdCancel);
    });
    print();
    services.verify();
    EXPECT_EQ(settings, settings::PrintSettings{});
    EXPECT_EQ(files.fileContent(kIni), nullptr);
}

TEST_F(PrintingCommandsTest, WithoutAPrinterTheListCanGoIntoAPdfFileNamedAfterIt) {
    printer.setNoPrinter();
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintStart); });
    services.expectMessage(
        MessageMatch::containing("kein Drucker eingerichtet", "Kein Drucker",
                                 platform::Icon::Question, platform::Buttons::YesNo),
        platform::Answer::Yes);
    services.expectInput("In PDF-Datei drucken", std::string("/home/u/Woche.pdf"));
    print();
    services.verify();
    ASSERT_EQ(services.inputs().size(), 1u);
    // The proposed name comes from the list title: the slash of 24/1996 becomes a dash and the
    // ending is added. The file itself goes to the path the user entered.
    EXPECT_EQ(platform::ansiToUtf8(services.inputs()[0].text), "Woche 24-1996 - Gesamt.pdf");
    EXPECT_EQ(printer.pdfPaths(), (std::vector<std::string>{"/home/u/Woche.pdf"}));
    EXPECT_TRUE(printer.documentEnded());
    EXPECT_NE(printer.find("Prüfung der Kasse"), nullptr);

    // No: nothing is printed, and no file asked for.
    support::RecordingPrinter none;
    // Swaps in an empty recorder while printer keeps its address. The missing-printer state goes
    // out with the old contents and has to be set again.
    std::swap(printer, none);
    printer.setNoPrinter();
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintStart); });
    services.expectMessage(MessageMatch::containing("kein Drucker eingerichtet"),
                           platform::Answer::No);
    print();
    services.verify();
    EXPECT_TRUE(printer.pdfPaths().empty());
    EXPECT_EQ(printer.pages(), 0);
}

TEST_F(PrintingCommandsTest, PdfFileAndPreviewPrintTheSamePagesAsThePrinter) {
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintStart); });
    print();
    // A copy, as the swap below takes the recorded texts out of printer.
    const auto onPaper = printer.texts();

    support::RecordingPrinter pdf;
    std::swap(printer, pdf);
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintPdfFile); });
    services.expectInput("In PDF-Datei drucken", std::string("/tmp/liste.pdf"));
    print();
    const auto inFile = printer.texts();

    support::RecordingPrinter preview;
    std::swap(printer, preview);
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintPreview); });
    print();
    services.verify();
    EXPECT_EQ(printer.previews(), 1);
    // The preview shows the pages without a cancel window.
    EXPECT_TRUE(printer.cancelWindowTexts().empty());

    // Compares pair by pair, so order counts as well as text, position, page and font. Different
    // lengths fail first, which keeps b[i] in range.
    auto same = [](const std::vector<support::PrintedText>& a,
                   const std::vector<support::PrintedText>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y ||
                a[i].page != b[i].page || a[i].font != b[i].font) {
                return false;
            }
        }
        return true;
    };
    // Two empty records would be equal too, so something must have been printed for the comparison
    // to count.
    ASSERT_FALSE(onPaper.empty());
    EXPECT_TRUE(same(onPaper, inFile));
    EXPECT_TRUE(same(onPaper, printer.texts()));
}

TEST_F(PrintingCommandsTest, APdfFileThatCannotBeMadeIsNamed) {
    printer.setOpenFails();
    services.expectDialog("DRUCKMEN", [](FakeDialog& d) { d.press(ui::kPrintPdfFile); });
    services.expectInput("In PDF-Datei drucken", std::string("/nicht/da.pdf"));
    // The message must contain the path entered, so the user learns which file failed.
    services.expectMessage(MessageMatch::containing("/nicht/da.pdf", "Achtung!"),
                           platform::Answer::Ok);
    print();
    services.verify();
}

TEST_F(PrintingCommandsTest, PrinterSetupOpensTheDialogOrSaysThereIsNoPrinter) {
    ui::printerSetupCommand(services, printer);
    EXPECT_EQ(printer.setupDialogs(), 1);
    EXPECT_TRUE(services.messages().empty());

    printer.setNoPrinter();
    services.expectMessage(MessageMatch::containing("kein Drucker eingerichtet", "Kein Drucker"),
                           platform::Answer::Ok);
    ui::printerSetupCommand(services, printer);
    services.verify();
    // Still 1 from the first call: without a printer the message takes the place of the dialog.
    EXPECT_EQ(printer.setupDialogs(), 1);
}

TEST(PdfFileName, IsTheTitleWithoutWhatAFileNameCannotHold) {
    EXPECT_EQ(ui::pdfFileNameFor("Juni 1996 - Verkauf"), "Juni 1996 - Verkauf.pdf");
    EXPECT_EQ(ui::pdfFileNameFor("Woche 24/1996 - A\\B"), "Woche 24-1996 - A-B.pdf");
    // Leading spaces and dots and the trailing space are cut away, leaving x before the ending is
    // added.
    EXPECT_EQ(ui::pdfFileNameFor("  ..x "), "x.pdf");
    // With no title to name the file after, the program's name serves.
    EXPECT_EQ(ui::pdfFileNameFor(""), "Kordavin.pdf");
}

}  // namespace
}  // namespace fixture
