// Copying the marked lines of a list and pasting into the book, with the
// questions the user answers on the way.

#include <gtest/gtest.h>

#include "appointments/clipboard_blocks.h"
#include "master_data/item_chooser_dialog.h"
#include "ui/clipboard/clipboard_commands.h"
#include "ui/clipboard/duration_fit_dialog.h"
#include "ui/faulty_book.h"
#include "ui/list/list_fixture.h"
#include "ui/stored_lines.h"

namespace {

namespace ap = appointments;
using platform::Answer;
using support::FakeDialog;
using support::MessageMatch;
using Bytes = std::vector<std::uint8_t>;

// Runs the clipboard commands on a fake clipboard and a real list and book. The user's answers are
// queued before paste() is called, because the questions come up and are answered while it runs.
class ClipboardTest : public fixture::ListFixture {
protected:
    support::FakeClipboard& clipboard() { return services.fakeClipboard(); }

    // Answers one choice of an area (BERSEL) or department (ABTSEL) and the question that follows
    // it. Yes keeps the choice for the rest of the paste, No uses it for this appointment and asks
    // again for the next, Cancel ends the paste. The index counts from 0, the stored number from
    // 1: index 1 stores 2.
    void chooseItem(const std::string& form, int index, Answer again) {
        services.expectDialog(form, [index](FakeDialog& d) {
            d.changeSelection(master_data::kItemSelectList, index);
            d.press(platform::kIdOk);
        });
        services.expectMessage(
            MessageMatch::containing(
                form == "BERSEL" ? "Bereich, falls erforderlich" : "Abteilung, falls erforderlich",
                "Achtung!", platform::Icon::Question, platform::Buttons::YesNoCancel),
            again);
    }
    // Answers the dialog that fits a duration. It must open with rounding up chosen and asking for
    // each switched off, whatever an earlier paste chose. With askEach false the answer also
    // serves the later appointments of the paste.
    void expectFit(bool roundUp, bool askEach) {
        services.expectDialog("CLIPDAUER", [roundUp, askEach](FakeDialog& d) {
            EXPECT_TRUE(d.controls().isChecked(ui::kFitRoundUp)) << "round up at the start";
            EXPECT_FALSE(d.controls().isChecked(ui::kFitAskEach));
            d.check(roundUp ? ui::kFitRoundUp : ui::kFitRoundDown, true);
            d.check(ui::kFitAskEach, askEach);
            d.press(platform::kIdOk);
        });
    }

    // Each line reads date, start, duration, department/area and text. The department comes first,
    // so 1/2 means department 1 and area 2, the reverse of the order in which they are asked for.
    std::vector<std::string> stored() { return fixture::storedLines(*book); }

    void paste() { ui::pasteFromClipboard(context()); }

