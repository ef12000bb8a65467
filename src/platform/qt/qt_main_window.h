// platform/qt/qt_main_window.h
//
// The main frame on the desktop: a QMainWindow around a QMdiArea, its menu bar
// and shortcuts built from the tables of platform/main_frame_window.h. Chosen
// items and accelerators reach the FrameHandler as command ids; the popup at the
// window-menu position lists the open document windows below its own items.

#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/main_frame_window.h"

class QAction;
class QMdiArea;
class QMenu;
class QShortcut;

namespace platform::qt {

class QtWindowSystem;

class QtMainWindow final : public QMainWindow, public MainFrameWindow {
    Q_OBJECT

public:
    QtMainWindow();
    ~QtMainWindow() override;

    // Where commands, keys and close requests go; until it is set, nothing is
    // reported and the frame may close.
    void setHandler(FrameHandler* handler) { m_handler = handler; }

    void setMenu(std::span<const MenuItem> menu, int windowMenu) override;
    void setAccelerators(std::span<const Accelerator> accelerators) override;
    void setCommandEnabled(int id, bool enabled) override;
    [[nodiscard]] bool isCommandEnabled(int id) const override;
    void setTitle(std::string_view ansiTitle) override;
    void show() override;
    bool requestClose() override;
    void quit(int exitCode) override;
    WindowSystem& windows() override;

    // For tests: the menu actions with this id, and the area.
    [[nodiscard]] std::vector<QAction*> actions(int id) const;
    [[nodiscard]] QMdiArea& documentArea() { return *m_area; }
    [[nodiscard]] const std::vector<QMenu*>& topMenus() const { return m_topMenus; }
    // Runs once the frame has agreed to close and is closed (kdw ends the loop).
    void setOnClosed(std::function<void()> handler) { m_onClosed = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int id);
    void fillWindowMenu(QMenu* menu);

    FrameHandler* m_handler = nullptr;
    QMdiArea* m_area;
    std::unique_ptr<QtWindowSystem> m_windows;
    std::multimap<int, QAction*> m_actions;
    std::map<int, bool> m_enabled;
    std::vector<QShortcut*> m_shortcuts;
    std::vector<QMenu*> m_topMenus;
    QMenu* m_windowMenu = nullptr;
    std::vector<QAction*> m_windowEntries;  // the window list below the window menu's items
    std::function<void()> m_onClosed;
    bool m_closeAgreed = false;
};

}  // namespace platform::qt
