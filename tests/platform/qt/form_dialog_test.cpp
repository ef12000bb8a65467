// Dialogs built from a FormTemplate: every control kind, access keys, radio sets,
// limits, and what reaches the procedure.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/posix_file_system.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_test.h"
#include "resources/desktop_texts.h"
#include "ui/calendar/holiday_rule_dialog.h"
#include "ui/list/list_select_dialog.h"

namespace {

using platform::ControlEvent;
using platform::ControlKind;
using platform::ControlSpec;
using platform::qt::FormDialog;
using platform::qt::FormWidget;

// One of every kind. Two groups of radios, so two radio sets.
constexpr std::array<ControlSpec, 16> kControls = {{
    {-1, ControlKind::Static, "&Name:", 0, 0},
    {101, ControlKind::Edit, "", 0, 1, 1, 2, 5},
    {102, ControlKind::Group, "Dauer", 1, 0, 2, 1},
    {103, ControlKind::Radio, "A&ufrunden", 1, 0},
    {104, ControlKind::Radio, "A&brunden", 2, 0},
    {105, ControlKind::Group, "Art", 1, 1, 2, 1},
    {106, ControlKind::Radio, "&Tag", 1, 1},
    {107, ControlKind::Radio, "&Woche", 2, 1},
    {108, ControlKind::CheckBox, "Alle &einzeln", 3, 0},
    {109, ControlKind::ListBox, "", 4, 0},
    {110, ControlKind::DropDownList, "", 4, 1},
    {111, ControlKind::Icon, "KALICON", 3, 1},
    {112, ControlKind::Painted, "", 4, 2},
    {platform::kIdOk, ControlKind::DefaultButton, "O&k", 5, 0},
    {platform::kIdCancel, ControlKind::PushButton, "Abbrechen", 5, 1},
    {113, ControlKind::Static, "A&chtung && Vorsicht", 6, 0},  // no field follows it
}};

// The caption comes back as the window title. The ids 101 to 113 in the tests below are those of
// kControls, so a changed id, cell or limit there has to be followed in the tests.
constexpr platform::FormTemplate kForm{"ALLES", "Alle Arten", 0, kControls};

// It keeps no state of its own, so one instance inside the procedure is enough for control 112.
class PlainPainting final : public platform::PaintedControl {
public:
    void paint(platform::Canvas& canvas) override { canvas.drawText(0, 0, "x"); }
};

// Records what reaches it; ends on OK and Cancel as the default does.
class RecordingProcedure : public platform::DialogProcedure {
public:
    // Tests that build a FormDialog and never call run() have to call this themselves, as the
    // constructor does not. Both lists get two items, so indexes 0 and 1 are valid, and each radio
    // set starts with its first radio on.
    void init(platform::Controls& controls) override {
        controls.addItem(109, "eins");
        controls.addItem(109, "zwei");
        controls.addItem(110, "rot");
        // The hex escape stops at the n, which is no hex digit. Before a letter from a to f the
        // literal would have to be split.
        controls.addItem(110, "gr\xFCn");  // ANSI ü
        controls.setChecked(103, true);
        controls.setChecked(106, true);
        // The field starts filled, so a test that needs it empty has to clear it first.
        controls.setText(101, "ab");
    }
    // The event is stored before the default handling, so the click that ends the dialog is also
    // the last entry in events.
    void command(platform::Controls& controls, int id, ControlEvent event) override {
        events.emplace_back(id, event);
        platform::DialogProcedure::command(controls, id, event);
    }
    // The pointer leads into the procedure itself, so the procedure has to outlive the dialog that
    // paints with it.
    platform::PaintedControl* paintedControl(int id) override {
        return id == 112 ? &painting : nullptr;
    }
    // Kept in order of arrival. Tests compare the whole list, or only back() where the number of
    // events does not matter.
    std::vector<std::pair<int, ControlEvent>> events;
    PlainPainting painting;
};

class FormDialogTest : public fixture::QtTest {};

TEST_F(FormDialogTest, EveryKindBecomesItsWidgetInTheGrid) {
    // Declared before the dialog in each test: locals are destroyed in reverse order, so the
    // dialog goes first and never refers to a dead procedure.
    RecordingProcedure procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    // The widgets exist as soon as the dialog is constructed; neither init() nor run() is called
    // in this test.
    FormWidget& form = dialog.controls();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alle Arten"));
    // qobject_cast gives null for a missing widget as well as for one of another class, so a
    // single check covers both.
    EXPECT_NE(qobject_cast<QLineEdit*>(form.widget(101)), nullptr);
    EXPECT_NE(qobject_cast<QGroupBox*>(form.widget(102)), nullptr);
    EXPECT_NE(qobject_cast<QRadioButton*>(form.widget(103)), nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(form.widget(108)), nullptr);
    EXPECT_NE(qobject_cast<QListWidget*>(form.widget(109)), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(form.widget(110)), nullptr);
    auto* icon = qobject_cast<QLabel*>(form.widget(111));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull()) << "the icon resource was not drawn";
    EXPECT_NE(form.widget(112), nullptr);
    // A single ampersand marks an access key and is dropped, a doubled one stands for the
    // character itself. With no field after this label the key has nowhere to lead, but the marker
    // must still not show.
    EXPECT_EQ(qobject_cast<QLabel*>(form.widget(113))->text(),
              QStringLiteral("Achtung & Vorsicht"));
    // Radios inside a group's cells live in that group box.
    EXPECT_EQ(form.widget(103)->parentWidget(), form.widget(102));
    // Group 105 starts at row 1, column 1 and spans two rows, so it takes in 107 at row 2, column
    // 1. The check box 108 is in row 3, below both groups, and stays with the form.
    EXPECT_EQ(form.widget(107)->parentWidget(), form.widget(105));
    EXPECT_EQ(form.widget(108)->parentWidget(), &form);
    // The default button is the one Enter presses.
    EXPECT_TRUE(qobject_cast<QPushButton*>(form.widget(platform::kIdOk))->isDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(form.widget(platform::kIdCancel))->isDefault());
}