    // Builds an appointment in December 2026. The start is in minutes from midnight, so 540 is
    // 9:00, and -1 means without a time. The text goes in as ANSI, the form in which the book
    // holds it.
    static ap::Appointment appointment(int day, int start, int duration, const char* text,
                                       int area = 1, int department = 1) {
        ap::Appointment a;
        a.date = calendar::dayNumberOf(day, 12, 2026);
        a.start = static_cast<std::int16_t>(start);
        a.duration = static_cast<std::int16_t>(duration);
        a.text = platform::ansi(text);
        a.area = static_cast<std::int16_t>(area);
        a.department = static_cast<std::int16_t>(department);
        return a;
    }
};

TEST_F(ClipboardTest, CopyingThreeMarkedLinesPutsTheThreeFormats) {
    add(21, 12, 2026, 540, "Büro räumen");
    add(22, 12, 2026, -1, "Grüße schreiben", 2, 2);
    add(23, 12, 2026, 600, "Übergabe");
    add(24, 12, 2026, 600, "nicht markiert");
    auto& list = openList(ap::ListKind::All, 0, ap::PeriodKind::All, 1, 12, 2026);
    list.list().userClick(0, {});
    list.list().userClick(2, platform::Modifiers{true, false, false});

    ASSERT_TRUE(ui::copyMarkedLines(services, list));
    const auto& blocks = clipboard().blocks();
    // Each appointment takes a record of fixed size, 136 bytes here and 296 in RARERI2, and one
    // byte follows the last: 3 * 136 + 1 = 409. Text length does not change these sizes.
    ASSERT_EQ(blocks.at("KORDAVIN").size(), 3 * 136u + 1);
    ASSERT_EQ(blocks.at("RARERI2").size(), 3 * 296u + 1);
    ASSERT_EQ(blocks.at("TEXT").size(), 900u);
    const std::vector<std::string> shown(list.lineTexts().begin(), list.lineTexts().begin() + 3);
    const std::string text = clipboard().textUtf8();
    // The TEXT block is larger than its text, so the comparison stops at the first NUL. Each line,
    // the last included, ends in CR LF.
    EXPECT_EQ(text.substr(0, text.find('\0')),
              platform::ansiToUtf8(shown[0] + "\r\n" + shown[1] + "\r\n" + shown[2] + "\r\n"));
    EXPECT_NE(clipboard().textUtf8().find("Grüße schreiben"), std::string::npos);
    // Decoding the block again shows that the fields survive, the umlauts in ANSI among them.
    const ap::DecodedBlock read = ap::decodeKordavinBlock(blocks.at("KORDAVIN"));
    ASSERT_EQ(read.appointments.size(), 3u);
    EXPECT_EQ(read.appointments[1].department, 2);
    EXPECT_EQ(read.appointments[2].text, platform::ansi("Übergabe"));
}

// Cut is a copy followed by a delete, and the delete depends on the copy's result. If a refused
// copy did not report false, the appointment would be lost from both places.
TEST_F(ClipboardTest, ARefusingClipboardCopiesNothingAndCutDeletesNothing) {
    add(21, 12, 2026, 540, "bleibt");
    auto& list = openList(ap::ListKind::All, 0, ap::PeriodKind::All, 1, 12, 2026);
    // The list window reaches the clipboard through this hook alone, so the real copy is put in
    // for the cut to use.
    context().hooks.copyToClipboard = [this](ui::AppointmentListWindow& w) {
        return ui::copyMarkedLines(services, w);
    };
    clipboard().setRefuse(true);
    // The command counts as handled even when the clipboard refuses; the book, not the return
    // value, shows whether something was cut.
    EXPECT_TRUE(list.menuCommand(resources::kCmdCut));
    EXPECT_EQ(stored().size(), 1u);
    clipboard().setRefuse(false);
    EXPECT_TRUE(list.menuCommand(resources::kCmdCut));
    EXPECT_TRUE(stored().empty()) << "copied, then deleted";
    EXPECT_EQ(ap::decodeKordavinBlock(clipboard().blocks().at("KORDAVIN")).appointments.size(), 1u);
}

// A KORDAVIN block holds area, department, duration and recurrence, and the areas and departments
// used here exist, so no dialog is queued.
TEST_F(ClipboardTest, AKordavinBlockPastesIntoTheSamePlannerWithoutAQuestion) {
    followup::RecurrenceRule rule = fixture::everyDays(7, 3);
    ap::Appointment a = appointment(21, 540, 30, "Übergabe", 2, 2);
    a.recurrence = followup::encodeRule(rule);
    const std::vector<ap::Appointment> two = {a, appointment(22, -1, 5, "Post")};
    clipboard().put("KORDAVIN", ap::encodeKordavinBlock(two));
    // A second format lies beside it. An appointment "x" in the book would mean that the text was
    // taken in place of the fuller block.
    clipboard().put("TEXT", {'x', 0});
    auto& list = openList(ap::ListKind::All, 0, ap::PeriodKind::All, 1, 12, 2026);

    paste();
    EXPECT_EQ(stored(), (std::vector<std::string>{"21.12.2026 540 30 2/2 Übergabe",
                                                  "22.12.2026 -1 5 1/1 Post"}));
    ap::AppointmentSelection all;
    ASSERT_TRUE(book->queryByDate(0, ap::kLastListDate, all));
    // The rule is compared in its encoded form, as it has to arrive unchanged.
    EXPECT_EQ(all[0].recurrence, a.recurrence);
    // The open list learns of the new appointments by posted notices and would still be empty
    // before they run.
    services.runPosted();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Übergabe", "Post"}));
}

// Area 9 does not exist. The Yes given for "eins" also settles "zwei", while "drei" brings a known
// area and must not be overwritten by the remembered one.
TEST_F(ClipboardTest, AnUnknownAreaIsAskedForOnceWhenTheAnswerIsYes) {
    const std::vector<ap::Appointment> three = {appointment(21, -1, 5, "eins", 9),
                                                appointment(22, -1, 5, "zwei", 9),
                                                appointment(23, -1, 5, "drei", 1)};
    clipboard().put("KORDAVIN", ap::encodeKordavinBlock(three));
    chooseItem("BERSEL", 1, Answer::Yes);
    paste();
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"21.12.2026 -1 5 1/2 eins", "22.12.2026 -1 5 1/2 zwei",
                                        "23.12.2026 -1 5 1/1 drei"}))
        << "a known area is kept";
    EXPECT_EQ(services.dialogs(), std::vector<std::string>{"BERSEL"});
}

