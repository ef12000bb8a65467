/*
 * Turns command numbers into actions and keeps the frame's child windows in step with the window
 * system. The window system's list says which children are open, while m_owned only keeps their
 * objects alive; collectClosed brings the two together before a command is dispatched, when a
 * child is opened and after the frame has closed children itself. Stored changes go to the
 * listening children first and then to the watcher.
 */
#include "shell/main_frame.h"

#include <algorithm>

#include "platform/charset.h"
#include "shell/about_dialog.h"
#include "ui/clipboard/clipboard_commands.h"

namespace shell {

using platform::CommandGroup;
using platform::DocumentWindow;

MainFrame::MainFrame(platform::Services& services, platform::MainFrameWindow& window)
    : m_services(services), m_window(window), m_help(services) {}

MainFrame::~MainFrame() {
    // The window system knows the children by plain pointers, so they must be closed there before
    // m_owned destroys the objects.
    destroyChildren();
}

void MainFrame::create(bool openList) {
    m_window.setTitle(platform::ansi(kFrameTitle));
    m_window.setMenu(resources::planMenu(), resources::kWindowMenuPosition);
    // Must be set before the groups are grayed: enableCommands does nothing until then.
    m_created = true;
    for (CommandGroup group :
         {CommandGroup::List, CommandGroup::Overview, CommandGroup::ListPeriod}) {
        enableCommands(group, false);
    }
    // No calendar window is minimised yet, so there are no icons to arrange.
    m_iconSwitch = false;
    // Set directly, because iconSwitch(false) would return at once when the switch already has
    // that value.
    m_window.setCommandEnabled(resources::kCmdArrangeIcons, false);
    m_help.leave();
    m_window.show();
    if (openList) {
        m_services.post([this] { command(resources::kCmdNewList); });
    }
}

void MainFrame::loadAccelerators() {
    m_window.setAccelerators(resources::planAccelerators());
}

void MainFrame::setHandler(int id, std::function<void()> handler) {
    m_handlers[id] = std::move(handler);
}

DocumentWindow& MainFrame::openChild(std::unique_ptr<DocumentWindow> window) {
    collectClosed();
    // Taken before the pointer is moved. The reference stays valid when m_owned grows, since only
    // the unique_ptr moves and not the window.
    DocumentWindow& child = *window;
    m_owned.push_back(std::move(window));
    m_window.windows().open(child);
    return child;
}

std::vector<DocumentWindow*> MainFrame::children() const {
    return m_window.windows().windows();
}

bool MainFrame::isChild(const DocumentWindow* window) const {
    const auto all = children();
    return std::find(all.begin(), all.end(), window) != all.end();
}

void MainFrame::collectClosed() {
    const auto open = children();
    // Windows are matched by address. One that has been closed lives on as an object until this
    // runs.
    std::erase_if(m_owned, [&](const std::unique_ptr<DocumentWindow>& owned) {
        return std::find(open.begin(), open.end(), owned.get()) == open.end();
    });
}

void MainFrame::destroyChildren() {
    // Newest first, as a frame tears its children down.
    auto open = children();
    // The list is a copy, so closing a window does not disturb the walk.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        m_window.windows().close(**it);
    }
    collectClosed();
}

void MainFrame::appointmentRemoved(const appointments::Appointment& old) {
    broadcastToChildren<appointments::BookListener>(
        [&](appointments::BookListener& child) { child.appointmentRemoved(old); });
    if (m_watcher) {
        m_watcher->appointmentRemoved(old);
    }
}

void MainFrame::appointmentAdded(const appointments::Appointment& added) {
    broadcastToChildren<appointments::BookListener>(
        [&](appointments::BookListener& child) { child.appointmentAdded(added); });
    if (m_watcher) {
        m_watcher->appointmentAdded(added);
    }
}

void MainFrame::closeViews() {
    for (DocumentWindow* child : children()) {
        if (dynamic_cast<appointments::BookListener*>(child) != nullptr) {
            m_window.windows().close(*child);
        }
    }
    collectClosed();
    if (m_watcher) {
        m_watcher->closeViews();
    }
}

void MainFrame::enableCommands(CommandGroup group, bool enable) {
    // A call before create is dropped and not remembered; create grays the groups itself.
    if (!m_created) {
        return;
    }
    for (int id : resources::commandGroup(group)) {
        m_window.setCommandEnabled(id, enable);
    }
}

void MainFrame::iconSwitch(bool on) {
    if (on == m_iconSwitch) {
        return;
    }
    m_iconSwitch = on;
    if (m_created) {
        m_window.setCommandEnabled(resources::kCmdArrangeIcons, on);
    }
}

void MainFrame::command(int id) {
    if (m_help.commandChosen(id)) {
        return;
    }
    collectClosed();
    // An empty function counts as no handler, so the command goes on to the frame and the active
    // window.
    if (auto handler = m_handlers.find(id); handler != m_handlers.end() && handler->second) {
        handler->second();
        return;
    }
    if (frameCommand(id)) {
        return;
    }
    // With no active window the cast gives null, and the command ends in the beep.
    if (auto* target = dynamic_cast<platform::CommandWindow*>(m_window.windows().activeWindow())) {
        if (target->menuCommand(id)) {
            return;
        }
    }
    m_services.beep();
}

bool MainFrame::frameCommand(int id) {
    namespace r = resources;
    auto& help = m_services.help();
    switch (id) {
        case r::kCmdExit:
            m_window.requestClose();
            return true;
        case r::kCmdTile:
            m_window.windows().tile();
            return true;
        case r::kCmdCascade:
            m_window.windows().cascade();
            return true;
        case r::kCmdArrangeIcons:
            m_window.windows().arrangeIcons();
            return true;
        case r::kCmdCloseAll:
            closeAll();
            return true;
        case r::kCmdHelpIndex:
            help.showIndex();
            return true;
        case r::kCmdHelpOnHelp:
            help.showHelpOnHelp();
            return true;
        case r::kCmdAbout:
            showAbout();
            return true;
        default:
            break;
    }
    // Help commands outside the switch are recognised by their keyword; an empty one means the
    // command is not the frame's.
    if (const auto keyword = r::helpKeyword(id); !keyword.empty()) {
        help.showKeyword(platform::ansi(keyword));
        return true;
    }
    return false;
}

void MainFrame::closeAll() {
    // Every child is asked, as when the user closes it; one that refuses stays.
    for (DocumentWindow* child : children()) {
        // The list is a snapshot, and a child may have gone while an earlier one was being asked.
        // isChild only compares addresses, so it has to come before the call on the child.
        if (isChild(child) && child->canClose()) {
            m_window.windows().close(*child);
        }
    }
    collectClosed();
}

void MainFrame::showAbout() {
    showAboutDialog(m_services);
}

void MainFrame::menuOpening() {
    // Other programs can change the clipboard at any time, so the state of the paste command is
    // worked out afresh at each opening of a menu.
    m_window.setCommandEnabled(resources::kCmdPaste, ui::canPaste(m_services.clipboard()));
    m_help.refreshCursor();
}

void MainFrame::menuHelp(int id) {
    // As if Enter had been pressed on the item with help mode on.
    m_help.enter();
    command(id);
}

bool MainFrame::key(platform::Key key, platform::Modifiers modifiers) {
    return m_help.documentAreaKey(key, modifiers);
}

void MainFrame::documentAreaClicked() {
    m_help.documentAreaClicked();
}

bool MainFrame::canClose() {
    // Without a check set, the frame may close unasked.
    return !m_closeCheck || m_closeCheck();
}

}  // namespace shell
