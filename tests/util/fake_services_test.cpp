// The fakes decide whether other tests fail: these cases check that a script
// that is not kept really fails the test, and that the user side of a dialog
// behaves as a user can.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/charset.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/recording_canvas.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::ControlKind;
using platform::Icon;
using platform::Message;
using support::FakeDialog;
using support::FakeServices;

// A fault in a script has to surface as a test failure, so many cases provoke one and catch it
// with EXPECT_NONFATAL_FAILURE. The dialog cases share the small form below: runDialog()
// initialises the procedure, plays the queued script as the user and returns the button that ended
// the dialog. The remaining cases check painted controls, posted work, the activation of windows
// and the recorded drawing. Text on the program's side is in the ANSI character set, while scripts
// and expectations are written in UTF-8.
constexpr std::array kControls{
    platform::ControlSpec{101, ControlKind::Edit, "", 0, 0, 1, 1, 5},
    platform::ControlSpec{-1, ControlKind::Group, "Art", 1, 0},
    platform::ControlSpec{102, ControlKind::Radio, "Tag", 2, 0},
    platform::ControlSpec{103, ControlKind::Radio, "Woche", 3, 0},
    platform::ControlSpec{-1, ControlKind::Group, "Mehr", 4, 0},
    platform::ControlSpec{104, ControlKind::Radio, "Monat", 5, 0},
    platform::ControlSpec{105, ControlKind::ListBox, "", 6, 0},
    platform::ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 0},
    platform::ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 7, 1},
};
// Tests rely on details of this form: field 101 takes 5 characters, and the second group box
// separates radio button 104 from 102 and 103.
constexpr platform::FormTemplate kForm{"TESTDLG", "Test", 0, kControls};

// Refuses OK while the edit field is empty, as the program's dialogs do.
class CheckingProcedure final : public platform::DialogProcedure {
public:
    explicit CheckingProcedure(platform::Services& services) : m_services(services) {}
    // The script can rely on this state, because init() runs before it. The first item needs
    // converting for its umlaut; plain ASCII is the same in both character sets.
    void init(platform::Controls& controls) override {
        controls.addItem(105, platform::ansi("Bürozeit"));
        controls.addItem(105, "Urlaub");
        controls.setChecked(102, true);
    }
    // A refused OK returns before the base class sees it, and that is what keeps the dialog open.
    // Cancel is passed on without the check, so the user can leave with the field empty.
    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        if (id == platform::kIdOk && controls.text(101).empty()) {
            m_services.messageBox({"Kein Name angegeben!", "Achtung!", Icon::Warning, Buttons::Ok});
            return;
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    platform::Services& m_services;
};

TEST(FakeServices, AnUnusedExpectationFailsTheTest) {
    // The services live in a block of their own, because an unused expectation is reported when
    // they are destroyed, and that has to happen inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeServices ui;
            ui.expectMessage({"Listenfehler!", "Fehler", Icon::None, Buttons::Ok});
        },
        "Listenfehler!");
}

TEST(FakeServices, AMessageOtherThanTheExpectedOneFailsAndGetsTheSafeAnswer) {
    FakeServices ui;
    ui.expectMessage({"Zuwenig Speicherplatz!", "", Icon::Warning, Buttons::Ok});
    // Starts with the opposite answer, so that No can only have come from the fake.
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = ui.messageBox({"Frage?", "", Icon::Warning, Buttons::YesNo}),
                            "unexpected message box \"Frage?\"");
    EXPECT_EQ(answer, Answer::No);
    // The expectation was not used up by the wrong message.
    EXPECT_EQ(
        ui.messageBox({platform::ansi("Zuwenig Speicherplatz!"), "", Icon::Warning, Buttons::Ok}),
        Answer::Ok);
}

