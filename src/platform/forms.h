// platform/forms.h
//
// Modal dialogs as data and logic. A FormTemplate names the dialog and lists its
// controls with ids, kinds, texts and a grid position; all templates live in
// resources/ as C++ tables. A DialogProcedure holds the dialog's logic: it fills
// the controls in init() and reacts in command(); it never sees a widget, only
// the Controls, which the Qt realisation builds from the template and the test
// fake keeps in memory. Texts given to and read from Controls are ANSI; template
// texts are UTF-8 source literals and are converted when the dialog is built.

#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/input.h"

namespace platform {

class LineList;

// Button ids the dialogs share, with the numbers the resources use.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 500;

enum class ControlKind {
    Static,  // a text label
    Edit,    // one-line edit field; `limit` characters at most (0: no limit)
    PushButton,
    DefaultButton,  // the push button that Enter presses
    Radio,          // a radio button; the radios between two groups form one set
    CheckBox,
    Group,  // a group box frame with a caption
    ListBox,
    DropDownList,  // a combo box whose text is one of its items
    Icon,          // `text` names the icon resource
    Painted,       // drawn by the procedure's PaintedControl
    LineList,      // many tab-separated lines with extended selection: the
                   // procedure's LineList (line_list.h); it fills the room left
    FixedText,     // a static text in the fixed-pitch font; CR or LF end lines
};

struct ControlSpec {
    int id = 0;  // -1 for labels nobody addresses
    ControlKind kind = ControlKind::Static;
    std::string_view text;  // UTF-8; "&" marks the access key
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    int limit = 0;  // Edit: the character limit
    // Document windows: the control takes the window's spare room and grows and
    // shrinks with it (a window with such a control has no margins or gaps, so
    // that painted strips beside it line up with it to the pixel).
    bool fill = false;
};

struct FormTemplate {
    std::string_view name;     // the resource name, e.g. "EDITTERM"
    std::string_view caption;  // UTF-8; empty: the dialog has no title bar
    int helpContext = 0;       // 0: the dialog has no help topic
    std::span<const ControlSpec> controls;
};

// The radio set of each control, by its index in `form.controls`: the radios
// between two group boxes form one set, numbered from 0 in template order;
// -1 for every control that is not a radio.
std::vector<int> radioSets(const FormTemplate& form);

enum class ControlEvent {
    Clicked,           // buttons, radios, check boxes
    DoubleClicked,     // list boxes and painted controls
    SelectionChanged,  // list boxes and drop-down lists
    TextChanged,       // edit fields
    FocusLost,
};

// The dialog's controls by id, as the procedure sees them. Asking for an id that
// the template does not have is a programming error.
class Controls {
public:
    virtual ~Controls() = default;

    [[nodiscard]] virtual std::string text(int id) const = 0;
    virtual void setText(int id, std::string_view text) = 0;
    [[nodiscard]] virtual bool isChecked(int id) const = 0;
    virtual void setChecked(int id, bool checked) = 0;

    // List boxes and drop-down lists.
    virtual void clearItems(int id) = 0;
    virtual void addItem(int id, std::string_view text) = 0;
    virtual void insertItem(int id, int index, std::string_view text) = 0;
    virtual void removeItem(int id, int index) = 0;
    [[nodiscard]] virtual int itemCount(int id) const = 0;
    [[nodiscard]] virtual std::string itemText(int id, int index) const = 0;
    [[nodiscard]] virtual int selectedIndex(int id) const = 0;  // -1: none
    virtual void setSelectedIndex(int id, int index) = 0;

    virtual void setEnabled(int id, bool enabled) = 0;
    [[nodiscard]] virtual bool isEnabled(int id) const = 0;
    virtual void setVisible(int id, bool visible) = 0;
    virtual void setFocus(int id) = 0;
    // Asks a painted control to be painted again.
    virtual void repaint(int id) = 0;
    // Ends the dialog; runDialog returns `result`.
    virtual void end(int result) = 0;
};

enum class ScrollAxis { Horizontal, Vertical };

// One scroll bar of a scrolling painted control, in the control's own units.
struct ScrollBarState {
    int maximum = 0;   // the highest position; 0: nothing to scroll
    int position = 0;  // 0..maximum
    int page = 1;      // the units one page step moves
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

// A control the procedure draws itself and that takes keys and clicks.
//
// A control that scrolls() keeps its own scroll positions and draws the part
// they show; the window system puts a horizontal and a vertical scroll bar
// beside it, sets them from scrollBar() after every key, click, resize, scroll
// and repaint, and passes the user's use of a bar (steps, pages, dragging, the
// wheel) on as scrollTo with the position asked for. The control is painted
// again after each of these calls.
class PaintedControl {
public:
    virtual ~PaintedControl() = default;
    virtual void paint(Canvas& canvas) = 0;
    // True when the key was used.
    virtual bool key(Key, Modifiers) { return false; }
    virtual void mouse(const MouseEvent&) {}
    // The control got (true) or lost (false) the keyboard focus; it is painted
    // again afterwards.
    virtual void focusChanged(bool /*focused*/) {}
    // False for a strip that only shows something: clicks leave the focus where it is.
    [[nodiscard]] virtual bool takesFocus() const { return true; }
    // True for a control whose drawing shows no focus of its own (a text): the
    // platform frames it while it has the keyboard.
    [[nodiscard]] virtual bool wantsFocusMark() const { return false; }
    // The size the control asks for, in pixels, given the text height of its font.
    [[nodiscard]] virtual Rect preferredSize(int textHeight) const {
        return {0, 0, 20 * textHeight, 10 * textHeight};
    }
    // The same, for a control that needs text widths as well; the default asks
    // preferredSize with the font's text height.
    [[nodiscard]] virtual Rect preferredSizeIn(const TextMeasure& font) const {
        return preferredSize(font.textHeight());
    }
    // The control's drawing area is now width x height pixels in this font (also
    // once before its first paint).
    virtual void resized(const TextMeasure& /*font*/, int /*width*/, int /*height*/) {}

    [[nodiscard]] virtual bool scrolls() const { return false; }
    [[nodiscard]] virtual ScrollBarState scrollBar(ScrollAxis) const { return {}; }
    virtual void scrollTo(ScrollAxis, int /*position*/) {}
};

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    virtual void init(Controls&) {}
    // The default ends the dialog with OK or Cancel.
    virtual void command(Controls& controls, int id, ControlEvent event) {
        if (event == ControlEvent::Clicked && (id == kIdOk || id == kIdCancel)) {
            controls.end(id);
        }
    }
    // The procedure's painted control with this id, if it has one.
    virtual PaintedControl* paintedControl(int /*id*/) { return nullptr; }
    // The procedure's line list with this id, if it has one.
    virtual LineList* lineList(int /*id*/) { return nullptr; }
};

}  // namespace platform
