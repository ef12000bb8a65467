/*
 * Runs a dialog procedure against controls held in memory. A typical user action first passes
 * actionTarget, then changes the store, moves the focus and last calls the procedure's command, so
 * the procedure already reads the new state when it hears of the event. Focus moves go through
 * ControlStore::setFocus, whose listener tells the painted controls and line lists. The procedure
 * works on the same store through platform::Controls, where the user-side checks for ended,
 * disabled and hidden do not apply.
 */
#include "support/fake_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/charset.h"
#include "platform/line_list.h"
#include "support/recording_canvas.h"

namespace support {
namespace {

using platform::ControlKind;

bool isList(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::DropDownList;
}

}  // namespace

// ---------------------------------------------------------------------------
// ControlStore

ControlStore::ControlStore(const platform::FormTemplate& form)
    : m_formName(form.name), m_caption(form.caption) {
    // The result is matched to form.controls by position, so it is read with i, which also counts
    // the entries skipped below; an index into m_controls can be lower.
    const std::vector<int> radioSets = platform::radioSets(form);
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const platform::ControlSpec& entry = form.controls[i];
        // Entries with id -1 are left out of the store, so several of them may share that id
        // without counting as duplicates.
        if (entry.id == -1) {
            continue;
        }
        // The first control with the id is kept and the later one dropped after the failure.
        if (has(entry.id)) {
            ADD_FAILURE() << "form " << m_formName << " has control id " << entry.id << " twice";
            continue;
        }
        State control;
        control.id = entry.id;
        control.kind = entry.kind;
        control.text = platform::ansi(entry.text);
        control.limit = entry.limit;
        control.radioSet = radioSets[i];
        m_controls.push_back(std::move(control));
    }
}

bool ControlStore::has(int id) const {
    for (const auto& control : m_controls) {
        if (control.id == id) {
            return true;
        }
    }
    return false;
}

// The pointer stays good across later calls, because m_controls gets no entries after the
// constructor; the user actions rely on this when they hold it while changing the store. The
// operation name only serves the failure text.
ControlStore::State* ControlStore::state(int id, std::string_view operation) {
    for (auto& control : m_controls) {
        if (control.id == id) {
            return &control;
        }
    }
    ADD_FAILURE() << operation << ": form " << m_formName << " has no control " << id;
    return nullptr;
}

const ControlStore::State* ControlStore::state(int id, std::string_view operation) const {
    // The cast does no harm because the other overload only searches and changes nothing itself.
    return const_cast<ControlStore*>(this)->state(id, operation);
}

ControlStore::State* ControlStore::listState(int id, std::string_view operation) {
    State* control = state(id, operation);
    // An unknown id has already been reported by state(), so only a control of the wrong kind adds
    // a failure here.
    if (control != nullptr && !isList(control->kind)) {
        ADD_FAILURE() << operation << ": control " << id << " of form " << m_formName
                      << " is not a list";
        return nullptr;
    }
    return control;
}

const ControlStore::State* ControlStore::listState(int id, std::string_view operation) const {
    return const_cast<ControlStore*>(this)->listState(id, operation);
}

// Shared by setChecked and the user's press, so a radio button ticked by the procedure clears its
// set too. Unticking one leaves the others alone, which can leave a set with none ticked.
void ControlStore::applyCheck(State& control, bool checked) {
    control.checked = checked;
    if (checked && control.kind == ControlKind::Radio) {
        for (auto& other : m_controls) {
            if (&other != &control && other.kind == ControlKind::Radio &&
                other.radioSet == control.radioSet) {
                other.checked = false;
            }
        }
    }
}

std::string ControlStore::text(int id) const {
    const State* control = state(id, "text");
    if (control == nullptr) {
        return {};
    }
    // A drop-down list with a selection gives the chosen entry; without one, and for the other
    // kinds, the text from the template or the last setText is returned.
    if (control->kind == ControlKind::DropDownList && control->selected >= 0) {
        return control->items[static_cast<std::size_t>(control->selected)];
    }
    return control->text;
}

