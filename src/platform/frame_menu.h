// platform/frame_menu.h
//
// What a document window asks of the main frame's menu, and what the frame asks
// of the active document window. The command groups name the sets of commands
// that the list and overview windows switch (their ids: resources/menu_table.h).

#pragma once

namespace platform {

enum class CommandGroup { List, Overview, ListPeriod };

// What a document window asks of the main frame's menu. The frame implements it;
// the list and overview windows switch their groups when they are activated and
// deactivated, the calendar windows report their minimised state.
class FrameMenu {
public:
    virtual ~FrameMenu() = default;
    // Enables or grays every command of the group.
    virtual void enableCommands(CommandGroup group, bool enable) = 0;
    // A calendar window was minimised (true) or restored or closed while minimised
    // (false). The switch starts off; off to on enables "&Symbole anordnen", on to
    // off grays it, any other call does nothing.
    virtual void iconSwitch(bool on) = 0;
};

// A document window that carries out menu commands while it is the active child
// (the list and overview windows: 106, 108, 114, 115, 117-119, 132-135, 137).
class CommandWindow {
public:
    virtual ~CommandWindow() = default;
    // True when the window carried the command out (or refused it with its own
    // message); false leaves the command to the frame, which beeps.
    virtual bool menuCommand(int id) = 0;
};

}  // namespace platform
