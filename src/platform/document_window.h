// platform/document_window.h
//
// Document windows inside the main frame. A DocumentWindow is a logic object made
// of controls (a FormTemplate, as dialogs are) and reacts like a dialog procedure;
// the WindowSystem shows it as a child of the main frame (a QMdiSubWindow on the
// desktop, a list in the test fake). The main frame logic keeps the children in
// order and delivers notices to them as typed calls (see platform/notices.h).

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "platform/input.h"

namespace platform {

class DocumentWindow : public DialogProcedure {
public:
    // The controls of the window; helpContext is the window's help context.
    [[nodiscard]] virtual const FormTemplate& form() const = 0;
    [[nodiscard]] virtual std::string title() const = 0;  // ANSI
    // What the title stands for in full (a file's path), shown over the title
    // bar; empty: no tip. ANSI.
    [[nodiscard]] virtual std::string titleTip() const { return {}; }
    // The control that has the keyboard when the window opens; 0: the first
    // that takes it.
    [[nodiscard]] virtual int initialFocus() const { return 0; }
    [[nodiscard]] virtual std::string_view iconName() const { return {}; }
    // Keys that no control used. True when the window used the key.
    virtual bool key(Controls&, Key, Modifiers) { return false; }
    // The window became the active child (true) or stopped being it (false).
    virtual void activated(bool /*active*/) {}
    // The window was minimised (true) or restored (false).
    virtual void minimisedChanged(bool /*minimised*/) {}
    // Asked before the window closes; false keeps it open.
    virtual bool canClose() { return true; }
    // The window is about to be destroyed; Controls are still valid.
    virtual void closing(Controls&) {}
};

// What the window system does with document windows. The caller keeps ownership
// of each window and keeps it alive until close() returned or windowClosed was seen.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Shows the window as a new child of the main frame and activates it; calls
    // window.init with its controls.
    virtual void open(DocumentWindow& window) = 0;
    // Closes it without asking canClose (calls closing first).
    virtual void close(DocumentWindow& window) = 0;
    virtual void setTitle(DocumentWindow& window, std::string_view title) = 0;
    virtual Controls& controls(DocumentWindow& window) = 0;
    virtual void activate(DocumentWindow& window) = 0;
    [[nodiscard]] virtual DocumentWindow* activeWindow() const = 0;
    [[nodiscard]] virtual bool isMinimised(const DocumentWindow& window) const = 0;
    virtual void setMinimised(DocumentWindow& window, bool minimised) = 0;
    // The children in the frame's order (oldest first).
    [[nodiscard]] virtual std::vector<DocumentWindow*> windows() const = 0;

    virtual void tile() = 0;
    virtual void cascade() = 0;
    virtual void arrangeIcons() = 0;
};

}  // namespace platform
