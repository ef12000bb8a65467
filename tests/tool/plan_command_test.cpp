// kdwtool plan and kdwtool list --period on a program directory.

#include <gtest/gtest.h>

#include <sstream>

#include "appointments/appointment_book.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "followup/recurrence_rule.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/fake_services.h"
#include "support/recording_printer.h"
#include "support/temp_dir.h"
#include "tool/kdwtool_main.h"
#include "tool/tool_context.h"
#include "tool/tool_fixture.h"

namespace tool {
namespace {

namespace ap = appointments;

// With an interval of 7 days, a start on 10 January leads to the 17th and then the 24th. A count
// of 2 allows two more dates after the first; with -1 the series runs on until the planning date
// or a conflict stops it.
followup::RecurrenceRule weekly(int count) {
    followup::RecurrenceRule rule;
    rule.setKind(followup::RuleKind::EveryNDays);
    rule.setCalendarLetter('G');
    rule.setP1(7);
    rule.setCount(static_cast<std::int16_t>(count));
    return rule;
}

class PlanCommand : public fixture::ToolDirectory {
protected:
    PlanCommand() {
        leading = {"--dir", dir.path()};
        writeGermanCalendar();
    }

    // Stores appointments as the planner would, in a run of their own.
    void store(std::vector<ap::Appointment> appointments) {
        // The store works through the cache and the cache through `files`; declared in this order,
        // they are destroyed in reverse, so nothing outlives what it refers to.
        ap::CachingFileSystem cache(files, ap::CachingFileSystem::isIndexFile);
        store::RecordStore records(cache);
        records.initPageCache();
        auto book = ap::AppointmentBook::openBook(services, records, dir.path(), true);
        ASSERT_NE(book, nullptr);
        calendar::Calendar cal(services);
        master_data::AreaList areas;
        settings::WorkingHours hours;
        ap::NoViews windows;
        ap::BookContext context{*book, windows, areas, cal, hours};
        for (auto& a : appointments) {
            // A failed assertion returns from this helper only; the calling test carries on with
            // what was stored until then.
            ASSERT_TRUE(ap::storeAppointment(context, a)) << a.text;
        }
        ASSERT_TRUE(book->closeBook(false));
    }