TEST_F(FormDialogTest, ATemplateWithoutACaptionHasNoTitleBar) {
    // Static because the constexpr template below refers to the array, and a constant expression
    // may only point to objects with static storage.
    static constexpr std::array<ControlSpec, 2> kClosing = {{
        {-1, ControlKind::Static, "Das war's schon!", 0, 0},
        {platform::kIdOk, ControlKind::DefaultButton, "O&k", 1, 0},
    }};
    constexpr platform::FormTemplate kWithout{"OHNE", "", 0, kClosing};
    platform::DialogProcedure procedure;
    FormDialog without(kWithout, procedure, nullptr);
    EXPECT_TRUE(without.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(qobject_cast<QPushButton*>(without.controls().widget(platform::kIdOk)), nullptr);
    // The counter-check: with a caption the same flag must be off, so a dialog that was frameless
    // in every case would fail here.
    RecordingProcedure recording;
    FormDialog with(kForm, recording, nullptr);
    EXPECT_FALSE(with.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(FormDialogTest, ANarrowFormIsWidenedUntilItsCaptionFits) {
    // The date dialog's prompt is its caption; a window manager cuts a title
    // wider than its window.
    static constexpr std::array<ControlSpec, 1> kButton = {{
        {platform::kIdOk, ControlKind::DefaultButton, "O&k", 0, 0},
    }};
    // The literal is split because the b and e that follow are hex digits and would be read as
    // part of the escape. The two bytes are Ü in UTF-8, unlike the one-byte ANSI texts the
    // procedure passes through Controls.
    constexpr platform::FormTemplate kNarrow{"SCHMAL",
                                             "\xC3\x9C"
                                             "bertragen bis wann?",
                                             0, kButton};
    platform::DialogProcedure procedure;
    FormDialog dialog(kNarrow, procedure, nullptr);
    dialog.show();
    processEvents();
    // The bold dialog font stands in for the window manager's title font, and two font heights are
    // added as room beside the text. A title 150 pixels wide in a font 16 high needs a dialog
    // wider than 182.
    QFont bold = dialog.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
    EXPECT_GT(dialog.width(), title + 2 * QFontMetrics(bold).height());
    // The form stands in the middle of the wider dialog.
    QWidget& form = dialog.controls();
    const int left = form.geometry().left();
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A form 100 wide at
    // x 50 in a dialog 200 wide has right() 149, which leaves 200 - 149 - 1 = 50.
    const int right = dialog.width() - form.geometry().right() - 1;
    // An odd number of spare pixels cannot be halved, so the margins may differ by one.
    EXPECT_LE(std::abs(left - right), 1);
    dialog.hide();
}

TEST_F(FormDialogTest, AccessKeyOfALabelLeadsToTheNextField) {
    RecordingProcedure procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    procedure.init(dialog.controls());
    fixture::QtTest::activate(dialog);
    // The focus starts on another control, so the check below cannot pass merely because the edit
    // field had it from the beginning.
    dialog.controls().widget(109)->setFocus();
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.controls().widget(101));
    // A button's access key presses it: Alt+K is "O&k", which ends the dialog.
    QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.controls().hasEnded(); }));
    // The click went through the recording command() to the default one, which ends the dialog
    // with the id of the button.
    EXPECT_EQ(dialog.controls().result(), platform::kIdOk);
    dialog.hide();
}