// Stores the text as given: the control's limit is not applied and no TextChanged is sent, unlike
// FakeDialog::setText.
void ControlStore::setText(int id, std::string_view text) {
    if (State* control = state(id, "setText")) {
        control->text = std::string(text);
    }
}

bool ControlStore::isChecked(int id) const {
    const State* control = state(id, "isChecked");
    return control != nullptr && control->checked;
}

void ControlStore::setChecked(int id, bool checked) {
    if (State* control = state(id, "setChecked")) {
        applyCheck(*control, checked);
    }
}

void ControlStore::clearItems(int id) {
    if (State* control = listState(id, "clearItems")) {
        control->items.clear();
        // The old index would point into a list that is now empty.
        control->selected = -1;
    }
}

// Appending moves no existing entry, so the selection needs no adjustment as it does in
// insertItem.
void ControlStore::addItem(int id, std::string_view text) {
    if (State* control = listState(id, "addItem")) {
        control->items.emplace_back(text);
    }
}

void ControlStore::insertItem(int id, int index, std::string_view text) {
    State* control = listState(id, "insertItem");
    if (control == nullptr) {
        return;
    }
    const int count = static_cast<int>(control->items.size());
    if (index == -1) {
        index = count;  // -1 appends, as on the old list boxes
    }
    if (index < 0 || index > count) {
        ADD_FAILURE() << "insertItem: index " << index << " outside 0.." << count << " in control "
                      << id << " of form " << m_formName;
        return;
    }
    control->items.insert(control->items.begin() + index, std::string(text));
    // Keeps the same entry selected: with A, B, C and B selected (1), inserting at 1 moves B to 2.
    // Without a selection, -1 stays as it is, since index is at least 0 here.
    if (control->selected >= index) {
        ++control->selected;
    }
}

void ControlStore::removeItem(int id, int index) {
    State* control = listState(id, "removeItem");
    if (control == nullptr) {
        return;
    }
    const int count = static_cast<int>(control->items.size());
    if (index < 0 || index >= count) {
        ADD_FAILURE() << "removeItem: index " << index << " outside 0.." << count - 1
                      << " in control " << id << " of form " << m_formName;
        return;
    }
    control->items.erase(control->items.begin() + index);
    // Removing the selected entry leaves nothing selected; removing one before it shifts the
    // index, so selection 2 becomes 1 when entry 0 goes.
    if (control->selected == index) {
        control->selected = -1;
    } else if (control->selected > index) {
        --control->selected;
    }
}

int ControlStore::itemCount(int id) const {
    const State* control = listState(id, "itemCount");
    return control == nullptr ? 0 : static_cast<int>(control->items.size());
}

std::string ControlStore::itemText(int id, int index) const {
    const State* control = listState(id, "itemText");
    if (control == nullptr) {
        return {};
    }
    if (index < 0 || index >= static_cast<int>(control->items.size())) {
        ADD_FAILURE() << "itemText: index " << index << " outside the " << control->items.size()
                      << " items of control " << id << " of form " << m_formName;
        return {};
    }
    return control->items[static_cast<std::size_t>(index)];
}

int ControlStore::selectedIndex(int id) const {
    const State* control = listState(id, "selectedIndex");
    return control == nullptr ? -1 : control->selected;
}

void ControlStore::setSelectedIndex(int id, int index) {
    State* control = listState(id, "setSelectedIndex");
    if (control == nullptr) {
        return;
    }
    // -1 is accepted and clears the selection; the user's changeSelection refuses it.
    if (index < -1 || index >= static_cast<int>(control->items.size())) {
        ADD_FAILURE() << "setSelectedIndex: index " << index << " outside the "
                      << control->items.size() << " items of control " << id << " of form "
                      << m_formName;
        return;
    }
    control->selected = index;
}

void ControlStore::setEnabled(int id, bool enabled) {
    if (State* control = state(id, "setEnabled")) {
        control->enabled = enabled;
    }
}

bool ControlStore::isEnabled(int id) const {
    const State* control = state(id, "isEnabled");
    return control != nullptr && control->enabled;
}

void ControlStore::setVisible(int id, bool visible) {
    if (State* control = state(id, "setVisible")) {
        control->visible = visible;
    }
}