    // The start is in minutes after midnight, so 540 is listed as 09:00; -1 means no time, and the
    // time column stays empty. Each appointment lasts 60 minutes, and the default rule gives no
    // repetition.
    static ap::Appointment appointment(int d, int m, int y, int start, const std::string& text,
                                       int area = 1, followup::RecurrenceRule rule = {}) {
        ap::Appointment a;
        a.date = calendar::dayNumberOf(d, m, y);
        a.start = static_cast<std::int16_t>(start);
        a.duration = 60;
        a.area = static_cast<std::int16_t>(area);
        a.department = 1;
        a.text = text;
        a.recurrence = followup::encodeRule(rule);
        return a;
    }
};

// Visite reaches 17 January, then finds the 24th at 09:00 taken in its area. The refusal ends that
// series for this run, so the 31st is not tried, but Kontrolle still gets the 20th and 27th. The
// series from 1 February starts after the end date and adds nothing.
TEST_F(PlanCommand, PlansUpToTheDateAndRefusesConflictsGoingOnWithTheNext) {
    store({appointment(10, 1, 2025, 540, "Visite", 1, weekly(-1)),
           appointment(24, 1, 2025, 540, "belegt", 1),
           appointment(13, 1, 2025, -1, "Kontrolle", 2, weekly(2)),
           appointment(1, 2, 2025, -1, "zu spät", 2, weekly(-1))});
    EXPECT_EQ(run({"plan", "31.1.2025"}), kExitOk) << err;
    EXPECT_EQ(out, "3 Termine geplant, 1 abgelehnt.\n");
    EXPECT_EQ(err,
              "Konflikt: 24. 1. 2025 09:00 Visite: Gewünschter Termin ist belegt! - abgelehnt\n");
    // The list is in date order, whatever the order of storing: the 13th was stored after the
    // 24th.
    EXPECT_EQ(run({"list", "--from", "1.1.2025", "--to", "31.1.2025"}), kExitOk);
    EXPECT_EQ(out,
              "10.\t 1.\t 2025\t09:00\t  \tVisite\n"
              "13.\t 1.\t 2025\t\t  \tKontrolle\n"
              "17.\t 1.\t 2025\t09:00\t  \tVisite\n"
              "20.\t 1.\t 2025\t\t  \tKontrolle\n"
              "24.\t 1.\t 2025\t09:00\t  \tbelegt\n"
              "27.\t 1.\t 2025\t\t  \tKontrolle\n");
    // The copy of 17 January carries the rule on: the next run starts there,
    // and meets the same conflict.
    EXPECT_EQ(run({"plan", "31.1.2025", "--area", "1"}), kExitOk) << err;
    // The zero shows that the 17th is not copied a second time from the 10th.
    EXPECT_EQ(out, "0 Termine geplant, 1 abgelehnt.\n");
    EXPECT_EQ(run({"check"}), kExitOk) << out;
}

// 23 December 1992 is a Wednesday, so its week runs from Monday the 21st to Sunday the 27th. The
// appointments on the 20th and 28th lie one day outside and would show a boundary that is off by
// one.
TEST_F(PlanCommand, ListsThePeriodTheWindowWouldList) {
    store({appointment(20, 12, 1992, -1, "Sonntag davor"), appointment(21, 12, 1992, -1, "Montag"),
           appointment(27, 12, 1992, -1, "Sonntag"), appointment(28, 12, 1992, -1, "danach"),
           appointment(29, 2, 1992, -1, "Schalttag", 2)});
    EXPECT_EQ(run({"list", "--period", "week", "--date", "23.12.1992"}), kExitOk) << err;
    EXPECT_EQ(out,
              "21.\t12.\t 1992\t\t  \tMontag\n"
              "27.\t12.\t 1992\t\t  \tSonntag\n");
    // 1992 is a leap year, so the month has to reach 29 February. With a single area chosen, the
    // column before the text is empty instead of holding two spaces.
    EXPECT_EQ(run({"list", "--period", "month", "--date", "15.2.1992", "--area", "2"}), kExitOk);
    EXPECT_EQ(out, "29.\t 2.\t 1992\t\t\tSchalttag\n");
    EXPECT_EQ(run({"list", "--period", "day", "--date", "28.12.1992", "--department", "1"}),
              kExitOk);
    EXPECT_EQ(out, "28.\t12.\t 1992\t\t  \tdanach\n");
    EXPECT_EQ(run({"list", "--period", "all"}), kExitOk);
    const std::string all = out;
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 5);
}

TEST_F(PlanCommand, UsageErrors) {
    struct UsageCase {
        const char* name;
        std::vector<std::string> args;
    };
    const UsageCase cases[] = {
        {"plan without a date", {"plan"}},
        {"plan with both scopes", {"plan", "1.1.2025", "--department", "1", "--area", "1"}},
        {"plan with an unknown option", {"plan", "1.1.2025", "--bis", "2"}},
        {"an unknown period", {"list", "--period", "year"}},
        {"a period and a range", {"list", "--period", "day", "--from", "1.1.2025"}},
        {"a date without a period", {"list", "--date", "1.1.2025"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), kExitUsage);
        EXPECT_NE(err.find("Aufruf: kdwtool"), std::string::npos) << err;
    }
    EXPECT_EQ(run({"plan", "32.1.2025"}), kExitUsage);
    EXPECT_EQ(run({"plan", "--help"}), kExitOk);
    // Searching backwards from position 0 can only match there, so this asks that the output
    // starts with the text.
    EXPECT_EQ(out.rfind("Aufruf: kdwtool plan BIS", 0), 0u);
}

// What kdwtool's main hands in, here on the recording printer the test reads.
class SharedPrinter final : public platform::PrinterSystem {
public:
    // The factory gives the tool a printer system to own, so the test hands over this thin wrapper
    // and keeps the recording printer. Each call goes straight to that printer, which must outlive
    // the wrapper because only a reference is held.
    explicit SharedPrinter(support::RecordingPrinter& p) : m_p(p) {}
    std::optional<std::string> defaultPrinter() override { return m_p.defaultPrinter(); }
    bool setupDialog() override { return m_p.setupDialog(); }
    platform::LogicalFont defaultFont() override { return m_p.defaultFont(); }
    bool chooseFont(platform::LogicalFont& font) override { return m_p.chooseFont(font); }
    std::unique_ptr<platform::PrintDevice> openPrinter() override { return m_p.openPrinter(); }
    std::unique_ptr<platform::PrintDevice> openPdfFile(const std::string& path) override {
        return m_p.openPdfFile(path);
    }
    void preview(std::string_view title,
                 const std::function<void(platform::PrintDevice&)>& render) override {
        m_p.preview(title, render);
    }
    std::unique_ptr<platform::CancelWindow> showCancelWindow(
        const platform::FormTemplate& form, platform::DialogProcedure& procedure) override {
        return m_p.showCancelWindow(form, procedure);
    }

private:
    support::RecordingPrinter& m_p;
};

TEST_F(PlanCommand, PrintWritesTheListAsThePlannerPrintsItIntoAPdfFile) {
    store({appointment(28, 12, 1992, 540, "Visite"), appointment(29, 12, 1992, -1, "Kontrolle")});
    // The margin and the switches for department and area come from the settings file, so it has
    // to be there before the run.
    dir.write("Kordavin.INI", "[Kordavin]\nDruckRandLinks=20\nDruckAbteilung=0\nDruckBereich=0\n");
    support::RecordingPrinter printer;
    const PrinterFactory factory = [&printer] { return std::make_unique<SharedPrinter>(printer); };
    EXPECT_EQ(run({"print", "--period", "day", "--date", "28.12.1992", "--department", "1", "--pdf",
                   dir.file("tag.pdf")},
                  factory),
              kExitOk)
        << err;
    EXPECT_EQ(printer.pdfPaths(), (std::vector<std::string>{dir.file("tag.pdf")}));
    EXPECT_TRUE(printer.documentEnded());
    // The day list's heading, then its one entry, with the stored left margin
    // (20 mm at 300 dpi) and without department and area.
    const std::vector<std::string> expected = {"Mo., 28.12. 1992", "09:00 - 10:00 ", "Visite"};
    // The appointment on the 29th is left out because only the 28th is printed; 540 plus 60
    // minutes gives the end at 10:00.
    EXPECT_EQ(printer.textsOnPage(1), expected);
    // 20 mm / 25.4 mm per inch * 300 dots per inch = 236.2, which lands on dot 236.
    EXPECT_EQ(printer.texts()[0].x, 236);
    EXPECT_TRUE(printer.cancelWindowTexts().empty()) << "nobody to cancel at a terminal";

    // Without --pdf, or without the printing system, nothing is printed.
    EXPECT_EQ(run({"print", "--period", "all"}, factory), kExitUsage);
    EXPECT_NE(err.find("--pdf"), std::string::npos);
    // No factory is passed here, so the call fails although --pdf is given.
    EXPECT_EQ(run({"print", "--pdf", dir.file("x.pdf")}), kExitFailure);
    EXPECT_NE(err.find("Drucken"), std::string::npos);
    EXPECT_EQ(printer.pdfPaths().size(), 1u);
}

}  // namespace
}  // namespace tool
