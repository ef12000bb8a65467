// The help viewer's search field: typing narrows the index, the keys of a list
// move through the matches, Enter shows the chosen one.

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

#include "platform/posix_file_system.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_test.h"
#include "support/temp_dir.h"

namespace {

class HelpViewerTest : public fixture::QtTest {
protected:
    HelpViewerTest() {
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

    QLineEdit& search() { return *viewer.window()->findChild<QLineEdit*>(); }
    QString shown() { return viewer.window()->findChild<QTextBrowser*>()->toPlainText(); }

    support::TempDir dir;
    platform::PosixFileSystem files;
    platform::qt::QtHelpViewer viewer{files, dir.file("Kordavin.HLP")};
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
        viewer.showIndex();
        ASSERT_NE(viewer.window(), nullptr);
        QTest::keyClicks(&search(), QStringLiteral("feier"));
        for (const Qt::Key key : c.moves) {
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
    EXPECT_EQ(viewer.window()->findChild<QListWidget*>()->count(), 0);
    QTest::keyClick(&search(), Qt::Key_Return);
    EXPECT_TRUE(shown().contains(QStringLiteral("Packt die Termindatei.")))
        << shown().toStdString();
}

TEST_F(HelpViewerTest, TheIndexMarksTheTopicShownOrNothing) {
    viewer.showIndex();
    QTest::keyClicks(&search(), QStringLiteral("feier"));
    QListWidget& index = *viewer.window()->findChild<QListWidget*>();
    // Another way to a topic that the narrowed index lists, then to one it does not.
    viewer.showContext(500);
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("Feiertage editieren"));
    viewer.showContext(104);
    EXPECT_EQ(index.currentItem(), nullptr);
    QTest::keyClick(&search(), Qt::Key_Return);  // nothing chosen: the topic stays
    EXPECT_TRUE(shown().contains(QStringLiteral("Packt die Termindatei.")))
        << shown().toStdString();
}

}  // namespace
