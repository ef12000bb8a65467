// Message boxes, input dialog, cursors, posted work and the help viewer.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>

#include "platform/posix_file_system.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/qt_text.h"
#include "resources/desktop_texts.h"
#include "support/temp_dir.h"

namespace {

using platform::Answer;
using platform::Buttons;

// The order of the buttons in a message box depends on the platform's style, so the texts are
// sorted before they are compared. The ampersand of the access key sorts before the letters, which
// puts "&Nein" ahead of "Abbrechen".
QStringList buttonTexts(QWidget& box) {
    QStringList texts;
    for (const QAbstractButton* b : static_cast<QMessageBox&>(box).buttons()) {
        texts << b->text();
    }
    texts.sort();
    return texts;
}

// Compares the whole text including the ampersand and gives null if no button has it. As in the
// function above, the widget must be a QMessageBox, because the cast does not check it.
QAbstractButton* buttonNamed(QWidget& box, const QString& text) {
    for (QAbstractButton* b : static_cast<QMessageBox&>(box).buttons()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

// The help path given here leads to no file. Tests that need help texts write their own file and
// create their own viewer or services for it.
class ServicesTest : public fixture::QtTest {
protected:
    platform::PosixFileSystem files;
    platform::qt::QtServices services{files, "/nonexistent/Kordavin.HLP",
                                      resources::desktopTexts()};
};

TEST_F(ServicesTest, MessageBoxesHaveGermanButtonsAndGiveTheChosenAnswer) {
    struct Case {
        Buttons buttons;
        QStringList texts;  // sorted
        QString click;      // empty: press Escape
        Answer answer;
    };
    // Escape gives Cancel where such a button exists, and Ok in a box that has no other button. A
    // box with just Yes and No is answered by a click here.
    const std::vector<Case> cases = {
        {Buttons::Ok, {QStringLiteral("O&k")}, QStringLiteral("O&k"), Answer::Ok},
        {Buttons::Ok, {QStringLiteral("O&k")}, {}, Answer::Ok},
        {Buttons::OkCancel,
         {QStringLiteral("Abbrechen"), QStringLiteral("O&k")},
         {},
         Answer::Cancel},
        {Buttons::YesNo,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein")},
         QStringLiteral("&Nein"),
         Answer::No},
        {Buttons::YesNoCancel,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")},
         QStringLiteral("&Ja"),
         Answer::Yes},
        {Buttons::YesNoCancel,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")},
         {},
         Answer::Cancel},
        {Buttons::RetryCancel,
         {QStringLiteral("&Wiederholen"), QStringLiteral("Abbrechen")},
         QStringLiteral("&Wiederholen"),
         Answer::Retry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char(',')).toStdString() + " click " +
                     c.click.toStdString());
        QStringList seen;
        // messageBox() returns only when the box is closed, so the action has to be registered
        // first. It runs while the box is open and stores the button texts, which are compared
        // after the box has gone.
        fixture::whenModalShown([&](QWidget& box) {
            seen = buttonTexts(box);
            if (c.click.isEmpty()) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else if (QAbstractButton* b = buttonNamed(box, c.click)) {
                b->click();
            }
        });
        EXPECT_EQ(services.messageBox({"Text", "Achtung!", platform::Icon::Warning, c.buttons}),
                  c.answer);
        EXPECT_EQ(seen, c.texts);
    }
}

TEST_F(ServicesTest, MessageBoxShowsAnsiTextCaptionIconAndTheDefaultCaption) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    auto look = [&](QWidget& box) {
        auto& message = static_cast<QMessageBox&>(box);
        title = message.windowTitle();
        text = message.text();
        icon = message.icon();
        modality = message.windowModality();
        message.buttons().front()->click();
    };
    fixture::whenModalShown(look);
    // The empty caption is what calls for the default one, "Fehler".
    services.messageBox({"Zuwenig Speicherplatz!", "", platform::Icon::Warning, Buttons::Ok});
    EXPECT_EQ(title, QStringLiteral("Fehler"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(modality, Qt::ApplicationModal);

    fixture::whenModalShown(look);
    // \xC4 is the ANSI code of the capital A with two dots and has to reach the box as U+00C4.
    services.messageBox(
        {"\xC4nderungen speichern?", "Kalender", platform::Icon::Question, Buttons::YesNoCancel});
    EXPECT_EQ(title, QStringLiteral("Kalender"));
    EXPECT_EQ(text, QStringLiteral("\u00C4nderungen speichern?"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

// What a window manager needs for the whole caption: its text in the bold title
// font, and at least room for the title bar's icon and three buttons.
int captionNeeds(const QString& caption) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // The four additions stand for the icon and the three buttons, each taken as a square as high
    // as the title text. With a height of 20 pixels they add 80 to the width of the text.
    return metrics.horizontalAdvance(caption) + 4 * metrics.height();
}

TEST_F(ServicesTest, AMessageBoxIsWideEnoughForItsWholeCaption) {
    struct Case {
        const char* text;
        const char* caption;
        platform::Icon icon;
        Buttons buttons;
        QString click;
        Answer answer;
    };
    // The book's I/O error question is as narrow as its file name, an OK box as
    // its one button.
    const std::vector<Case> cases = {
        {"Fehler beim Schreiben:\n/tmp/k/PLAN.TER", "Fehler beim Schreiben - Wiederholen?",
         platform::Icon::Error, Buttons::YesNoCancel, QStringLiteral("&Nein"), Answer::No},
        {"Fertig.", "Der Kalender wurde vollst\xE4ndig neu berechnet", platform::Icon::None,
         Buttons::Ok, QStringLiteral("O&k"), Answer::Ok},
    };
    // The owner gets a known place away from the screen's corner. A box that grew only to the
    // right, or was centred before it was widened, would miss the owner's centre.
    QWidget frame;
    frame.setGeometry(40, 30, 700, 500);
    frame.show();
    services.setOwner(&frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QString text;
        QRect shown;
        int afterLayout = 0;
        fixture::whenModalShown([&](QWidget& box) {
            text = static_cast<QMessageBox&>(box).text();
            shown = box.frameGeometry();
            // Qt sizes the box again on every layout pass.
            QEvent layoutRequest(QEvent::LayoutRequest);
            // sendEvent() delivers the event before it returns, so the width read next is the one
            // after the layout pass. A width set just once at showing would be lost by then.
            QCoreApplication::sendEvent(&box, &layoutRequest);
            afterLayout = box.frameGeometry().width();
            // If the expected button is missing, the first one is clicked, so the box still closes
            // and the test fails at a check instead of waiting.
            QAbstractButton* chosen = buttonNamed(box, c.click);
            (chosen != nullptr ? chosen : static_cast<QMessageBox&>(box).buttons().front())
                ->click();
        });
        EXPECT_EQ(services.messageBox({c.text, c.caption, c.icon, c.buttons}), c.answer);
        const QString caption = platform::qt::toQString(c.caption);
        EXPECT_GE(shown.width(), captionNeeds(caption));
        EXPECT_GE(afterLayout, captionNeeds(caption)) << "narrowed again by a layout pass";
        // Two pixels of tolerance cover the rounding when odd and even widths are centred on each
        // other.
        EXPECT_LE(std::abs(shown.center().x() - frame.geometry().center().x()), 2)
            << "still centred on its owner";
        EXPECT_EQ(text, platform::qt::toQString(c.text));
    }
    // The owner is a local widget, so the services must forget it before it is destroyed.
    services.setOwner(nullptr);
    frame.hide();
}

TEST_F(ServicesTest, ACaptionWiderThanTheScreenMakesTheBoxAsWideAsTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string caption;
    // The caption grows until it needs twice the width of the screen, whatever the font and the
    // screen of the machine are.
    while (captionNeeds(platform::qt::toQString(caption)) < 2 * screen.width()) {
        caption += "Termin ";
    }
    int width = 0;
    fixture::whenModalShown([&](QWidget& box) {
        width = box.width();
        static_cast<QMessageBox&>(box).buttons().front()->click();
    });
    services.messageBox({"Text", caption, platform::Icon::Information, Buttons::Ok});
    // The window manager's frame comes on top; it is not known before the box
    // is mapped.
    EXPECT_LE(width, screen.width());
    // The lower bound shows that the box was widened up to the limit. Without it, a box that kept
    // its ordinary small width would pass too.
    EXPECT_GE(width, screen.width() * 9 / 10);
}

TEST_F(ServicesTest, AShortCaptionLeavesTheBoxAsWideAsItsTextAndButtonsMakeIt) {
    const QString text =
        QStringLiteral("Die Termindatei enth\u00E4lt freie Eintr\u00E4ge; sie wird jetzt gepackt.");
    // A plain Qt box with the same text, icon and buttons serves as the measure. It avoids fixed
    // pixel numbers, which would depend on font and style.
    QMessageBox plain;
    plain.setWindowTitle(QStringLiteral("Packen"));
    plain.setText(text);
    plain.setTextFormat(Qt::PlainText);
    plain.setIcon(QMessageBox::Question);
    plain.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    plain.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    plain.show();
    // The width of the plain box is settled once its show and layout events have been handled.
    processEvents();
    int width = 0;
    fixture::whenModalShown([&](QWidget& box) {
        width = box.width();
        static_cast<QMessageBox&>(box).buttons().front()->click();
    });
    services.messageBox(
        {platform::qt::fromQString(text), "Packen", platform::Icon::Question, Buttons::YesNo});
    // The widths are equal only if the short caption "Packen" adds nothing to the box.
    EXPECT_EQ(width, plain.width());
    plain.hide();
}

TEST_F(ServicesTest, TheHelpViewerStaysUsableWhileAMessageBoxWaits) {
    support::TempDir dir;
    dir.write("Kordavin.HLP", "@topic 0 Inhalt\n\nDie Hilfe.\n");
    // The fixture's services point to a missing help file, so this test makes its own with a file
    // that exists.
    platform::qt::QtServices withHelp(files, dir.file("Kordavin.HLP"), resources::desktopTexts());
    QWidget frame;
    frame.show();
    // With an owner set, the message box belongs to this frame, as it does in the program. The
    // help viewer is a separate top-level window and has to stay outside the block.
    withHelp.setOwner(&frame);
    withHelp.help().showIndex();  // the search field has the viewer's focus
    // The lambda is called at once. It finds the viewer by its window title, because the services
    // hand out no widget, and gives null if no such window is visible.
    auto* search = [&]() -> QLineEdit* {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Kordavin - Hilfe")) {
                return w->findChild<QLineEdit*>();
            }
        }
        return nullptr;
    }();
    ASSERT_NE(search, nullptr);
    QString typed;
    fixture::whenModalShown([&](QWidget& box) {
        // Through the window system, as the user types, so that modality applies.
        QWindow* viewer = search->window()->windowHandle();
        QTest::keyClick(viewer, Qt::Key_P);
        QTest::keyClick(viewer, Qt::Key_A);
        // The text is read while the box is still open. After it has closed, keys would arrive in
        // any case and prove nothing.
        typed = search->text();
        static_cast<QMessageBox&>(box).buttons().front()->click();
    });
    withHelp.messageBox({"Text", "", platform::Icon::None, Buttons::Ok});
    EXPECT_EQ(typed.toLower(), QStringLiteral("pa"));
    // The viewer is closed while the services and the help file still exist.
    withHelp.help().quit();
    frame.hide();
}

TEST_F(ServicesTest, FatalExitShowsItsTextAndAsksTheProgramToEnd) {
    QString text;
    fixture::whenModalShown([&](QWidget& box) {
        text = static_cast<QMessageBox&>(box).text();
        static_cast<QMessageBox&>(box).buttons().front()->click();
    });
    std::vector<int> exits;
    // The handler stands in for the end of the program, so the test can go on and look at the exit
    // code.
    services.setExitHandler([&](int code) { exits.push_back(code); });
    EXPECT_FALSE(services.fatalExitRequested());
    services.fatalExit("Diese Anwendung darf nur einmal gestartet werden!");
    EXPECT_EQ(text, QStringLiteral("Diese Anwendung darf nur einmal gestartet werden!"));
    EXPECT_TRUE(services.fatalExitRequested());
    // The handler must be called once, with the code that marks a fatal end.
    EXPECT_EQ(exits, std::vector<int>{platform::qt::kFatalExitCode}) << "only after the box";
}

TEST_F(ServicesTest, InputTextKeepsTheLimitAndTellsCancelApart) {
    fixture::whenModalShown([](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("5.3.1992"));
        // Selecting the preset first makes the typing replace it. Without this the new text would
        // be appended to "5.3.1992".
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("24.12.2026 und mehr"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The limit is 11 characters: "24.12.2026" takes ten and the blank after it is the eleventh,
    // so "und mehr" is cut off. The blank stays, as the input is not trimmed.
    EXPECT_EQ(services.inputText("Datum \xE4ndern", "Neues Datum:", "5.3.1992", 11),
              std::optional<std::string>("24.12.2026 "));

    fixture::whenModalShown([](QWidget& dialog) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("Abbrechen")) {
                b->click();
            }
        }
    });
    // Cancel gives no value at all, which keeps it apart from an empty text confirmed with OK. The
    // preset is not handed back either.
    EXPECT_EQ(services.inputText("Datum", "Neues Datum:", "1.1.2000", 11), std::nullopt);
}

TEST_F(ServicesTest, PostedWorkRunsLaterInOrder) {
    std::vector<int> ran;
    services.post([&] { ran.push_back(1); });
    services.post([&] { ran.push_back(2); });
    // Work run directly inside post() would already have left its number here.
    EXPECT_TRUE(ran.empty()) << "not before the current message is done";
    processEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ServicesTest, CursorsAreShownAndTheOneBeforeComesBack) {
    // setCursor() returns the cursor that was set before, so a caller can put it back afterwards.
    EXPECT_EQ(services.setCursor(platform::Cursor::Hourglass), platform::Cursor::Arrow);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(services.setCursor(platform::Cursor::Help), platform::Cursor::Hourglass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor)
        << "the program's own help cursor";
    EXPECT_EQ(services.setCursor(platform::Cursor::Arrow), platform::Cursor::Help);
    // Setting the arrow takes the override away completely. Qt keeps override cursors on a stack,
    // so one left over from the hourglass or the help cursor would still be found here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ServicesTest, HelpViewerWithoutItsFileSaysSoWithoutWaiting) {
    platform::qt::QtHelpViewer viewer(files, "/nonexistent/Kordavin.HLP",
                                      resources::desktopTexts().help);
    // No modal action is registered, because the message about the missing file has to appear in
    // the viewer's own window. A message box would block this call.
    viewer.showContext(104);
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_FALSE(viewer.window()->isModal());
    const QString shown = viewer.window()->findChild<QTextBrowser*>()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Hilfedatei nicht gefunden"))) << shown.toStdString();
    viewer.quit();
    // quit() also gives up the window, so window() is null until help is shown again.
    EXPECT_EQ(viewer.window(), nullptr);
}

TEST_F(ServicesTest, HelpViewerShowsTopicsByNumberKeywordAndIndex) {
    support::TempDir dir;
    // "Datei" is a keyword of both 104 and 52, so asking for it has no single answer. Topic 104
    // refers to topic 0 by its @see line, which produces the "Siehe auch:" part.
    dir.write("Kordavin.HLP",
              "@topic 0 Inhalt\n\nDie Hilfe.\n\n"
              "@topic 1 Hilfe zur Hilfe\n\nSo liest man sie.\n\n"
              "@topic 104 Packen\n@keywords Packen; Datei\n@see 0\n\nPackt die "
              "Termindatei.\n\n- erstens\n- zweitens\n\n"
              "@topic 52 Kalenderfenster\n@keywords Kalenderfenster; Datei\n\nDas Gitter.\n");
    platform::qt::QtHelpViewer viewer(files, dir.file("Kordavin.HLP"),
                                      resources::desktopTexts().help);
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // First, so that the history below is the one of the later cases.
        {"see also", [&] { viewer.showContext(104); }, "Siehe auch:"},
        {"a keyword of two topics", [&] { viewer.showKeyword("Datei"); },
         "Mehrere Themen passen; bitte links eines wählen."},
        {"context number", [&] { viewer.showContext(104); }, "Packt die Termindatei."},
        {"keyword", [&] { viewer.showKeyword("Kalenderfenster"); }, "Das Gitter."},
        {"index", [&] { viewer.showIndex(); }, "Die Hilfe."},
        {"help on help", [&] { viewer.showHelpOnHelp(); }, "So liest man sie."},
        {"a number without topic", [&] { viewer.showContext(999); },
         "Zu diesem Thema (Nummer 999) gibt es keine Hilfe."},
    };
    // The browser is looked up at each call, as the window does not exist before the first case
    // has run.
    auto shown = [&] { return viewer.window()->findChild<QTextBrowser*>()->toPlainText(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one viewer and their order counts: the topics they show build the
        // history that the Back button walks through below.
        c.show();
        ASSERT_NE(viewer.window(), nullptr);
        EXPECT_TRUE(shown().contains(QString::fromUtf8(c.expected))) << shown().toStdString();
    }

    // Back goes through the topics shown, the latest first.
    QPushButton* back = nullptr;
    // The button is identified by its caption, since the window has more than one.
    for (QPushButton* b : viewer.window()->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("&Zur\u00FCck")) {
            back = b;
        }
    }
    ASSERT_NE(back, nullptr);
    // The last case showed a message for the number 999, which is not a topic and left no entry in
    // the history. The current entry is therefore still help on help, and the first step back
    // leads to the contents.
    back->click();  // from help on help to the contents
    EXPECT_TRUE(shown().contains(QStringLiteral("Die Hilfe."))) << shown().toStdString();
    // The second step leads to "Kalenderfenster", the topic shown before the index was opened.
    back->click();
    EXPECT_TRUE(shown().contains(QStringLiteral("Das Gitter."))) << shown().toStdString();
    viewer.quit();
}

}  // namespace