void ControlStore::setFocus(int id) {
    // Setting the focus where it already is does not call the listener, so a control is not told
    // twice that it gained the focus.
    if (state(id, "setFocus") == nullptr || id == m_focus) {
        return;
    }
    const int old = m_focus;
    // Stored before the listener runs, so that code reached from it which asks for the focus gets
    // the new id.
    m_focus = id;
    if (m_focusListener) {
        m_focusListener(old, id);
    }
}

void ControlStore::repaint(int id) {
    if (State* control = state(id, "repaint")) {
        ++control->repaints;
    }
}

// Only records the end; the procedure's current call runs on to its return. From then on
// actionTarget refuses user actions, while the store can still be read and written.
void ControlStore::end(int result) {
    m_ended = true;
    m_result = result;
}

// ---------------------------------------------------------------------------
// FakeDialog

FakeDialog::FakeDialog(const platform::FormTemplate& form, platform::DialogProcedure& procedure)
    : m_store(form), m_procedure(procedure) {
    // The lambda keeps `this`, so the dialog must stay at its address for as long as the store may
    // call it. The control losing the focus is told before the one gaining it.
    m_store.onFocusChange([this](int oldId, int newId) {
        // 0 means that no control had the focus yet, so there is none to tell.
        if (oldId != 0) {
            // Most kinds of control need neither part, so a null here is normal and passes without
            // a failure, in contrast to painted() and lineList().
            if (platform::PaintedControl* control = m_procedure.paintedControl(oldId)) {
                control->focusChanged(false);
            }
            if (platform::LineList* list = m_procedure.lineList(oldId)) {
                list->userFocus(false);
            }
        }
        if (platform::PaintedControl* control = m_procedure.paintedControl(newId)) {
            control->focusChanged(true);
        }
        if (platform::LineList* list = m_procedure.lineList(newId)) {
            list->userFocus(true);
        }
    });
}

// The focus listener is already in place, so a setFocus made during init reaches the painted
// controls and line lists.
void FakeDialog::start() {
    m_procedure.init(m_store);
}

ControlStore::State* FakeDialog::actionTarget(int id, std::string_view action) {
    // Checked first, so an action on a finished dialog is reported as that, with its result,
    // whatever the control's own state.
    if (m_store.ended()) {
        ADD_FAILURE() << action << " " << id << ": dialog " << formName()
                      << " has already ended with " << m_store.result();
        return nullptr;
    }
    ControlStore::State* control = m_store.state(id, action);
    if (control == nullptr) {
        return nullptr;
    }
    if (!control->enabled || !control->visible) {
        // A control that is both disabled and hidden is reported as disabled.
        ADD_FAILURE() << action << ": control " << id << " of " << formName() << " is "
                      << (control->enabled ? "hidden" : "disabled");
        return nullptr;
    }
    return control;
}

ControlStore::State* FakeDialog::actionTarget(int id, std::string_view action,
                                              std::initializer_list<platform::ControlKind> kinds,
                                              std::string_view notOne) {
    ControlStore::State* control = actionTarget(id, action);
    // A null control has been reported by the first overload already and is passed on without a
    // second failure.
    if (control != nullptr && std::find(kinds.begin(), kinds.end(), control->kind) == kinds.end()) {
        ADD_FAILURE() << action << ": control " << id << " of " << formName() << " " << notOne;
        return nullptr;
    }
    return control;
}

// Hands the part back unchanged, so a missing one is still null after the failure and callers have
// to test for it.
template <class Part>
Part* FakeDialog::partOf(int id, Part* part, std::string_view what) const {
    if (part == nullptr) {
        ADD_FAILURE() << "control " << id << " of " << formName() << " has no " << what
                      << " in its procedure";
    }
    return part;
}