TEST_F(FormDialogTest, RadioSetsEndAtGroupsAndTheProcedureMayUncheck) {
    RecordingProcedure procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    FormWidget& form = dialog.controls();
    procedure.init(form);
    form.setChecked(104, true);
    EXPECT_FALSE(form.isChecked(103)) << "same set: the other radio goes off";
    EXPECT_TRUE(form.isChecked(106)) << "another group's set is not touched";
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so a set with
    // nothing checked needs handling by the form. The earlier choice 103 must not come back
    // either.
    form.setChecked(104, false);
    EXPECT_FALSE(form.isChecked(104));
    EXPECT_FALSE(form.isChecked(103));
    // This covers the calls made by init() too, as they went through the same controls.
    EXPECT_TRUE(procedure.events.empty()) << "the procedure's own changes send no events";
}

TEST_F(FormDialogTest, EditLimitAndAnsiTextsCrossTheBoundary) {
    RecordingProcedure procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    FormWidget& form = dialog.controls();
    procedure.init(form);
    auto* edit = qobject_cast<QLineEdit*>(form.widget(101));
    edit->clear();
    // The characters arrive one at a time as from a keyboard; f, g and h find the field full and
    // are dropped.
    QTest::keyClicks(edit, QStringLiteral("abcdefgh"));
    EXPECT_EQ(form.text(101), "abcde") << "limit 5";
    ASSERT_FALSE(procedure.events.empty());
    // Only the last event is compared, so the test does not fix how many the clearing and the
    // typing send.
    EXPECT_EQ(procedure.events.back(), std::make_pair(101, ControlEvent::TextChanged));

    // A longer value the procedure shows stays whole; the user can only delete from it.
    form.setText(101, "1234567");
    EXPECT_EQ(form.text(101), "1234567");
    edit->setCursorPosition(7);
    // Three deletions take "1234567" to "1234", one below the limit. So x still fits and y is
    // refused.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("xy"));
    EXPECT_EQ(form.text(101), "1234x") << "back at the limit of 5";

    form.setText(101, "Gr\xFC\xDF");  // ANSI "Grüß"
    // Both sides are checked: the widget holds Unicode characters, while text() returns the single
    // bytes FC and DF that went in. In UTF-8 each would take two bytes.
    EXPECT_EQ(edit->text(), QStringLiteral("Gr\u00FC\u00DF"));
    EXPECT_EQ(form.text(101), "Gr\xFC\xDF");
    EXPECT_EQ(form.itemText(110, 1), "gr\xFCn");
    EXPECT_EQ(qobject_cast<QComboBox*>(form.widget(110))->itemText(1), QStringLiteral("gr\u00FCn"));
}

TEST_F(FormDialogTest, ListsReportTheUsersSelectionAndDoubleClicks) {
    RecordingProcedure procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    FormWidget& form = dialog.controls();
    procedure.init(form);
    form.setSelectedIndex(109, 0);
    EXPECT_EQ(form.selectedIndex(109), 0);
    EXPECT_TRUE(procedure.events.empty());

    dialog.show();
    auto* list = qobject_cast<QListWidget*>(form.widget(109));
    // The rectangle is in coordinates of the list's viewport, which is why the mouse events go to
    // the viewport and not to the list widget.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.selectedIndex(109), 1);
    EXPECT_EQ(form.text(109), "zwei");
    ASSERT_FALSE(procedure.events.empty());
    EXPECT_EQ(procedure.events.back(), std::make_pair(109, ControlEvent::SelectionChanged));

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(procedure.events.back(), std::make_pair(109, ControlEvent::DoubleClicked));

    // The list goes from "eins", "zwei" to "zwei", and after the insertion to "null", "zwei".
    // Later items move up on removal, so an index held from before is no longer valid.
    form.removeItem(109, 0);
    form.removeItem(109, 7);  // outside: nothing happens
    EXPECT_EQ(form.itemCount(109), 1);
    EXPECT_EQ(form.itemText(109, 0), "zwei");
    form.insertItem(109, 0, "null");
    EXPECT_EQ(form.itemText(109, 0), "null");
    dialog.hide();
}

