// shell/main_frame.h
//
// The logic of the main frame "Kordavin für Windows": it builds the menu PLANMEN
// and the accelerators PLANACC on the frame window, dispatches every chosen
// command to its own handlers or to the active document window, switches the
// command groups, runs the context-help mode, and delivers notices to its
// children in the order of the frame's child list.
//
// Which handler runs for a command: help mode first (the command then only
// shows its topic); then a handler registered with setHandler (the subsystems'
// commands, wired by the application); then the frame's own commands (the
// "&Fenster" and "&Hilfe" menus, "&Beenden"); then the active document window
// if it is a platform::CommandWindow; otherwise a beep.
//
// The children that hold appointments (the list and day overview windows) are
// those that implement appointments::BookListener: they get the stored
// changes, and closeViews closes exactly them. The frame never calls a child's
// own closeViews.

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appointments/book_listener.h"
#include "platform/document_window.h"
#include "platform/main_frame_window.h"
#include "platform/services.h"
#include "resources/menu_table.h"
#include "shell/context_help_mode.h"

namespace shell {

inline constexpr const char* kFrameTitle = "Kordavin für Windows";  // UTF-8

class MainFrame : public platform::FrameHandler,
                  public appointments::BookListener,
                  public platform::FrameMenu {
public:
    MainFrame(platform::Services& services, platform::MainFrameWindow& window);
    ~MainFrame() override;
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // Start-up step 3: title, menu, the three command groups and "&Symbole
    // anordnen" grayed, help mode off, the frame shown; with openList, command 116
    // is posted to run once the message loop runs.
    void create(bool openList);
    // Start-up step 4.
    void loadAccelerators();

    // The handler of a command; replaces an earlier one.
    void setHandler(int id, std::function<void()> handler);
    // Asked by canClose (the shutdown questions of the application).
    void setCloseCheck(std::function<bool()> check) { m_closeCheck = std::move(check); }

    // Opens a document window owned by the frame from now on; it is destroyed
    // when it has been closed (by the frame or the user) and the frame notices.
    platform::DocumentWindow& openChild(std::unique_ptr<platform::DocumentWindow> window);
    // The children in the frame's order, oldest first.
    [[nodiscard]] std::vector<platform::DocumentWindow*> children() const;

    // Sends a typed call at once to every child that implements Listener, in order.
    // A child closed by an earlier call is skipped.
    template <class Listener, class Call>
    void broadcastToChildren(Call call) {
        for (platform::DocumentWindow* child : children()) {
            if (isChild(child)) {
                if (auto* listener = dynamic_cast<Listener*>(child)) {
                    call(*listener);
                }
            }
        }
    }
    // The same, but each call runs later in the message loop; a child closed in the
    // meantime gets nothing.
    template <class Listener, class Call>
    void postToChildren(Call call) {
        for (platform::DocumentWindow* child : children()) {
            if (dynamic_cast<Listener*>(child) == nullptr) {
                continue;
            }
            m_services.post([this, child, call]() {
                if (isChild(child)) {
                    if (auto* listener = dynamic_cast<Listener*>(child)) {
                        call(*listener);
                    }
                }
            });
        }
    }

    // A listener that is no window (the reminders) hears every stored change
    // after the children; nullptr: none. It must outlive the frame or be reset.
    void setBookWatcher(appointments::BookListener* watcher) { m_watcher = watcher; }

    // Closes every child without asking (end of the run).
    void destroyChildren();

    [[nodiscard]] ContextHelpMode& contextHelp() { return m_help; }
    [[nodiscard]] platform::MainFrameWindow& window() { return m_window; }

    // --- appointments::BookListener: the notices 0405h, 0406h and 0407h -------
    void appointmentRemoved(const appointments::Appointment& old) override;
    void appointmentAdded(const appointments::Appointment& added) override;
    void closeViews() override;

    // --- platform::FrameMenu ---------------------------------------------------
    void enableCommands(platform::CommandGroup group, bool enable) override;
    void iconSwitch(bool on) override;

    // --- platform::FrameHandler -------------------------------------------------
    void command(int id) override;
    void menuOpening() override;
    void menuHelp(int id) override;
    bool windowEntryChosen() override { return !m_help.windowEntryChosen(); }
    bool key(platform::Key key, platform::Modifiers modifiers) override;
    void documentAreaClicked() override;
    bool canClose() override;

private:
    bool frameCommand(int id);
    void closeAll();
    void showAbout();
    [[nodiscard]] bool isChild(const platform::DocumentWindow* window) const;
    // Destroys owned windows that the window system no longer lists.
    void collectClosed();

    platform::Services& m_services;
    platform::MainFrameWindow& m_window;
    ContextHelpMode m_help;
    std::map<int, std::function<void()>> m_handlers;
    std::function<bool()> m_closeCheck;
    std::vector<std::unique_ptr<platform::DocumentWindow>> m_owned;
    appointments::BookListener* m_watcher = nullptr;
    bool m_iconSwitch = false;
    bool m_created = false;
};

}  // namespace shell
