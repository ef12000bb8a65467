// shell/fake_main_frame_window.h
//
// The main frame window without a screen, for the shell's tests. It keeps the
// menu and accelerator tables it was given and the enabled state of every id,
// and lets a test act as the user: choose a menu item, press a key, open a menu,
// press F1 on a highlighted item, click the empty document area, close the frame.
// Choosing a grayed item or pressing its accelerator does nothing, as on the
// desktop.

#pragma once
#include <optional>
#include <set>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/main_frame_window.h"
#include "support/fake_window_system.h"

namespace fixture {

class FakeMainFrameWindow final : public platform::MainFrameWindow {
public:
    void setHandler(platform::FrameHandler& handler) { m_handler = &handler; }

    void setMenu(std::span<const platform::MenuItem> menu, int windowMenu) override {
        m_menu = menu;
        m_windowMenu = windowMenu;
        m_disabled.clear();
    }
    void setAccelerators(std::span<const platform::Accelerator> accelerators) override {
        m_accelerators = accelerators;
    }
    void setCommandEnabled(int id, bool enabled) override {
        if (enabled) {
            m_disabled.erase(id);
        } else {
            m_disabled.insert(id);
        }
    }
    [[nodiscard]] bool isCommandEnabled(int id) const override { return !m_disabled.contains(id); }
    void setTitle(std::string_view ansiTitle) override { m_title = ansiTitle; }
    void show() override { ++m_shows; }
    bool requestClose() override {
        ++m_closeRequests;
        if (m_handler != nullptr && !m_handler->canClose()) {
            return false;
        }
        m_closed = true;
        return true;
    }
    void quit(int exitCode) override { m_quitCode = exitCode; }
    platform::WindowSystem& windows() override { return m_windows; }

    // --- the user -------------------------------------------------------------
    // Chooses a menu item; false (and nothing happens) when it is grayed or not in the menu.
    bool choose(int id) {
        if (!inMenu(id) || !isCommandEnabled(id)) {
            return false;
        }
        handler().command(id);
        return true;
    }
    // Presses a key in the frame: the accelerator table first, then the handler.
    void press(platform::Key key, platform::Modifiers modifiers = {}) {
        for (const auto& accelerator : m_accelerators) {
            if (accelerator.key == key && accelerator.modifiers.shift == modifiers.shift &&
                accelerator.modifiers.control == modifiers.control &&
                accelerator.modifiers.alt == modifiers.alt) {
                if (isCommandEnabled(accelerator.command)) {
                    handler().command(accelerator.command);
                }
                return;
            }
        }
        handler().key(key, modifiers);
    }
    void openMenu() { handler().menuOpening(); }
    // Opens the menus, highlights the item and presses F1.
    void helpOnItem(int id) {
        handler().menuOpening();
        handler().menuHelp(id);
    }
    void clickDocumentArea() { handler().documentAreaClicked(); }

    [[nodiscard]] bool inMenu(int id) const {
        for (const auto& item : m_menu) {
            if (item.kind == platform::MenuEntry::Command && item.id == id) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::span<const platform::MenuItem> menu() const { return m_menu; }
    [[nodiscard]] int windowMenu() const { return m_windowMenu; }
    [[nodiscard]] std::span<const platform::Accelerator> accelerators() const {
        return m_accelerators;
    }
    [[nodiscard]] const std::string& title() const { return m_title; }
    [[nodiscard]] int shows() const { return m_shows; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] int closeRequests() const { return m_closeRequests; }
    [[nodiscard]] std::optional<int> quitCode() const { return m_quitCode; }
    [[nodiscard]] support::FakeWindowSystem& fakeWindows() { return m_windows; }

private:
    platform::FrameHandler& handler() {
        EXPECT_NE(m_handler, nullptr) << "the frame window has no handler";
        return m_handler != nullptr ? *m_handler : m_noHandler;
    }

    platform::FrameHandler* m_handler = nullptr;
    struct NullHandler final : platform::FrameHandler {
        void command(int) override {}
    };
    NullHandler m_noHandler;
    std::span<const platform::MenuItem> m_menu;
    int m_windowMenu = -1;
    std::span<const platform::Accelerator> m_accelerators;
    std::set<int> m_disabled;
    std::string m_title;
    int m_shows = 0;
    int m_closeRequests = 0;
    bool m_closed = false;
    std::optional<int> m_quitCode;
    support::FakeWindowSystem m_windows;
};

}  // namespace fixture