void FakeDialog::setText(int id, std::string_view utf8) {
    ControlStore::State* control =
        actionTarget(id, "setText", {platform::ControlKind::Edit}, "is not an edit field");
    if (control == nullptr) {
        return;
    }
    std::string text = platform::ansi(utf8);
    // Measured after the conversion, so the limit counts bytes of the ANSI text and not of the
    // UTF-8 passed in. With limit 3, "abcd" is stored as "abc"; limit 0 means no limit.
    if (control->limit > 0 && text.size() > static_cast<std::size_t>(control->limit)) {
        text.resize(static_cast<std::size_t>(control->limit));  // the user cannot type more
    }
    control->text = std::move(text);
    m_store.setFocus(id);
    m_procedure.command(m_store, id, platform::ControlEvent::TextChanged);
}

void FakeDialog::check(int id, bool checked) {
    ControlStore::State* control =
        actionTarget(id, "check", {platform::ControlKind::CheckBox, platform::ControlKind::Radio},
                     "is neither a check box nor a radio button");
    if (control == nullptr) {
        return;
    }
    // Asking for false is refused even when the button is already clear.
    if (control->kind == platform::ControlKind::Radio && !checked) {
        ADD_FAILURE() << "check: radio button " << id << " of " << formName()
                      << " is cleared only by ticking another one";
        return;
    }
    // Nothing is sent when the box or button already has the wanted state; press() called directly
    // on a ticked radio button still reports Clicked.
    if (control->checked != checked) {
        press(id);
    }
}

// Leaves the focus alone too. The list kind and the index are checked by setSelectedIndex, so -1
// may be used to clear the selection.
void FakeDialog::select(int id, int index) {
    if (actionTarget(id, "select") != nullptr) {
        m_store.setSelectedIndex(id, index);
    }
}

void FakeDialog::changeSelection(int id, int index) {
    ControlStore::State* control = actionTarget(id, "changeSelection");
    if (control == nullptr) {
        return;
    }
    // Also turns away controls that are not lists: these hold no items, because addItem and
    // insertItem refuse them, so no index is in range.
    if (index < 0 || index >= static_cast<int>(control->items.size())) {
        ADD_FAILURE() << "changeSelection: the user cannot choose entry " << index << " of "
                      << control->items.size() << " in control " << id << " of " << formName();
        return;
    }
    m_store.setSelectedIndex(id, index);
    m_store.setFocus(id);
    m_procedure.command(m_store, id, platform::ControlEvent::SelectionChanged);
}

void FakeDialog::press(int id) {
    ControlStore::State* control =
        actionTarget(id, "press",
                     {platform::ControlKind::PushButton, platform::ControlKind::DefaultButton,
                      platform::ControlKind::Radio, platform::ControlKind::CheckBox},
                     "is not a button");
    if (control == nullptr) {
        return;
    }
    // The new state is set before Clicked goes out, so a procedure that calls isChecked in its
    // command sees the result of the click. Push buttons have no state to change.
    if (control->kind == platform::ControlKind::CheckBox) {
        m_store.applyCheck(*control, !control->checked);
    } else if (control->kind == platform::ControlKind::Radio) {
        m_store.applyCheck(*control, true);
    }
    m_store.setFocus(id);
    m_procedure.command(m_store, id, platform::ControlEvent::Clicked);
}

void FakeDialog::doubleClick(int id) {
    ControlStore::State* control = actionTarget(
        id, "doubleClick", {platform::ControlKind::ListBox, platform::ControlKind::Painted},
        "is neither a list box nor a painted control");
    if (control == nullptr) {
        return;
    }
    m_store.setFocus(id);
    m_procedure.command(m_store, id, platform::ControlEvent::DoubleClicked);
}

void FakeDialog::doubleClick(int id, int index) {
    changeSelection(id, index);
    // The procedure may end the dialog on SelectionChanged; the second click would then fail the
    // test as an action after the end.
    if (!m_store.ended()) {
        doubleClick(id);
    }
}

void FakeDialog::leave(int id, int next) {
    if (actionTarget(id, "leave") == nullptr) {
        return;
    }
    // The focus has moved by the time the procedure hears FocusLost. Without `next` the store's
    // focus stays as it was and only the event is sent.
    if (next != 0) {
        m_store.setFocus(next);
    }
    m_procedure.command(m_store, id, platform::ControlEvent::FocusLost);
}