// Area and department are asked for although the block was made from appointments in 1/1, and the
// chosen 2/2 replaces them. Timed durations have to fit steps of five minutes: 23 becomes 25 or
// 20.
TEST_F(ClipboardTest, ARareri2RecordAsksAreaDepartmentAndTheFitOfItsDuration) {
    const std::vector<ap::Appointment> block = {appointment(21, 600, 23, "lang"),
                                                appointment(22, 600, 3, "kurz"),
                                                appointment(23, -1, 7, "ohne Zeit")};
    clipboard().put("RARERI2", ap::encodeRareri2Block(block));
    struct FitCase {
        const char* name;
        bool roundUp;
        const char* first;
        const char* second;
    };
    // The 3 minutes of "kurz" become 5 in both cases: rounding down would leave 0, so one step is
    // the least.
    const FitCase cases[] = {
        {"up", true, "21.12.2026 600 25 2/2 lang", "22.12.2026 600 5 2/2 kurz"},
        {"down", false, "21.12.2026 600 20 2/2 lang", "22.12.2026 600 5 2/2 kurz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The questions are queued anew for each round, because a remembered answer ends with its
        // paste.
        chooseItem("BERSEL", 1, Answer::Yes);
        chooseItem("ABTSEL", 1, Answer::Yes);
        expectFit(c.roundUp, false);  // remembered for "kurz"
        paste();
        services.verify();
        EXPECT_EQ(stored(),
                  (std::vector<std::string>{c.first, c.second, "23.12.2026 -1 7 2/2 ohne Zeit"}))
            << "an untimed duration is not fitted";
        // An empty book for the next case.
        ap::AppointmentSelection all;
        ASSERT_TRUE(book->queryByDate(0, ap::kLastListDate, all));
        // Taken by value, so that the mark for deletion is set on a copy and not in the selection
        // being walked through. An appointment is deleted by storing it with that mark.
        for (ap::Appointment a : all.items()) {
            a.deleteRequested = true;
            ap::BookContext bc = bookContext();
            ASSERT_TRUE(ap::storeAppointment(bc, a));
        }
    }
}

// Both durations are 23, so the difference between 25 and 20 can come from the two answers alone.
// The first asks for each, the second stops that.
TEST_F(ClipboardTest, EinzelnBestaetigenAsksAgainForTheNextAppointment) {
    const std::vector<ap::Appointment> block = {appointment(21, 600, 23, "eins"),
                                                appointment(22, 600, 23, "zwei")};
    clipboard().put("RARERI2", ap::encodeRareri2Block(block));
    chooseItem("BERSEL", 0, Answer::Yes);
    chooseItem("ABTSEL", 0, Answer::Yes);
    expectFit(true, true);
    expectFit(false, false);
    paste();
    EXPECT_EQ(stored(), (std::vector<std::string>{"21.12.2026 600 25 1/1 eins",
                                                  "22.12.2026 600 20 1/1 zwei"}));
}

// The lines end once in CR LF and once in LF, and a tab separates as well as a blank. 14:30
// becomes 14 * 60 + 30 = 870, a line without a time gets -1, and both get a duration of 5.
TEST_F(ClipboardTest, TextLinesBecomeAppointmentsAfterTheAreaAndDepartment) {
    clipboard().putText("24.12.1992 14:30 T\r\n25.12.1992\tFeiertag\n");
    chooseItem("BERSEL", 1, Answer::No);  // this one only: asked again
    // The department is remembered while the area is not, so the second line asks for its area
    // only. The two answers are kept apart.
    chooseItem("ABTSEL", 0, Answer::Yes);
    chooseItem("BERSEL", 0, Answer::No);
    paste();
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"24.12.1992 870 5 1/2 T", "25.12.1992 -1 5 1/1 Feiertag"}));
}