TEST_F(FormDialogTest, ClicksReachTheProcedureAndEndTheDialog) {
    platform::PosixFileSystem files;
    platform::qt::QtServices services(files, "/nonexistent/Kordavin.HLP",
                                      resources::desktopTexts());
    struct Case {
        const char* name;
        // Runs while the dialog is open. It has to end the dialog, because runDialog() returns
        // only after that.
        std::function<void(QWidget&)> act;
        int result;
        // The complete sequence expected, so a stray event from init() or from the typing would
        // fail the case.
        std::vector<std::pair<int, ControlEvent>> events;
    };
    const std::vector<Case> cases = {
        {"the check box, then OK",
         [](QWidget& dialog) {
             // Widgets carry their control id in decimal as object name; "1" below is the OK
             // button.
             auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("108"));
             // A check box reacts only on its indicator and label. The grid may make the widget
             // wider than these, so the click goes near the left edge and not to the centre.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
             QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
         },
         platform::kIdOk,
         {{108, ControlEvent::Clicked}, {platform::kIdOk, ControlEvent::Clicked}}},
        {"Enter presses the default button",
         [](QWidget& dialog) {
             QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("101")), Qt::Key_Return);
         },
         platform::kIdOk,
         {{platform::kIdOk, ControlEvent::Clicked}}},
        {"Escape is the procedure's Cancel",
         [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
         platform::kIdCancel,
         {{platform::kIdCancel, ControlEvent::Clicked}}},
        {"closing the window is Cancel too",
         [](QWidget& dialog) { dialog.close(); },
         platform::kIdCancel,
         {{platform::kIdCancel, ControlEvent::Clicked}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new procedure for each case, as events would otherwise still hold those of the case
        // before.
        RecordingProcedure procedure;
        // Registered before runDialog(), which blocks until the dialog has ended.
        fixture::whenModalShown(c.act);
        EXPECT_EQ(services.runDialog(kForm, procedure), c.result);
        EXPECT_EQ(procedure.events, c.events);
    }
}

TEST_F(FormDialogTest, AProcedureThatRefusesCancelKeepsTheDialogOpen) {
    struct Stubborn final : RecordingProcedure {
        // The default handling is not called, so Cancel is recorded and nothing more happens.
        void command(platform::Controls& controls, int id, ControlEvent event) override {
            events.emplace_back(id, event);
            if (id == platform::kIdOk) {
                // No control of the form has the id 42, so run() returning it shows that the
                // result is the value given to end() and not the id of the button.
                controls.end(42);
            }
        }
    } procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    fixture::whenModalShown([&](QWidget& shown) {
        QTest::keyClick(&shown, Qt::Key_Escape);
        EXPECT_TRUE(shown.isVisible()) << "Cancel was refused";
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.run(), 42);
}

TEST_F(FormDialogTest, AFailedCheckShowsItsMessageAndTheDialogAgainWithTheEntries) {
    platform::PosixFileSystem files;
    platform::qt::QtServices services(files, "/nonexistent/Kordavin.HLP",
                                      resources::desktopTexts());
    // OK is refused while the field is empty; the message box sits on the dialog.
    struct Checking final : RecordingProcedure {
        explicit Checking(platform::Services& s) : services(s) {}
        void command(platform::Controls& controls, int id, ControlEvent event) override {
            // Everything else, such as text changes and Cancel, goes on to the recording
            // command().
            if (id == platform::kIdOk && event == ControlEvent::Clicked &&
                controls.text(101).empty()) {
                ++refusals;
                services.messageBox({"Name fehlt!", "Achtung!", platform::Icon::Error});
                // Returning without the default handling is what keeps the dialog open; the
                // refused click is not recorded in events either.
                return;
            }
            RecordingProcedure::command(controls, id, event);
        }
        platform::Services& services;
        int refusals = 0;
    } procedure(services);

    // The inner action is registered before the final Return, since that key press leads through
    // command() into the modal message box. The inner action closes the box, fills the field and
    // presses Return again, this time with a name.
    fixture::whenModalShown([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("101"))->clear();
        fixture::whenModalShown([&dialog](QWidget& box) {
            EXPECT_NE(&box, &dialog) << "the message box is the modal one now";
            QTest::keyClick(&box, Qt::Key_Return);
            // Back in the dialog, which kept what the user had typed elsewhere.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("101"));
            QTest::keyClicks(edit, QStringLiteral("Meier"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("101")), Qt::Key_Return);
    });
    EXPECT_EQ(services.runDialog(kForm, procedure), platform::kIdOk);
    // The first Return met an empty field and was refused, the second found "Meier" and went
    // through.
    EXPECT_EQ(procedure.refusals, 1);
}

TEST_F(FormDialogTest, EndingInInitShowsNothing) {
    struct Quick final : RecordingProcedure {
        // Ends the dialog before it is shown. No modal action is registered in this test, so a
        // dialog that opened after all would have nobody to close it.
        void init(platform::Controls& controls) override { controls.end(7); }
    } procedure;
    FormDialog dialog(kForm, procedure, nullptr);
    EXPECT_EQ(dialog.run(), 7);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FormDialogTest, ARadioSetIsEvenlySpacedBesideTallerButtons) {
    // The dependency dialog has five radios beside three push buttons, which are
    // taller than a radio: the set's rows must not follow the buttons' heights.
    platform::DialogProcedure procedure;
    FormDialog dialog(ui::ruleKindForm(), procedure, nullptr);
    dialog.show();
    processEvents();
    // Listed from top to bottom; the differences below rely on this order.
    const int radios[] = {ui::kIdKindAdvent, ui::kIdKindEaster, ui::kIdKindDate, ui::kIdKindWeekday,
                          ui::kIdKindLeapDay};
    std::vector<int> centres;
    for (const int id : radios) {
        QWidget* radio = dialog.controls().widget(id);
        ASSERT_NE(radio, nullptr);
        // geometry() counts from the parent widget, so the centres are comparable as long as the
        // radios share one parent.
        centres.push_back(radio->geometry().center().y());
    }
    const int step = centres[1] - centres[0];
    // Without this check a form that was never laid out, with all radios in one place, would pass
    // as evenly spaced.
    EXPECT_GT(step, 0);
    // Starts at 2 because the first pair gave the step. Centres at 20, 44 and 68 give a step of
    // 24, and the third is then compared as 68 - 44.
    for (std::size_t i = 2; i < centres.size(); ++i) {
        EXPECT_EQ(centres[i] - centres[i - 1], step) << "between radio " << i << " and " << i + 1;
    }
    dialog.hide();
}

TEST_F(FormDialogTest, AShorterRadioSetInAGroupAsTallAsItsNeighbourKeepsTheSameSpacing) {
    // LISTSELDLG: three "Liste" radios beside four "Zeitraum" radios in group
    // boxes of the same height; the spare room goes below the shorter set.
    platform::DialogProcedure procedure;
    FormDialog dialog(ui::listSelectForm(), procedure, nullptr);
    dialog.show();
    processEvents();
    // Meant for two radios of the same set, as the positions count from the group box around them.
    const auto step = [&](int first, int second) {
        return dialog.controls().widget(second)->geometry().top() -
               dialog.controls().widget(first)->geometry().top();
    };
    const int periodStep = step(ui::kListSelectDay, ui::kListSelectWeek);
    EXPECT_GT(periodStep, 0);
    // Four radios 24 pixels apart span 72 from first to last. Three spread over the same span
    // would be 36 apart, which these two checks would catch.
    EXPECT_EQ(step(ui::kListSelectAll, ui::kListSelectDepartment), periodStep);
    EXPECT_EQ(step(ui::kListSelectDepartment, ui::kListSelectArea), periodStep);
    // Both sets start at the same height.
    EXPECT_EQ(dialog.controls().widget(ui::kListSelectAll)->geometry().top(),
              dialog.controls().widget(ui::kListSelectDay)->geometry().top());
    dialog.hide();
}

}  // namespace
