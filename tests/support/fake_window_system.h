// support/fake_window_system.h
//
// Document windows without a screen. The windows are kept in the frame's order
// (oldest first) with the controls of each in a ControlStore, driven by a
// FakeDialog as a user would. The window's own calls arrive as on the desktop:
// open calls init and then activates the window; close calls closing and then
// activates the window that was active before it; activation changes call
// activated(false) on the old and activated(true) on the new window.
// A call naming a window that is not open fails the test.

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/document_window.h"
#include "support/fake_dialog.h"

namespace support {

class FakeWindowSystem final : public platform::WindowSystem {
public:
    FakeWindowSystem();
    ~FakeWindowSystem() override;

    // platform::WindowSystem
    void open(platform::DocumentWindow& window) override;
    void close(platform::DocumentWindow& window) override;
    void setTitle(platform::DocumentWindow& window, std::string_view title) override;
    platform::Controls& controls(platform::DocumentWindow& window) override;
    void activate(platform::DocumentWindow& window) override;
    [[nodiscard]] platform::DocumentWindow* activeWindow() const override { return m_active; }
    [[nodiscard]] bool isMinimised(const platform::DocumentWindow& window) const override;
    void setMinimised(platform::DocumentWindow& window, bool minimised) override;
    [[nodiscard]] std::vector<platform::DocumentWindow*> windows() const override;
    void tile() override { ++m_tiles; }
    void cascade() override { ++m_cascades; }
    void arrangeIcons() override { ++m_arranges; }

    // What the user does and sees.
    [[nodiscard]] bool isOpen(const platform::DocumentWindow& window) const;
    // The window's controls as a user drives them (fails the test when not open).
    [[nodiscard]] FakeDialog& dialog(platform::DocumentWindow& window);
    // The title the frame shows (UTF-8): window.title() at open, or the last setTitle.
    [[nodiscard]] std::string title(const platform::DocumentWindow& window) const;
    [[nodiscard]] std::vector<std::string> titles() const;
    // The user closes the window: asks canClose, closes it when it agrees.
    bool userClose(platform::DocumentWindow& window);
    // A key that no control used reaches the window.
    bool sendKey(platform::DocumentWindow& window, platform::Key key,
                 platform::Modifiers modifiers = {});

    [[nodiscard]] int tileCount() const { return m_tiles; }
    [[nodiscard]] int cascadeCount() const { return m_cascades; }
    [[nodiscard]] int arrangeIconsCount() const { return m_arranges; }

private:
    struct Child {
        platform::DocumentWindow* window = nullptr;
        std::unique_ptr<FakeDialog> dialog;
        std::string title;  // ANSI
        bool minimised = false;
    };

    [[nodiscard]] Child* find(const platform::DocumentWindow& window, std::string_view operation);
    [[nodiscard]] const Child* find(const platform::DocumentWindow& window,
                                    std::string_view operation) const;

    std::vector<Child> m_children;                        // frame order, oldest first
    std::vector<platform::DocumentWindow*> m_activation;  // most recently active last
    platform::DocumentWindow* m_active = nullptr;
    // What controls() and dialog() give for a window that is not open.
    platform::DialogProcedure m_noProcedure;
    FakeDialog m_noDialog;
    int m_tiles = 0;
    int m_cascades = 0;
    int m_arranges = 0;
};

}  // namespace support
