/*
 * Checks the text, icon, buttons and cursor of the message helpers, and two small byte-wise text
 * helpers. Each message test first tells the fake which boxes to expect and what to answer, then
 * calls the helper; the fake shows no window. The texts come from a string table by number, and
 * I/O error codes are turned into a reason that goes into both caption and body.
 */
#include "util/messages.h"

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "support/fake_services.h"
#include "util/text_utils.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using support::FakeServices;
using util::IoErrorChoice;

// The caption ends in the retry question; the body repeats the reason above the
// file's name, because the window manager cuts a long caption.
TEST(IoErrorDialog, TheReasonStandsInTheCaptionAndTheBody) {
    struct Case {
        const char* name;
        int code;
        const char* reason;
    };
    // 161 and 162 stand next to each other but have different texts, so they mark a boundary.
    // Codes without a text, inside the disk-error range (153) or far outside it (1003), show their
    // number in brackets so that it is not lost.
    const Case cases[] = {
        {"path not found", 3, "Pfad nicht gefunden"},
        {"text with an umlaut", 4, "Zuviele Dateien geöffnet"},
        {"not the same device", 17, "Kann nur auf dem gleichen Laufwerk umbenennen"},
        {"write error", 101, "Fehler beim Schreiben"},
        {"last of the disk-error codes", 161, "Diskettenfehler"},
        {"hardware fault", 162, "Hardwarefehler"},
        {"a code between the known ones", 153, "Unbekannter Fehler (153)"},
        {"a record store code", 1003, "Unbekannter Fehler (1003)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices ui;
        const std::string reason = c.reason;
        ui.expectMessage({reason + ":\n/home/plan/PLAN.TER", reason + " - Wiederholen?",
                          Icon::Error, Buttons::YesNoCancel},
                         Answer::No);
        util::ioErrorDialog(ui, c.code, "/home/plan/PLAN.TER");
    }
}

TEST(IoErrorDialog, AnswersBecomeRetryNoAndCancel) {
    struct Case {
        Answer answer;
        IoErrorChoice choice;
        int number;
    };
    // Retry and Cancel have values that differ from what the buttons suggest, and the numbers are
    // checked as well as the names. Reordering the enumerators or dropping their explicit values
    // would fail here.
    const Case cases[] = {
        {Answer::Yes, IoErrorChoice::Retry, 10000},
        {Answer::No, IoErrorChoice::No, 7},
        {Answer::Cancel, IoErrorChoice::Cancel, 10001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        FakeServices ui;
        ui.expectMessage(support::MessageMatch::containing("PLAN"), c.answer);
        const IoErrorChoice choice = util::ioErrorDialog(ui, 5, "PLAN.ABT");
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(static_cast<int>(choice), c.number);
    }
}

TEST(IoErrorDialog, ShowsTheArrowAndThenTheCursorFromBefore) {
    FakeServices ui;
    ui.setCursor(platform::Cursor::Hourglass);
    ui.expectMessage(support::MessageMatch::containing("PLAN.TER"), Answer::Cancel);
    util::ioErrorDialog(ui, 100, "PLAN.TER");
    // The first entry is the setCursor call above, the arrow is for the time the box is open, and
    // the last gives back the cursor found on entry. The dialog can thus come up in the middle of
    // a long operation without ending its hourglass.
    EXPECT_EQ(ui.cursorHistory(), (std::vector{platform::Cursor::Hourglass, platform::Cursor::Arrow,
                                               platform::Cursor::Hourglass}));
}

TEST(IoErrorDialog, ShowsAtMost79CharactersOfTheFileName) {
    // The name has 101 characters; the box shows the slash and 78 letters. The expected reason
    // comes from ioErrorText, so this case depends on the cut alone and not on the wording.
    const std::string name = "/" + std::string(100, 'a');
    FakeServices ui;
    ui.expectMessage({util::ioErrorText(2) + ":\n" + name.substr(0, 79)}, Answer::No);
    util::ioErrorDialog(ui, 2, name);
}

TEST(Messages, FixedMessagesAndMessagesById) {
    FakeServices ui;
    // The four expectations stand in the order of the four calls below.
    ui.expectMessage({"Zuwenig Speicherplatz!", "", Icon::Warning, Buttons::Ok});
    ui.expectMessage({"Listenfehler!", "Fehler", Icon::None, Buttons::Ok});
    // String 19 is 52 characters: as a caption it is cut to 50.
    ui.expectMessage({"Achtung!", "Nicht genügend Platz zum Anlegen einer .BAK - Date",
                      Icon::Warning, Buttons::Ok});
    ui.expectMessage({"Pfad nicht gefunden", "", Icon::Warning, Buttons::Ok});
    util::outOfMemoryMessage(ui);
    util::listErrorMessage(ui);
    // The first number picks the body and the second the caption: 40 is "Achtung!" and 19 the long
    // text that gets cut.
    util::messageById(ui, 40, 19);
    // Caption number 0 gives an empty caption.
    util::messageById(ui, 2, 0);
}

TEST(Messages, AnAttentionMessageKeepsItsWholeTextAndTheIconGiven) {
    FakeServices ui;
    // String 1105 is longer than the 100 characters messageById keeps.
    ui.expectMessage(
        {"Die Termindatei kann zur Zeit nicht geöffnet werden. Es ist kein Termin "
         "verloren: Die Indexdateien werden neu aufgebaut, sobald die Datei wieder "
         "zugänglich ist, spätestens beim nächsten Start.",
         "Achtung!", Icon::Error, Buttons::Ok});
    ui.expectMessage({"Zuwenig Speicherplatz!", "Achtung!", Icon::Warning, Buttons::Ok});
    // Unlike messageById, this path must not cut the text; the caption is fixed and the caller
    // picks the icon.
    util::attentionMessage(ui, 1105, Icon::Error);
    util::attentionMessage(ui, util::kOutOfMemoryString, Icon::Warning);
    ui.verify();
}

TEST(Messages, HourglassGivesBackTheCursorItReplaced) {
    FakeServices ui;
    ui.setCursor(platform::Cursor::Help);
    {
        const util::HourglassCursor busy(ui);
        EXPECT_EQ(ui.cursor(), platform::Cursor::Hourglass);
        // The inner pair runs while the hourglass is already on, so before holds Hourglass and
        // hourglassOff puts that back, not an arrow. Help returns when busy is destroyed at the
        // closing brace; nested uses therefore have to end in reverse order.
        const platform::Cursor before = util::hourglassOn(ui);
        util::hourglassOff(ui, before);
        EXPECT_EQ(ui.cursor(), platform::Cursor::Hourglass);
    }
    EXPECT_EQ(ui.cursor(), platform::Cursor::Help);
}

TEST(TextUtils, UpperTextChangesOnlyAToZ) {
    // ansi gives the one-byte form the program works with. The umlaut and the ß lie outside A to Z
    // and keep their bytes, whatever the locale says.
    EXPECT_EQ(util::upperText(platform::ansi("übermorgen")), platform::ansi("üBERMORGEN"));
    EXPECT_EQ(util::upperText(platform::ansi("Straße 1a-z{}")), platform::ansi("STRAßE 1A-Z{}"));
    EXPECT_EQ(util::upperText(""), "");
}

TEST(TextUtils, SameBytesComparesExactlyNBytes) {
    // The arrays have no closing zero, so the comparison has to stop after n bytes. They differ in
    // the fourth byte: 3 is equal, 4 is not, and 0 compares nothing and is true.
    const char a[] = {'a', 'b', 'c', 'x'};
    const char b[] = {'a', 'b', 'c', 'y'};
    EXPECT_TRUE(util::sameBytes(a, b, 3));
    EXPECT_FALSE(util::sameBytes(a, b, 4));
    EXPECT_TRUE(util::sameBytes(a, b, 0));
}

}  // namespace
