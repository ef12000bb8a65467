// platform/main_frame_window.h
//
// The main frame as the shell's logic sees it: a window with a menu bar, an
// accelerator table and a document area (the WindowSystem of platform/document_window.h).
// The menu and the accelerators are data tables (resources/), handed over once;
// every chosen item and every accelerator arrives at the FrameHandler as its
// command id. Qt realises it in platform/qt/qt_main_window.h; tests of the shell
// use a fake that records the enabled states and lets a test "choose" an id.
//
// For the shell: kdw makes the frame window first, then the application with it,
// and then hands the application's FrameHandler to the window (the Qt window's
// setHandler); until then nothing is reported. Call setMenu and setAccelerators
// during start-up and show() when the frame is to appear. Texts in the tables are
// UTF-8 source literals, as in FormTemplate.

#pragma once
#include <span>
#include <string_view>

#include "platform/document_window.h"
#include "platform/input.h"

namespace platform {

// A menu as a flat table, the way the old resource scripts wrote it: a Popup
// opens a submenu that holds every following entry up to its matching End.
// The top level of the table is the menu bar; it holds only popups.
enum class MenuEntry { Command, Separator, Popup, End };

struct MenuItem {
    MenuEntry kind = MenuEntry::Command;
    int id = 0;             // Command: the command id; otherwise unused
    std::string_view text;  // UTF-8; "&" marks the access key, "\t" starts the shortcut text
};

// One row of an accelerator table: the key with exactly these modifiers gives
// the command. The shortcut texts in the menu are only texts; only this table
// makes a key work.
struct Accelerator {
    Key key = Key::Other;
    Modifiers modifiers;
    int command = 0;
};

// What the frame tells the shell. Every call comes on the one thread, from the
// message loop.
class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    // A menu item (enabled) or an accelerator was chosen.
    virtual void command(int id) = 0;
    // A menu of the bar is about to open; enable or gray items now.
    virtual void menuOpening() {}
    // F1 was pressed while the item `id` was highlighted in an open menu. The menu
    // closes; the item is not chosen unless the handler calls command itself.
    virtual void menuHelp(int /*id*/) {}
    // A key pressed in the empty document area, or one that no document window
    // used (DocumentWindow::key returned false). True when the key was used.
    virtual bool key(Key, Modifiers) { return false; }
    // A left click in the empty document area.
    virtual void documentAreaClicked() {}
    // A window entry of the window menu was chosen; false: the window is not
    // activated (help mode answered the choice).
    virtual bool windowEntryChosen() { return true; }
    // The user (or the desktop) asks to close the frame; false keeps it open.
    virtual bool canClose() { return true; }
};

class MainFrameWindow {
public:
    virtual ~MainFrameWindow() = default;

    // Builds the menu bar. `windowMenu` is the position (from 0) of the bar's popup
    // that lists the open document windows below its own items.
    virtual void setMenu(std::span<const MenuItem> menu, int windowMenu) = 0;
    virtual void setAccelerators(std::span<const Accelerator> accelerators) = 0;
    // Grays or enables every menu item with this id; a grayed id is also not
    // reported through its accelerator. Unknown ids are ignored.
    virtual void setCommandEnabled(int id, bool enabled) = 0;
    [[nodiscard]] virtual bool isCommandEnabled(int id) const = 0;
    virtual void setTitle(std::string_view ansiTitle) = 0;
    // Shows the frame (once, during start-up).
    virtual void show() = 0;
    // Asks FrameHandler::canClose and closes the frame when it agrees; true when
    // the frame is closed. Closing the frame ends the message loop.
    virtual bool requestClose() = 0;
    // Ends the message loop with this exit code once the current message is done,
    // without asking canClose ("the program is asked to end").
    virtual void quit(int exitCode) = 0;
    // The document area.
    virtual WindowSystem& windows() = 0;
};

}  // namespace platform
