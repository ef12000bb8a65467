// The help viewer's search field: typing narrows the index, the keys of a list
// move through the matches, Enter shows the chosen one.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <string>

#include "platform/posix_file_system.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_test.h"
#include "resources/desktop_texts.h"
#include "support/temp_dir.h"

namespace {

// The member order matters here: the viewer is built with the path of a help file that does not
// exist yet, since the constructor body writes it only after the members are set up. That works
// because the file is not needed until a test first shows something, which also lets a test
// overwrite it before its first show call.
class HelpViewerTest : public fixture::QtTest {
protected:
    HelpViewerTest() {
        // Topic 129 carries both a title ending in dots and a keyword without them, so it gives
        // two index entries that lead to the same text. Topic 500 starts with the same word, and
        // topic 104 shares nothing with it, which makes it the one that a search for "feier"
        // leaves out.
        dir.write("Kordavin.HLP",
                  "@topic 0 Inhalt\n\nDie Hilfe.\n\n"
                  "@topic 129 Feiertage...\n@keywords Feiertage\n\nDie Liste der Feiertage.\n\n"
                  "@topic 500 Feiertage editieren\n\nDer Dialog.\n\n"
                  "@topic 104 Packen\n\nPackt die Termindatei.\n");
    }
    void TearDown() override {
        viewer.quit();
        QtTest::TearDown();
    }

    // Both helpers look their widget up in the viewer's window at every call and dereference it at
    // once. A show call therefore has to come first, because without one there is no window to
    // search.
    QLineEdit& search() { return *viewer.window()->findChild<QLineEdit*>(); }
    QString shown() { return viewer.window()->findChild<QTextBrowser*>()->toPlainText(); }

    support::TempDir dir;
    platform::PosixFileSystem files;
    platform::qt::QtHelpViewer viewer{files, dir.file("Kordavin.HLP"),
                                      resources::desktopTexts().help};
};

TEST_F(HelpViewerTest, EnterInTheSearchFieldShowsTheChosenMatch) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> moves;  // pressed in the search field before Enter
        const char* expected;
    };
    // The index is alphabetical: "Feiertage", "Feiertage editieren", "Feiertage...".
    const std::vector<Case> cases = {
        {"first match", {}, "Die Liste der Feiertage."},
        {"down to the next", {Qt::Key_Down}, "Der Dialog."},
        {"down and up again", {Qt::Key_Down, Qt::Key_Up}, "Die Liste der Feiertage."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same viewer serves all three cases, so showIndex() must leave the field ready for a
        // new search. If the "feier" of the previous case stayed in front of the new typing, the
        // field would hold "feierfeier" and the text check at the end of the loop would fail.
        viewer.showIndex();
        ASSERT_NE(viewer.window(), nullptr);
        QTest::keyClicks(&search(), QStringLiteral("feier"));
        for (const Qt::Key key : c.moves) {
            // The arrow keys go to the search field and not to the list. One Down moves the choice
            // from "Feiertage" (topic 129) to "Feiertage editieren" (topic 500), and a following
            // Up brings it back to topic 129.
            QTest::keyClick(&search(), key);
        }
        QTest::keyClick(&search(), Qt::Key_Return);
        EXPECT_TRUE(shown().contains(QString::fromUtf8(c.expected))) << shown().toStdString();
        EXPECT_EQ(search().text(), QStringLiteral("feier"));  // the keys were not typed
    }
}

TEST_F(HelpViewerTest, EnterWithoutAMatchKeepsTheTopicShown) {
    viewer.showContext(104);
    QTest::keyClicks(&search(), QStringLiteral("xyz"));
    // With an empty list there is no entry for Enter to act on, so the text of topic 104 has to
    // survive the key.
    EXPECT_EQ(viewer.window()->findChild<QListWidget*>()->count(), 0);
    QTest::keyClick(&search(), Qt::Key_Return);
    EXPECT_TRUE(shown().contains(QStringLiteral("Packt die Termindatei.")))
        << shown().toStdString();
}

TEST_F(HelpViewerTest, TheIndexMarksTheTopicShown) {
    viewer.showIndex();
    QTest::keyClicks(&search(), QStringLiteral("feier"));
    // The reference is held across both showContext() calls below, so the viewer has to refill
    // this list widget and must not replace it with a new one.
    QListWidget& index = *viewer.window()->findChild<QListWidget*>();
    // Context help for a topic that the narrowed index lists keeps the narrowing.
    viewer.showContext(500);
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("Feiertage editieren"));
    EXPECT_EQ(search().text(), QStringLiteral("feier"));
    // For one it does not list, the narrowing goes so that its keyword can be marked.
    viewer.showContext(104);
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("Packen"));
    EXPECT_TRUE(index.currentItem()->isSelected());
    EXPECT_TRUE(search().text().isEmpty());
    // The field is empty now and the full index starts with "Feiertage". Enter must follow the
    // marked entry, "Packen", and not fall back to the first one.
    QTest::keyClick(&search(), Qt::Key_Return);
    EXPECT_TRUE(shown().contains(QStringLiteral("Packt die Termindatei.")))
        << shown().toStdString();
}

