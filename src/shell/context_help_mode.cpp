/*
 * Keeps the flag for context help and decides for incoming clicks, keys and commands whether help
 * mode takes them. The event methods return true when the event was used up, so the caller must
 * not handle it as well. Help is shown only after leave has run, so one display ends the mode.
 */
#include "shell/context_help_mode.h"

#include "resources/menu_table.h"

namespace shell {

using platform::Cursor;
using platform::Key;

bool commandHasTopic(int id) {
    return (id >= resources::kCmdDepartments && id <= resources::kCmdCharacterSet) ||
           id == resources::kCmdHelpIndex ||
           (id >= resources::kCmdArrangeIcons && id <= resources::kCmdCloseAll) ||
           id == resources::kCmdExit;
}

void ContextHelpMode::enter() {
    m_on = true;
    m_services.setCursor(Cursor::Help);
}

void ContextHelpMode::leave() {
    // Plain F1 also comes through here with the mode off; the early return then leaves the cursor
    // untouched.
    if (!m_on) {
        return;
    }
    m_on = false;
    m_services.setCursor(Cursor::Arrow);
}

void ContextHelpMode::showHelp(int contextNumber) {
    leave();
    m_services.help().showContext(contextNumber);
}

void ContextHelpMode::showIndex() {
    leave();
    m_services.help().showIndex();
}

bool ContextHelpMode::frameClicked(platform::FramePart part) {
    const int context = platform::frameHelpContext(part);
    if (!m_on || context == 0) {
        return false;  // handled normally; help mode stays as it is
    }
    showHelp(context);
    return true;
}

bool ContextHelpMode::documentAreaKey(Key key, platform::Modifiers modifiers) {
    // Control or Alt with F1 is not taken and goes back to the caller.
    if (key == Key::F1 && !modifiers.control && !modifiers.alt) {
        if (modifiers.shift) {
            enter();
        } else {
            showIndex();
        }
        return true;
    }
    if (key == Key::Escape && m_on) {
        leave();
        return true;
    }
    return false;
}

bool ContextHelpMode::documentAreaClicked() {
    if (!m_on) {
        return false;
    }
    showIndex();
    return true;
}

bool ContextHelpMode::commandChosen(int id) {
    if (!m_on) {
        return false;
    }
    leave();
    // Topics are tested first because 146 lies inside the help menu's range 139 to 150 but has a
    // topic of its own; 140 falls through to help on help.
    if (commandHasTopic(id)) {
        m_services.help().showContext(id);
    } else if (id >= resources::kCmdHelpOnHelp && id <= resources::kCmdAbout) {
        m_services.help().showHelpOnHelp();
    } else {
        m_services.beep();
    }
    return true;
}

bool ContextHelpMode::windowEntryChosen() {
    if (!m_on) {
        return false;
    }
    leave();
    m_services.beep();
    return true;
}

void ContextHelpMode::refreshCursor() {
    if (m_on) {
        m_services.setCursor(Cursor::Help);
    }
}

}  // namespace shell