TEST(FakeServices, EveryFieldOfAMessageIsCompared) {
    // The message is in ANSI, as the program would pass it, and the matches below are in UTF-8, so
    // the comparison has to convert.
    const Message shown{platform::ansi("Datei für Sie"), platform::ansi("Achtung!"), Icon::Warning,
                        Buttons::YesNo};
    struct Case {
        const char* name;
        support::MessageMatch match;
        bool matches;
    };
    // An empty caption is a demand of its own and fails against "Achtung!". Only a caption that is
    // left out matches whatever is shown.
    const Case cases[] = {
        {"all equal", {"Datei für Sie", "Achtung!", Icon::Warning, Buttons::YesNo}, true},
        {"other text", {"Datei fur Sie", "Achtung!", Icon::Warning, Buttons::YesNo}, false},
        {"other caption", {"Datei für Sie", "Fehler", Icon::Warning, Buttons::YesNo}, false},
        {"default caption expected", {"Datei für Sie", "", Icon::Warning, Buttons::YesNo}, false},
        {"other icon", {"Datei für Sie", "Achtung!", Icon::Error, Buttons::YesNo}, false},
        {"other buttons", {"Datei für Sie", "Achtung!", Icon::Warning, Buttons::Ok}, false},
        {"caption and icon left open", {"Datei für Sie"}, true},
        {"text contains", support::MessageMatch::containing("für"), true},
        {"text does not contain", support::MessageMatch::containing("fürs"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.match.matches(shown), c.matches);
    }
}

TEST(FakeServices, InputAnswersAreCutToTheFieldLength) {
    FakeServices ui;
    // The expectation may name the prompt, as here, or the caption, as in the next line. The cut
    // counts characters of the ANSI text: "Außen" has five, while five bytes of UTF-8 would end
    // after "Auße".
    ui.expectInput("Name:", "Außendienst");
    ui.expectInput("Datum ändern", std::nullopt);
    EXPECT_EQ(ui.inputText(platform::ansi("Abteilung ändern"), "Name:", "", 5),
              platform::ansi("Außen"));
    EXPECT_EQ(ui.inputText(platform::ansi("Datum ändern"), "Neues Datum:", "1.1.1996", 11),
              std::nullopt);
    // The text offered to the user is recorded even though this input was cancelled.
    EXPECT_EQ(ui.inputs().at(1).text, "1.1.1996");
}

TEST(FakeServices, ADialogScriptRunsAfterInitAndItsMessagesTakeTheNextExpectations) {
    FakeServices ui;
    CheckingProcedure procedure(ui);
    // The script is only stored here and runs inside runDialog(), so the message queued after it
    // is in place in time.
    ui.expectDialog("TESTDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.items(105), (std::vector<std::string>{"Bürozeit", "Urlaub"}));
        EXPECT_TRUE(d.isChecked(102));
        d.press(103);  // the other radio of the set
        EXPECT_FALSE(d.isChecked(102));
        d.press(platform::kIdOk);  // refused: the field is empty
        EXPECT_FALSE(d.ended());
        d.setText(101, "Außendienst");  // cut to the field's 5 characters
        EXPECT_EQ(d.text(101), "Außen");
        d.press(platform::kIdOk);
    });
    // One message is enough for two presses of OK, since the second finds text in the field.
    ui.expectMessage({"Kein Name angegeben!", "Achtung!", Icon::Warning, Buttons::Ok});
    EXPECT_EQ(ui.runDialog(kForm, procedure), platform::kIdOk);
}

TEST(FakeServices, RadioSetsEndAtGroupBoxes) {
    FakeServices ui;
    CheckingProcedure procedure(ui);
    ui.expectDialog("TESTDLG", [](FakeDialog& d) {
        d.press(104);  // in the next set: 102 stays ticked
        EXPECT_TRUE(d.isChecked(102));
        EXPECT_TRUE(d.isChecked(104));
        d.press(platform::kIdCancel);
    });
    EXPECT_EQ(ui.runDialog(kForm, procedure), platform::kIdCancel);
}