TEST_F(ClipboardTest, AnUnreadableDateIsAskedForAndCanBeRemembered) {
    // LF CR between the lines, no line end after the last.
    clipboard().putText(
        "Anruf Frau M\xC3\xBCller\n\r31.2.2026 9:00 Termin\n\rzweiter ohne "
        "Datum\n\r1.12.2026 ok");
    // Setting the calendar's date stands for the user's move in the grid, since askDate answers
    // with the current date on OK. It is for the first line, which has no date at all.
    services.expectDialog("DATEDLG", [this](FakeDialog& d) {
        calendar.setCurrentDate(3, 12, 2026);
        d.press(platform::kIdOk);
    });
    // No holds 3 December to the first line, so the next line without a usable date asks again.
    services.expectMessage(
        MessageMatch::containing("Datum, falls erforderlich", "Achtung!", platform::Icon::Question,
                                 platform::Buttons::YesNoCancel),
        Answer::No);
    chooseItem("BERSEL", 0, Answer::Yes);
    chooseItem("ABTSEL", 0, Answer::Yes);
    // For 31.2.2026, which looks like a date but does not exist. Its time is still read, giving
    // 540, and neither is left in the text.
    services.expectDialog("DATEDLG", [this](FakeDialog& d) {
        calendar.setCurrentDate(4, 12, 2026);
        d.press(platform::kIdOk);
    });
    // Yes lets the third line take 4 December without a dialog. The last line has a date of its
    // own and keeps it.
    services.expectMessage(MessageMatch::containing("Datum, falls erforderlich"), Answer::Yes);
    paste();
    // The book lists by date, so the line pasted last comes first.
    EXPECT_EQ(stored(),
              (std::vector<std::string>{
                  "1.12.2026 -1 5 1/1 ok", "3.12.2026 -1 5 1/1 Anruf Frau Müller",
                  "4.12.2026 540 5 1/1 Termin", "4.12.2026 -1 5 1/1 zweiter ohne Datum"}));
}

TEST_F(ClipboardTest, TheDateDialogShowsTheLineAndTheLastLineIsNotAskedAbout) {
    clipboard().putText("ohne\tDatum");
    services.expectDialog("DATEDLG", [this](FakeDialog& d) {
        // The caption shows the line with its tab turned into a blank, for display only: the
        // stored text keeps the tab.
        EXPECT_EQ(d.caption(), "ohne Datum");
        calendar.setCurrentDate(3, 12, 2026);
        d.press(platform::kIdOk);
    });
    // No date question is queued, since no later line could use the remembered date. The area and
    // department questions still come.
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("ABTSEL", 0, Answer::No);
    paste();
    EXPECT_EQ(stored(), std::vector<std::string>{"3.12.2026 -1 5 1/1 ohne\tDatum"});
}