platform::PaintedControl* FakeDialog::painted(int id) {
    // Asking the store first reports an unknown id as such, instead of as a missing part. Since
    // actionTarget is not involved, the control can be reached while disabled or hidden, and after
    // the dialog has ended.
    if (m_store.state(id, "painted") == nullptr) {
        return nullptr;
    }
    return partOf(id, m_procedure.paintedControl(id), "painted control");
}

platform::LineList* FakeDialog::lineList(int id) {
    if (m_store.state(id, "lineList") == nullptr) {
        return nullptr;
    }
    return partOf(id, m_procedure.lineList(id), "line list");
}

void FakeDialog::paint(int id, RecordingCanvas& canvas) {
    if (platform::PaintedControl* control = painted(id)) {
        control->paint(canvas);
    }
}

bool FakeDialog::key(int id, platform::Key key, platform::Modifiers modifiers) {
    if (actionTarget(id, "key") == nullptr) {
        return false;
    }
    // Looked up before the focus moves, so a control without a painted part fails the test and
    // leaves the focus where it was.
    platform::PaintedControl* control = painted(id);
    if (control == nullptr) {
        return false;
    }
    m_store.setFocus(id);
    // The control's own answer; false is also what a refused action gives, after its failure.
    return control->key(key, modifiers);
}

void FakeDialog::mouse(int id, const platform::MouseEvent& event) {
    if (actionTarget(id, "mouse") == nullptr) {
        return;
    }
    if (platform::PaintedControl* control = painted(id)) {
        // A control that does not take the focus still gets the event, and the focus stays with
        // the control that had it.
        if (control->takesFocus()) {
            m_store.setFocus(id);
        }
        control->mouse(event);
    }
}

void FakeDialog::click(int id, int x, int y) {
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    mouse(id, event);
}

// Not a user action, so it skips actionTarget and also works on a disabled or hidden control.
void FakeDialog::resize(int id, int width, int height) {
    if (platform::PaintedControl* control = painted(id)) {
        // Serves only to measure text; nothing drawn on it is kept.
        const RecordingCanvas font;
        control->resized(font, width, height);
    }
}

void FakeDialog::scroll(int id, platform::ScrollAxis axis, int position) {
    if (actionTarget(id, "scroll") == nullptr) {
        return;
    }
    if (platform::PaintedControl* control = painted(id)) {
        if (!control->scrolls()) {
            ADD_FAILURE() << "scroll: control " << id << " of " << formName()
                          << " has no scroll bars";
            return;
        }
        control->scrollTo(axis, position);
    }
}

platform::ScrollBarState FakeDialog::scrollBar(int id, platform::ScrollAxis axis) {
    platform::PaintedControl* control = painted(id);
    // A missing control gives a default state after the failure, so a test can go on reading it.
    return control == nullptr ? platform::ScrollBarState{} : control->scrollBar(axis);
}

// Counts the repaint requests since the dialog was created and is not set back, so a test of a
// single step compares the values before and after it.
int FakeDialog::repaintCount(int id) const {
    const ControlStore::State* control = m_store.state(id, "repaintCount");
    return control == nullptr ? 0 : control->repaints;
}

std::string FakeDialog::text(int id) const {
    return platform::ansiToUtf8(m_store.text(id));
}

std::string FakeDialog::ansiText(int id) const {
    return m_store.text(id);
}

std::vector<std::string> FakeDialog::items(int id) const {
    std::vector<std::string> texts;
    // For an unknown id or a control that is not a list the count is 0, so the result is empty
    // after a single failure.
    const int count = m_store.itemCount(id);
    for (int i = 0; i < count; ++i) {
        texts.push_back(platform::ansiToUtf8(m_store.itemText(id, i)));
    }
    return texts;
}

bool FakeDialog::isChecked(int id) const {
    return m_store.isChecked(id);
}

int FakeDialog::selectedIndex(int id) const {
    return m_store.selectedIndex(id);
}

bool FakeDialog::isEnabled(int id) const {
    return m_store.isEnabled(id);
}

bool FakeDialog::isVisible(int id) const {
    const ControlStore::State* control = m_store.state(id, "isVisible");
    return control != nullptr && control->visible;
}

}  // namespace support