TEST(FakeServices, ScriptFaultsFailTheTest) {
    // The failure member is only a part of the reported text, which is enough to tell the faults
    // apart.
    struct Case {
        const char* name;
        std::function<void(FakeDialog&)> script;
        const char* failure;
    };
    // EXPECT_NONFATAL_FAILURE wants exactly one failure. The scripts therefore press Cancel after
    // their fault, as a dialog left open would be reported as a second one.
    const Case cases[] = {
        {"left open", [](FakeDialog&) {}, "left it open"},
        {"unknown control",
         [](FakeDialog& d) {
             d.press(999);
             d.press(platform::kIdCancel);
         },
         "has no control 999"},
        {"disabled button",
         [](FakeDialog& d) {
             // This goes through the controls, as the program would do it; the press that follows
             // is the user's.
             d.controls().setEnabled(platform::kIdOk, false);
             d.press(platform::kIdOk);
             d.press(platform::kIdCancel);
         },
         "is disabled"},
        {"after the end",
         [](FakeDialog& d) {
             // Here Cancel comes first, because the fault is the press after it.
             d.press(platform::kIdCancel);
             d.press(platform::kIdOk);
         },
         "has already ended"},
        // What the user cannot do to a control of that kind.
        {"typing into a button",
         [](FakeDialog& d) {
             d.setText(platform::kIdOk, "x");
             d.press(platform::kIdCancel);
         },
         "setText: control 1 of TESTDLG is not an edit field"},
        {"ticking a list",
         [](FakeDialog& d) {
             d.check(105, true);
             d.press(platform::kIdCancel);
         },
         "check: control 105 of TESTDLG is neither a check box nor a radio button"},
        {"pressing an edit field",
         [](FakeDialog& d) {
             d.press(101);
             d.press(platform::kIdCancel);
         },
         "press: control 101 of TESTDLG is not a button"},
        {"double-clicking a radio button",
         [](FakeDialog& d) {
             d.doubleClick(102);
             d.press(platform::kIdCancel);
         },
         "doubleClick: control 102 of TESTDLG is neither a list box nor a painted control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services and a fresh procedure for each case keep one fault from affecting the
        // next.
        EXPECT_NONFATAL_FAILURE(
            {
                FakeServices ui;
                CheckingProcedure procedure(ui);
                ui.expectDialog("TESTDLG", c.script);
                ui.runDialog(kForm, procedure);
            },
            c.failure);
    }
}

TEST(FakeServices, AnUnexpectedDialogIsCancelledWithoutRunningIt) {
    FakeServices ui;
    CheckingProcedure procedure(ui);
    int result = 0;
    // No script is waiting, so the fake reports the dialog and answers as if the user had
    // cancelled it.
    EXPECT_NONFATAL_FAILURE(result = ui.runDialog(kForm, procedure), "unexpected dialog TESTDLG");
    EXPECT_EQ(result, platform::kIdCancel);
}

TEST(FakeServices, UnexpectedInputsAndFatalExitsFailTheTest) {
    FakeServices ui;
    // This expectation has to outlast the wrong fatal exit further down and is met by the last
    // line of the test.
    ui.expectFatal("Datei D_KAL.DK3 nicht gefunden!");
    // Holds a value at first, so that the missing answer is known to come from the fake.
    std::optional<std::string> answer = "x";
    EXPECT_NONFATAL_FAILURE(answer = ui.inputText("Datum", "Neues Datum:", "", 11),
                            "unexpected input dialog");
    EXPECT_EQ(answer, std::nullopt);
    // The fake's fatalExit() returns, which lets the test go on after it.
    EXPECT_NONFATAL_FAILURE(ui.fatalExit("Kalender fehlt"), "unexpected fatal exit");
    ui.fatalExit("Datei D_KAL.DK3 nicht gefunden!");
}

// A grid that the user clicks and types into.
class Grid final : public platform::PaintedControl {
public:
    // The brackets make the focus visible in the recorded text, so one paint shows both the typed
    // keys and the focus.
    void paint(platform::Canvas& canvas) override {
        canvas.drawText(0, 0, m_focused ? "[" + m_typed + "]" : m_typed);
    }
    // The result tells the caller whether the key was used. A refused key leaves the text as it
    // is.
    bool key(platform::Key key, platform::Modifiers) override {
        if (key != platform::Key::Enter) {
            return false;
        }
        m_typed += "E";
        return true;
    }
    void focusChanged(bool focused) override { m_focused = focused; }

private:
    std::string m_typed;
    bool m_focused = false;
};

// The list box gives the focus somewhere to go, and it serves as the control that cannot be
// painted.
constexpr std::array kGridControls{
    platform::ControlSpec{201, ControlKind::Painted, "", 0, 0},
    platform::ControlSpec{202, ControlKind::ListBox, "", 1, 0},
    platform::ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 2, 0},
};
constexpr platform::FormTemplate kGridForm{"GRIDDLG", "Raster", 0, kGridControls};

class GridProcedure final : public platform::DialogProcedure {
public:
    // Ids other than 201 give null, which marks them as having no painted control.
    platform::PaintedControl* paintedControl(int id) override {
        return id == 201 ? &grid : nullptr;
    }
    Grid grid;
};

TEST(FakeDialog, PaintedControlsGetKeysFocusAndPaint) {
    GridProcedure procedure;
    // The dialog is driven directly here, without runDialog(), so the test has to call start()
    // itself.
    FakeDialog dialog(kGridForm, procedure);
    dialog.start();
    EXPECT_TRUE(dialog.key(201, platform::Key::Enter));
    EXPECT_FALSE(dialog.key(201, platform::Key::Left));
    support::RecordingCanvas canvas;
    dialog.paint(201, canvas);
    EXPECT_EQ(canvas.textsAt(0, 0), (std::vector<std::string>{"[E]"}));
    dialog.leave(201, 202);  // the focus moves on to the list
    // Without this the text of the first paint would still be found at the same place.
    canvas.clear();
    dialog.paint(201, canvas);
    EXPECT_EQ(canvas.textsAt(0, 0), (std::vector<std::string>{"E"}));
    EXPECT_NONFATAL_FAILURE(dialog.paint(202, canvas), "has no painted control");
}