// The first line is complete before the second asks for its area again. Cancel there drops the
// second line although an area was picked, and the third is not looked at. Nothing already stored
// is taken back.
TEST_F(ClipboardTest, CancelEndsThePasteAndKeepsWhatWasStored) {
    clipboard().putText("1.12.2026 eins\r\n2.12.2026 zwei\r\n3.12.2026 drei\r\n");
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("ABTSEL", 0, Answer::Yes);
    chooseItem("BERSEL", 0, Answer::Cancel);
    paste();
    EXPECT_EQ(stored(), std::vector<std::string>{"1.12.2026 -1 5 1/1 eins"});
}

TEST_F(ClipboardTest, UnusableRecordsAreNamedAndTheSoundOnesStored) {
    std::vector<ap::Appointment> three = {appointment(21, -1, 5, "gut"),
                                          appointment(22, -1, 5, "kaputt"),
                                          appointment(23, -1, 5, "auch gut")};
    Bytes block = ap::encodeKordavinBlock(three);
    // Damages the second record alone: 136 skips the first, and the offset leads to the byte that
    // holds the text length. The message gives 100 as the limit.
    block[136 + ap::kOffsetText] = 150;  // a text length the record cannot hold
    // Leaves 388 bytes: two whole records and 116 of the 136 bytes of the third.
    block.resize(3 * 136 - 20);          // and the last record cut
    clipboard().put("KORDAVIN", block);
    // Both faults come in one message after the block is read, with the records counted from 1.
    // One bad record must not keep the others from being stored.
    services.expectMessage(
        MessageMatch::containing("Termin 2: Text l\xC3\xA4nger als 100 "
                                 "Zeichen\nTermin 3: unvollst\xC3\xA4ndig",
                                 "Achtung!", platform::Icon::Warning, platform::Buttons::Ok));
    paste();
    EXPECT_EQ(stored(), std::vector<std::string>{"21.12.2026 -1 5 1/1 gut"});
}

// Three ways to have nothing: no format, a block without content, and text without a word. Each
// beeps once and asks nothing.
TEST_F(ClipboardTest, NothingToPasteBeeps) {
    paste();
    EXPECT_EQ(services.beepCount(), 1) << "no format";
    clipboard().put("KORDAVIN", {});
    paste();
    EXPECT_EQ(services.beepCount(), 2) << "an empty block";
    // The empty KORDAVIN block has to go first, or it could be looked at in place of the text.
    clipboard().clear();
    clipboard().putText(" \r\n\t\r\n");
    paste();
    EXPECT_EQ(services.beepCount(), 3) << "blank lines only";
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(ui::canPaste(support::FakeClipboard{}));
    // True although this very text has just pasted nothing: canPaste looks for a known format, not
    // for usable content. The paste therefore has to cope with empty content itself.
    EXPECT_TRUE(ui::canPaste(clipboard()));
}

// The list is opened before the paste, so the new line can reach it only through the posted
// notices.
TEST_F(ClipboardTest, APastedAppointmentAppearsInTheOpenList) {
    auto& list = openList(ap::ListKind::All, 0, ap::PeriodKind::All, 1, 12, 2026);
    clipboard().putText("24.12.2026 14:30 Bescherung\r\n");
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("ABTSEL", 0, Answer::No);
    paste();
    services.runPosted();
    EXPECT_EQ(texts(list), std::vector<std::string>{"Bescherung"});
}

