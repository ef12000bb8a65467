// shell/context_help_mode.h
//
// The program's context-help mode: one flag, off at start. Shift+F1 in the
// document area (or in a window that passes F1 on) and F1 on a highlighted menu
// item switch it on and show the help cursor; the first help shown, Escape, or
// a click in the empty document area switch it off. While it is on, a chosen
// command shows its topic instead of running.

#pragma once
#include "platform/context_help.h"
#include "platform/services.h"

namespace shell {

class ContextHelpMode : public platform::ContextHelp {
public:
    explicit ContextHelpMode(platform::Services& services) : m_services(services) {}

    [[nodiscard]] bool helpMode() const override { return m_on; }
    // Help mode on, the help cursor shown.
    void enter();
    // Help mode off, the normal cursor shown again.
    void leave();

    void showHelp(int contextNumber) override;
    bool frameClicked(platform::FramePart part) override;
    // F1: the index; Shift+F1: help mode on; Escape in help mode: off.
    bool documentAreaKey(platform::Key key, platform::Modifiers modifiers) override;

    // The index, ending help mode.
    void showIndex();
    // A click in the empty document area: in help mode ends it and shows the index;
    // true when the click was used.
    bool documentAreaClicked();
    // A command chosen while help mode is on: ends the mode and shows the command's
    // topic, help on help for the help menu (139 to 150 apart from 146), or beeps.
    // True when help mode took the command, which then must not run.
    bool commandChosen(int id);
    // A window entry of the window menu chosen while help mode is on: it has no
    // topic, so the mode ends with a beep. True when help mode took the choice.
    bool windowEntryChosen();
    // The cursor was set over the frame or a menu opened: keeps the help cursor.
    void refreshCursor();

private:
    platform::Services& m_services;
    bool m_on = false;
};

// True for the commands whose topic has the command's id as context number:
// 101 to 138, 146, 24335 to 24338 and 24340.
bool commandHasTopic(int id);

}  // namespace shell