TEST(FakeServices, PostedWorkRunsLaterIncludingWhatItPosts) {
    FakeServices ui;
    std::vector<int> order;
    // The inner work is posted while the first item runs and lines up behind the second, which
    // gives 1, 2, 3.
    ui.post([&] {
        order.push_back(1);
        ui.post([&] { order.push_back(3); });
    });
    ui.post([&] { order.push_back(2); });
    EXPECT_EQ(ui.postedCount(), 2u);
    EXPECT_TRUE(order.empty());
    // Runs until the queue is empty, including work that was added on the way.
    ui.runPosted();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ui.postedCount(), 0u);
}

TEST(FakeServices, HelpRequestsAreRecordedReadably) {
    FakeServices ui;
    ui.help().showContext(104);
    // The keyword goes in as ANSI and is recorded as UTF-8, so it can be compared with a plain
    // literal.
    ui.help().showKeyword(platform::ansi("Abteilung"));
    ui.help().showIndex();
    ui.help().showHelpOnHelp();
    ui.help().quit();
    EXPECT_EQ(ui.helpRequests(), (std::vector<std::string>{"context 104", "keyword Abteilung",
                                                           "index", "helponhelp", "quit"}));
}

// The windows of a test write to one common log, which shows the order of calls across windows and
// not just within each. The log is held by reference and has to outlive them.
class Window final : public platform::DocumentWindow {
public:
    explicit Window(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    const platform::FormTemplate& form() const override { return kForm; }
    std::string title() const override { return m_name; }
    void init(platform::Controls&) override { m_log.push_back(m_name + " init"); }
    void activated(bool active) override { m_log.push_back(m_name + (active ? " on" : " off")); }
    void closing(platform::Controls&) override { m_log.push_back(m_name + " closing"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(FakeWindowSystem, ClosingTheActiveWindowActivatesThePreviousOne) {
    std::vector<std::string> log;
    support::FakeWindowSystem frame;
    Window a("A", log);
    Window b("B", log);
    Window c("C", log);
    frame.open(a);
    frame.open(b);
    frame.open(c);
    // A becomes the most recently used window and C the one before it, although A was opened
    // first.
    frame.activate(a);
    frame.close(a);
    // The window used last before A takes over, which is C and not the first in the list.
    EXPECT_EQ(frame.activeWindow(), &c);
    EXPECT_EQ(frame.titles(), (std::vector<std::string>{"B", "C"}));
    // A new window is initialised before the old one is told that it is no longer active. The
    // window being closed gets "closing" but no "off", and its successor is activated after that.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A init", "A on", "B init", "A off", "B on", "C init",
                                        "B off", "C on", "C off", "A on", "A closing", "C on"}));
}

TEST(RecordingCanvas, FindsTextsByPlaceAndContent) {
    support::RecordingCanvas canvas;
    canvas.drawText(0, 16, "Zeit:");
    canvas.drawText(48, 16, "08:00");
    // Drawn at the same place as "08:00": the canvas keeps both texts in drawing order instead of
    // replacing the first. The box starts 8 to the left of the text, and the text is still found
    // by its own position.
    canvas.drawInvertedText({40, 16, 88, 32}, 48, 16, platform::ansi("Mär"));
    EXPECT_EQ(canvas.textWidth("08:00"), 5 * support::RecordingCanvas::kCharWidth);
    EXPECT_EQ(canvas.textsAt(48, 16), (std::vector<std::string>{"08:00", "Mär"}));
    EXPECT_EQ(canvas.textsInRow(16), (std::vector<std::string>{"Zeit:", "08:00", "Mär"}));
    ASSERT_EQ(canvas.invertedTexts().size(), 1u);
    EXPECT_EQ(canvas.invertedTexts()[0].box, (platform::Rect{40, 16, 88, 32}));
    // Has to stop the test if nothing is found, because the next line dereferences the result.
    ASSERT_TRUE(canvas.findText("Mär"));
    EXPECT_TRUE(canvas.findText("Mär")->inverted);
    // The whole text has to match: "Zeit:" was drawn, and "Zeit" is only its beginning.
    EXPECT_FALSE(canvas.findText("Zeit"));
}

}  // namespace
