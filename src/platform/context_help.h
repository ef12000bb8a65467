// platform/context_help.h
//
// Context help as the document windows and dialogs take part in it. Shift+F1, or
// F1 on a highlighted menu item, puts the whole program into help mode: the next
// click or chosen command shows a help topic instead of acting. The main frame
// owns the mode (shell/context_help_mode.h realises ContextHelp); windows and
// dialogs only ask it and pass clicks and keys on.
//
// For the window-system realisation: when a document window is a HelpWindow,
// a left click in its client area (or on any of its controls) goes to
// helpClick() first and is not delivered when that returns true; a click on the
// window's frame (title bar, buttons, system menu, borders) goes to frameClick()
// first and is handled normally only when that returns false. The main window's
// own frame belongs to the desktop's window manager and reports no clicks.

#pragma once
#include "platform/document_window.h"
#include "platform/forms.h"
#include "platform/input.h"
#include "platform/services.h"

namespace platform {

// The parts of a window frame that have help topics of their own.
enum class FramePart { TitleBar, MinimizeButton, MaximizeButton, SystemMenu, SizingBorder, Other };

// The help context of a frame part: title bar 10, minimise button 11, maximise
// button 12, system menu 13, sizing border 14; 0 for any other part.
constexpr int frameHelpContext(FramePart part) {
    switch (part) {
        case FramePart::TitleBar:
            return 10;
        case FramePart::MinimizeButton:
            return 11;
        case FramePart::MaximizeButton:
            return 12;
        case FramePart::SystemMenu:
            return 13;
        case FramePart::SizingBorder:
            return 14;
        case FramePart::Other:
            break;
    }
    return 0;
}

class ContextHelp {
public:
    virtual ~ContextHelp() = default;
    [[nodiscard]] virtual bool helpMode() const = 0;
    // Ends help mode and shows the topic with this context number.
    virtual void showHelp(int contextNumber) = 0;
    // A click on a window frame. In help mode a part with a topic ends the mode and
    // shows its topic; true when the click was used for help.
    virtual bool frameClicked(FramePart part) = 0;
    // A key passed on to the frame's document area: F1 shows the index, Shift+F1
    // enters help mode, Escape leaves it. True when the key was used.
    virtual bool documentAreaKey(Key key, Modifiers modifiers) = 0;
};

// The base of the document windows that take part in context help. Its help
// context is the one of its form.
class HelpWindow : public DocumentWindow {
public:
    explicit HelpWindow(ContextHelp& help) : m_help(help) {}

    [[nodiscard]] int helpContext() const { return form().helpContext; }

    // A left click in the client area. In help mode it shows the window's topic and
    // ends the mode; true then, and the window must not act on the click.
    bool helpClick() {
        if (!m_help.helpMode()) {
            return false;
        }
        m_help.showHelp(helpContext());
        return true;
    }

    // A click on the window's frame goes to the main frame, whose numbers apply.
    bool frameClick(FramePart part) { return m_help.frameClicked(part); }

    // F1 in any form, and Escape while help mode is on, go to the document area.
    // Derived windows that handle keys call this first for the keys they leave.
    bool key(Controls&, Key key, Modifiers modifiers) override { return helpKey(key, modifiers); }

protected:
    bool helpKey(Key key, Modifiers modifiers) {
        if (key == Key::F1 || (key == Key::Escape && m_help.helpMode())) {
            return m_help.documentAreaKey(key, modifiers);
        }
        return false;
    }
    [[nodiscard]] ContextHelp& contextHelp() const { return m_help; }

private:
    ContextHelp& m_help;
};

// The base of the program's dialogs: button 500 ("&Hilfe") shows the topic of the
// dialog's help context. Derived procedures pass the ids they do not handle on to
// HelpDialog::command.
class HelpDialog : public DialogProcedure {
public:
    HelpDialog(HelpViewer& viewer, int helpContext)
        : m_viewer(viewer), m_helpContext(helpContext) {}

    [[nodiscard]] int helpContext() const { return m_helpContext; }

    void command(Controls& controls, int id, ControlEvent event) override {
        if (id == kIdHelp && event == ControlEvent::Clicked) {
            m_viewer.showContext(m_helpContext);
            return;
        }
        DialogProcedure::command(controls, id, event);
    }

protected:
    [[nodiscard]] HelpViewer& helpViewer() const { return m_viewer; }

private:
    HelpViewer& m_viewer;
    int m_helpContext;
};

}  // namespace platform