TEST_F(HelpViewerTest, ContextHelpMarksTheKeywordInAFreshIndex) {
    // A long index, so that the entry of the topic lies below the first screen.
    std::string text = "@topic 0 Inhalt\n\nDie Hilfe.\n\n";
    // The loop makes the topics 200 to 279, titled "Eintrag 100" to "Eintrag 179". All of them
    // sort before "Packen", which puts that entry at the far end of the list.
    for (int i = 0; i < 80; ++i) {
        text += "@topic " + std::to_string(200 + i) + " Eintrag " + std::to_string(100 + i) +
                "\n\nText " + std::to_string(i) + ".\n\n";
    }
    text += "@topic 104 Packen\n\nPackt die Termindatei.\n";
    // This replaces the fixture's file and has to happen before the first show call, while the
    // viewer has not read anything yet.
    dir.write("Kordavin.HLP", text);
    viewer.showContext(104);
    ASSERT_NE(viewer.window(), nullptr);
    QListWidget& index = *viewer.window()->findChild<QListWidget*>();
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("Packen"));
    EXPECT_TRUE(index.currentItem()->isSelected());
    // Layout and scrolling may still be waiting in the event queue, so they get their turn before
    // positions are measured.
    QCoreApplication::processEvents();
    // visualItemRect() is given in viewport coordinates. An entry scrolled out of sight lies
    // outside the viewport's rectangle, and an overlap means that at least a part of it can be
    // seen.
    EXPECT_TRUE(index.viewport()->rect().intersects(index.visualItemRect(index.currentItem())))
        << "the marked entry is scrolled into view";
}

TEST_F(HelpViewerTest, ASearchWithoutAMatchSaysSo) {
    viewer.showContext(104);
    auto notice = [&]() -> QLabel& {
        auto* label = viewer.window()->findChild<QLabel*>(QStringLiteral("searchNotice"));
        EXPECT_NE(label, nullptr);
        return *label;
    };
    // isVisibleTo() asks whether the label itself is hidden inside the window, so the result does
    // not depend on the window being mapped on the screen.
    EXPECT_FALSE(notice().isVisibleTo(viewer.window()));
    QTest::keyClicks(&search(), QStringLiteral("xyz"));
    EXPECT_TRUE(notice().isVisibleTo(viewer.window()));
    EXPECT_EQ(notice().text(), QStringLiteral("Kein Thema zum Suchbegriff \"xyz\" gefunden."));
    EXPECT_TRUE(shown().contains(QStringLiteral("Packt die Termindatei.")))
        << "the topic shown stays";
    // Typing back to a match, or to nothing, takes the notice away.
    QTest::keyClick(&search(), Qt::Key_Backspace);
    QTest::keyClick(&search(), Qt::Key_Backspace);
    QTest::keyClick(&search(), Qt::Key_Backspace);
    // Three Backspaces have emptied the field from "xyz", so it now reads "pac" and matches
    // "Packen". The "q" typed next makes it "pacq", which matches nothing again.
    QTest::keyClicks(&search(), QStringLiteral("pac"));
    EXPECT_FALSE(notice().isVisibleTo(viewer.window()));
    QTest::keyClicks(&search(), QStringLiteral("q"));
    EXPECT_TRUE(notice().isVisibleTo(viewer.window()));
    // clear() changes the text without a key press. QLineEdit reports this through textChanged but
    // not through textEdited, so the notice has to follow the former.
    search().clear();
    EXPECT_FALSE(notice().isVisibleTo(viewer.window()));
}

TEST_F(HelpViewerTest, EntriesOfTheSameTextNameTheirTopics) {
    dir.write("Kordavin.HLP",
              "@topic 0 Inhalt\n\nDie Hilfe.\n\n"
              "@topic 129 Feiertage...\n@keywords Feiertag\n\nDie Liste.\n\n"
              "@topic 618 Wiedervorlage vor einem Feiertag\n@keywords Feiertag\n\nDie Regel.\n");
    viewer.showIndex();
    // The trailing blank is what selects the two entries. In "Feiertage..." an "e" follows the
    // word and the title of topic 618 ends with it, so only the entries with a topic in brackets
    // hold "feiertag ". The search thus works on the text as displayed, brackets included.
    QTest::keyClicks(&search(), QStringLiteral("feiertag "));
    QListWidget& index = *viewer.window()->findChild<QListWidget*>();
    ASSERT_EQ(index.count(), 2);
    // The dots that end the title of topic 129 are left out inside the brackets.
    EXPECT_EQ(index.item(0)->text(), QStringLiteral("Feiertag (Feiertage)"));
    EXPECT_EQ(index.item(1)->text(), QStringLiteral("Feiertag (Wiedervorlage vor einem Feiertag)"));
    // The two entries begin with the same keyword, so the text shown proves that the second one
    // leads to topic 618 and not to the first topic with that keyword.
    QTest::keyClick(&search(), Qt::Key_Down);
    QTest::keyClick(&search(), Qt::Key_Return);
    EXPECT_TRUE(shown().contains(QStringLiteral("Die Regel."))) << shown().toStdString();
}

}  // namespace
