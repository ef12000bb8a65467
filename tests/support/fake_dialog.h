// support/fake_dialog.h
//
// Dialogs and document windows without a screen. ControlStore keeps the controls
// of a FormTemplate in memory and is what the procedure sees as its Controls;
// FakeDialog drives a procedure over such a store as a user would: type into an
// edit field, tick a box, choose a list entry, press a button.
//
// Faults of the code under test fail the test (ADD_FAILURE) instead of passing
// silently: an id the template does not have, a list index out of range, the
// user pressing a disabled or hidden control, or acting on a dialog that has
// already ended. Texts in the store are ANSI; the user-side methods take and give
// UTF-8 so that tests read naturally (ansiText gives the stored bytes).

#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "platform/input.h"

namespace support {

class RecordingCanvas;

class ControlStore final : public platform::Controls {
public:
    struct State {
        int id = 0;
        platform::ControlKind kind = platform::ControlKind::Static;
        std::string text;  // ANSI
        bool checked = false;
        std::vector<std::string> items;  // ANSI
        int selected = -1;
        bool enabled = true;
        bool visible = true;
        int limit = 0;
        int repaints = 0;
        int radioSet = -1;  // radios of one set share this number
    };

    explicit ControlStore(const platform::FormTemplate& form);

    [[nodiscard]] const std::string& formName() const { return m_formName; }
    // The template's caption (UTF-8), as the caller gave it.
    [[nodiscard]] const std::string& caption() const { return m_caption; }
    [[nodiscard]] bool has(int id) const;
    // The control's state; fails the test and gives nullptr for an unknown id.
    [[nodiscard]] State* state(int id, std::string_view operation);
    [[nodiscard]] const State* state(int id, std::string_view operation) const;

    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] int result() const { return m_result; }
    [[nodiscard]] int focus() const { return m_focus; }  // 0: none set
    // Called with the old and the new id whenever the focus moves.
    void onFocusChange(std::function<void(int, int)> listener) {
        m_focusListener = std::move(listener);
    }

    // Ticks a radio button and clears the others of its set (as an exclusive
    // group does on the desktop), or sets a check box.
    void applyCheck(State& control, bool checked);

    // platform::Controls
    [[nodiscard]] std::string text(int id) const override;
    void setText(int id, std::string_view text) override;
    [[nodiscard]] bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void clearItems(int id) override;
    void addItem(int id, std::string_view text) override;
    void insertItem(int id, int index, std::string_view text) override;
    void removeItem(int id, int index) override;
    [[nodiscard]] int itemCount(int id) const override;
    [[nodiscard]] std::string itemText(int id, int index) const override;
    [[nodiscard]] int selectedIndex(int id) const override;
    void setSelectedIndex(int id, int index) override;
    void setEnabled(int id, bool enabled) override;
    [[nodiscard]] bool isEnabled(int id) const override;
    void setVisible(int id, bool visible) override;
    void setFocus(int id) override;
    void repaint(int id) override;
    void end(int result) override;

private:
    [[nodiscard]] State* listState(int id, std::string_view operation);
    [[nodiscard]] const State* listState(int id, std::string_view operation) const;

    std::string m_formName;
    std::string m_caption;
    std::vector<State> m_controls;  // in template order
    bool m_ended = false;
    int m_result = platform::kIdCancel;
    int m_focus = 0;
    std::function<void(int, int)> m_focusListener;
};

class FakeDialog {
public:
    // Keeps references to both; `form` and `procedure` must outlive the dialog.
    FakeDialog(const platform::FormTemplate& form, platform::DialogProcedure& procedure);
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    // Runs procedure.init (runDialog and the window system do this).
    void start();

    [[nodiscard]] ControlStore& controls() { return m_store; }
    [[nodiscard]] const std::string& formName() const { return m_store.formName(); }
    [[nodiscard]] const std::string& caption() const { return m_store.caption(); }

    // What the user does. Each fails the test on an unknown, disabled or hidden
    // control, or once the dialog has ended.
    // Types the text into an edit field (cut to its limit) and reports TextChanged.
    void setText(int id, std::string_view utf8);
    // Clicks a check box or radio button when its state differs from `checked`.
    void check(int id, bool checked);
    // Sets a list's selection without notifying, as if it had been chosen before.
    void select(int id, int index);
    // Chooses a list entry and reports SelectionChanged.
    void changeSelection(int id, int index);
    // Clicks a button (a check box toggles, a radio button is ticked first).
    void press(int id);
    // Double-clicks a list box or painted control; with an index, the entry is
    // chosen first (SelectionChanged) as the first click of the pair does.
    void doubleClick(int id);
    void doubleClick(int id, int index);
    // The focus leaves the control (FocusLost) and, when given, moves to `next`.
    void leave(int id, int next = 0);

    // Painted controls, reached through procedure.paintedControl(id); a missing one
    // fails the test. They learn of focus changes (focusChanged) whoever moves it.
    [[nodiscard]] platform::PaintedControl* painted(int id);
    // Line lists, reached through procedure.lineList(id); a missing one fails the
    // test. The user acts on them through their user* calls; they learn of focus
    // changes like painted controls.
    [[nodiscard]] platform::LineList* lineList(int id);
    void paint(int id, RecordingCanvas& canvas);
    bool key(int id, platform::Key key, platform::Modifiers modifiers = {});
    void mouse(int id, const platform::MouseEvent& event);
    void click(int id, int x, int y);
    [[nodiscard]] int repaintCount(int id) const;
    // The control's drawing area becomes width x height pixels, measured with the
    // recording canvas's fixed metrics (the window system does this before the
    // first paint and whenever the window is resized).
    void resize(int id, int width, int height);
    // The user moves a scroll bar of a scrolling control to `position`.
    void scroll(int id, platform::ScrollAxis axis, int position);
    // A scroll bar as the window system would show it.
    [[nodiscard]] platform::ScrollBarState scrollBar(int id, platform::ScrollAxis axis);

    // What the user sees.
    [[nodiscard]] std::string text(int id) const;                // UTF-8
    [[nodiscard]] std::string ansiText(int id) const;            // as stored
    [[nodiscard]] std::vector<std::string> items(int id) const;  // UTF-8
    [[nodiscard]] bool isChecked(int id) const;
    [[nodiscard]] int selectedIndex(int id) const;
    [[nodiscard]] bool isEnabled(int id) const;
    [[nodiscard]] bool isVisible(int id) const;
    [[nodiscard]] int focus() const { return m_store.focus(); }
    [[nodiscard]] bool ended() const { return m_store.ended(); }
    [[nodiscard]] int result() const { return m_store.result(); }

private:
    // The control the user acts on, or nullptr after failing the test.
    ControlStore::State* actionTarget(int id, std::string_view action);
    // The same for an action that only controls of `kinds` take; `notOne` says
    // in the failure what the control is not ("is not a button").
    ControlStore::State* actionTarget(int id, std::string_view action,
                                      std::initializer_list<platform::ControlKind> kinds,
                                      std::string_view notOne);
    // `part` (the procedure's painted control or line list of `id`), after
    // failing the test when the procedure has none.
    template <class Part>
    Part* partOf(int id, Part* part, std::string_view what) const;

    ControlStore m_store;
    platform::DialogProcedure& m_procedure;
};

}  // namespace support
