// The text search: SEEKTXTDLG, the result list and its title, and the list
// following appointments stored later.

#include <gtest/gtest.h>

#include "ui/list/list_fixture.h"
#include "ui/search/search_commands.h"
#include "ui/search/search_dialog.h"

namespace {

namespace ap = appointments;
using support::FakeDialog;

// These tests run the real search command on a small book and read the hits from the list windows
// that the frame then holds. hits() covers the whole path: it scripts the dialog, runs the command
// and returns the texts of the newest list. The stored texts are near misses of one another in
// letter case, in letter order and in the gap between letters, so a search that is too wide or too
// narrow changes the result.
class SearchTest : public fixture::ListFixture {
protected:
    SearchTest() {
        add(1, 12, 2026, 540, "Frau Müller anrufen");
        // This text has a small ü among capitals and the next one a capital Ü, which separates
        // folding of plain letters from folding of umlauts.
        add(2, 12, 2026, -1, "MüLLER Akte", 2, 2);
        add(3, 12, 2026, 600, "MÜLLER GmbH");
        add(4, 12, 2026, -1, "abc");
        add(5, 12, 2026, -1, "xxabyyc");
        add(6, 12, 2026, -1, "ca");
        add(7, 12, 2026, -1, "Rabatt 10#");
    }

    // Types the text in SEEKTXTDLG, ticks the box if asked, and presses O&k.
    void search(const std::string& text, bool caseMatters = false) {
        services.expectDialog("SEEKTXTDLG", [text, caseMatters](FakeDialog& d) {
            // Neither the text nor the tick of an earlier search in the same test may carry over.
            EXPECT_EQ(d.text(ui::kSearchText), "") << "the dialog opens empty";
            EXPECT_FALSE(d.controls().isChecked(ui::kSearchCase));
            d.setText(ui::kSearchText, text);
            d.check(ui::kSearchCase, caseMatters);
            d.press(platform::kIdOk);
        });
        ui::searchTextCommand(context());
        services.verify();
    }
    ui::AppointmentListWindow* lastList() {
        const auto lists = frame.lists();
        return lists.empty() ? nullptr : lists.back();
    }
    std::vector<std::string> hits(const std::string& text, bool caseMatters = false) {
        // A search without hits opens no window, and lastList() would then return the list of an
        // earlier search. Comparing the counts gives an empty result instead.
        const std::size_t before = frame.lists().size();
        search(text, caseMatters);
        if (frame.lists().size() == before) {
            return {};
        }
        return texts(*lastList());
    }
};

TEST_F(SearchTest, TheTitleShowsUpTo20CharactersAndCutsLongerTextsTo17) {
    EXPECT_EQ(ui::searchListTitle("abc"), "Gesamt - \"abc\"");
    EXPECT_EQ(ui::searchListTitle("12345678901234567890"), "Gesamt - \"12345678901234567890\"");
    // 17 characters and three dots make 20 again, the length up to which a text is shown whole.
    EXPECT_EQ(ui::searchListTitle("1234567890123456789012345"),
              "Gesamt - \"12345678901234567...\"");
    // The search needs a hit, because without one no list would open whose title could be read.
    add(8, 12, 2026, -1, "Besprechung Jahresabschluss 2026");
    search("Besprechung Jahresabschlu");  // 25 characters
    ASSERT_NE(lastList(), nullptr);
    EXPECT_EQ(lastList()->title(), "Gesamt - \"Besprechung Jahre...\"");
}

TEST_F(SearchTest, CaseIsFoldedForATozOnlyUnlessTheBoxIsTicked) {
    EXPECT_EQ(hits("müller"), (std::vector<std::string>{"Frau Müller anrufen", "MüLLER Akte"}))
        << "ü is not folded, so MÜLLER is not found";
    // With the box ticked, "MüLLER Akte" drops out as well.
    EXPECT_EQ(hits("Müller", true), std::vector<std::string>{"Frau Müller anrufen"});
    EXPECT_EQ(hits("ABC"), std::vector<std::string>{"abc"});
}

TEST_F(SearchTest, WildcardsMatchAnySequenceAndOneCharacter) {
    // In "xxabyyc" the # stands for "byy", and the match may begin inside the text. In "ca" no c
    // follows the a.
    EXPECT_EQ(hits("a#c"), (std::vector<std::string>{"abc", "xxabyyc"})) << "not ca";
    // The ^ takes exactly one character, so the three between a and c in "xxabyyc" are too many.
    EXPECT_EQ(hits("a^c"), std::vector<std::string>{"abc"});
    EXPECT_EQ(hits("10##"), std::vector<std::string>{"Rabatt 10#"}) << "## is the # itself";
}

TEST_F(SearchTest, TheResultListTakesInMatchingAppointmentsStoredLater) {
    search("akte");
    ui::AppointmentListWindow* list = lastList();
    ASSERT_NE(list, nullptr);
    // The selection itself says Day, but the period that counts for a search list is All. That is
    // why an appointment in 2399 can still belong to it.
    EXPECT_EQ(list->selection().periodKind, ap::PeriodKind::Day);
    EXPECT_EQ(list->selection().listKind, ap::ListKind::Department);
    EXPECT_EQ(ap::listPeriodKind(list->selection()), ap::PeriodKind::All);
    add(24, 12, 2399, -1, "Akte Schmidt", 2, 1);
    add(24, 12, 2026, -1, "Schmidt anrufen");
    // The posted work has to run before the texts are read, so that a list that puts off its
    // update has caught up.
    services.runPosted();
    EXPECT_EQ(texts(*list), (std::vector<std::string>{"MüLLER Akte", "Akte Schmidt"}));
    // The lines show the area's symbol and no department.
    EXPECT_EQ(list->lineTexts()[0].find("Abteilung"), std::string::npos);
    EXPECT_NE(list->lineTexts()[0].find("\tB "), std::string::npos);
}

TEST_F(SearchTest, NoHitSaysSoAndOpensNoList) {
    services.expectDialog("SEEKTXTDLG", [](FakeDialog& d) {
        d.setText(ui::kSearchText, "Zahnarzt");
        d.press(platform::kIdOk);
    });
    // There is no verify() here, but an expected message that never appears still fails the test
    // when the services are destroyed.
    services.expectMessage(
        {"Keine Termine gefunden!", "Achtung!", platform::Icon::Warning, platform::Buttons::Ok});
    ui::searchTextCommand(context());
    EXPECT_TRUE(frame.lists().empty());
}

TEST_F(SearchTest, AnEmptyTextOrCancelDoesNothingAndHelpShows509) {
    search("");
    services.expectDialog("SEEKTXTDLG", [](FakeDialog& d) {
        d.setText(ui::kSearchText, "abc");
        // Help leaves the dialog open, so Cancel can still be pressed and the typed text is
        // dropped.
        d.press(platform::kIdHelp);
        d.press(platform::kIdCancel);
    });
    ui::searchTextCommand(context());
    EXPECT_TRUE(frame.lists().empty());
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(services.helpRequests(), std::vector<std::string>{"context 509"});
}

}  // namespace