// Runs the same paste over files that count their syncs and can be made to fail. The appointment
// "vorher" is in the book from the start, so each count of stored lines is one higher than what
// was pasted.
class ClipboardSyncTest : public fixture::OverFaultyFiles<ClipboardTest> {
protected:
    ClipboardSyncTest() {
        // The first change of the run syncs the in-use mark: made here, so
        // that the paste's own syncs are all that is counted.
        add(1, 12, 2026, -1, "vorher");
        faulty.resetCounts();
    }

    // `count` untimed appointments on the days from the 2nd of December on.
    void putMany(int count) {
        std::vector<ap::Appointment> many;
        for (int i = 0; i < count; ++i) {
            // Goes through the days 2 to 29 and starts again at 2, so a large count still gives
            // valid dates: the 40th appointment (i = 39) falls on the 13th.
            many.push_back(appointment(2 + i % 28, -1, 5, "Termin"));
        }
        clipboard().put("KORDAVIN", ap::encodeKordavinBlock(many));
    }
};

// Syncing after each of the 40 stores would be slow, so the paste holds it back and does it once.
// 41 is the 40 pasted and "vorher".
TEST_F(ClipboardSyncTest, ManyPastedAppointmentsAreSyncedOnceAtTheEnd) {
    putMany(40);
    paste();
    EXPECT_EQ(stored().size(), 41u);
    EXPECT_EQ(syncs(), 1);
    add(1, 12, 2026, -1, "danach");
    // The holding back must end with the paste; if it stayed on, later changes would remain
    // unsynced.
    EXPECT_EQ(syncs(), 2) << "a store after the paste is synced at once again";
}

TEST_F(ClipboardSyncTest, CancelAndAStoreErrorHalfWayStillSyncWhatWasStored) {
    // Cancel at the third line's area question: two were stored.
    clipboard().putText("2.12.2026 eins\r\n3.12.2026 zwei\r\n4.12.2026 drei\r\n");
    // The area is answered for each line and the department once, so the third line stops at its
    // area question with two lines stored.
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("ABTSEL", 0, Answer::Yes);
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("BERSEL", 0, Answer::Cancel);
    paste();
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(syncs(), 1) << "cancelled";
    services.verify();

    // The disk starts failing while the third line's area is asked for: the
    // user gives up at the error question, the paste ends there, and the two
    // stored before it are synced.
    faulty.resetCounts();
    clipboard().clear();
    clipboard().putText(
        "5.12.2026 vier\r\n6.12.2026 fünf\r\n7.12.2026 sechs\r\n8.12.2026 sieben\r\n");
    // The department is asked for again: the Yes of the cancelled paste does not carry over.
    chooseItem("BERSEL", 0, Answer::No);
    chooseItem("ABTSEL", 0, Answer::Yes);
    chooseItem("BERSEL", 0, Answer::No);
    // Written out instead of using chooseItem, because the fault has to be set while this dialog
    // is open. Set before the paste, it would hit the writes of the first two lines.
    services.expectDialog("BERSEL", [this](FakeDialog& d) {
        faulty.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
        d.changeSelection(master_data::kItemSelectList, 0);
        d.press(platform::kIdOk);
    });
    services.expectMessage(MessageMatch::containing("Bereich, falls erforderlich"), Answer::No);
    // Here No means no further try at writing, unlike the No of the area question, which lets the
    // paste go on.
    services.expectMessage(MessageMatch::containing("PLAN.TER", std::nullopt, platform::Icon::Error,
                                                    platform::Buttons::YesNoCancel),
                           Answer::No);
    paste();
    services.verify();
    // Makes sure that the write error really happened; otherwise the counts below would prove
    // nothing about it. The fault is then cleared before the book is read again.
    EXPECT_TRUE(faulty.faultHit());
    faulty.clearFaults();
    // Three lines from before and the two stored in this paste, the 5th and 6th of December.
    EXPECT_EQ(stored().size(), 3u + 2u) << "the fourth line is not tried";
    EXPECT_EQ(syncs(), 1) << "the two stored before the error";
}

}  // namespace
