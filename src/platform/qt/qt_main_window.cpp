/*
 * Ties the frame's menus, shortcuts, keys and close requests to the FrameHandler. Menu items and
 * shortcuts meet in choose(), which passes on a command id only if m_enabled does not bar it;
 * opening a top menu or pressing a shortcut first calls menuOpening(), so the handler can bring
 * those states up to date. An event filter on the popups, the document area and its viewport
 * catches F1, unused keys and clicks. Closing runs through closeEvent(), where m_closeAgreed
 * decides whether the handler is still asked.
 */
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/qt/icon_library.h"
#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window_system.h"

namespace platform::qt {

QtMainWindow::QtMainWindow() : m_area(new QMdiArea(this)) {
    setObjectName(QStringLiteral("KDMDI"));
    setWindowIcon(icon("0UEBERICO"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(m_area);
    // Mouse presses on the area arrive at its viewport, while keys arrive at the area itself, so
    // both are watched.
    m_area->viewport()->installEventFilter(this);
    m_area->installEventFilter(this);
    m_windows = std::make_unique<QtWindowSystem>(*m_area);
    m_windows->setUnusedKeyHandler([this](Key key, Modifiers modifiers) {
        return m_handler != nullptr && m_handler->key(key, modifiers);
    });
    resize(800, 600);
}

// Defined here because the unique_ptr needs the complete QtWindowSystem to delete it, and the
// header only declares that class.
QtMainWindow::~QtMainWindow() = default;

// Walks the flat table with a stack: Popup pushes a menu, End pops it, and other entries go into
// the innermost one. Popup A, Command 1, Popup B, Command 2, End, End puts 2 into B, which sits
// below 1 in A. windowMenu counts the top popups from 0; a number that matches none leaves the
// frame without a window list.
void QtMainWindow::setMenu(std::span<const MenuItem> menu, int windowMenu) {
    menuBar()->clear();
    m_actions.clear();
    m_topMenus.clear();
    m_windowEntries.clear();
    m_windowMenu = nullptr;
    std::vector<QMenu*> open;  // the popups being filled, innermost last
    for (const MenuItem& item : menu) {
        switch (item.kind) {
            case MenuEntry::Popup: {
                QMenu* popup = nullptr;
                if (open.empty()) {
                    popup = menuBar()->addMenu(fromUtf8(item.text));
                    if (static_cast<int>(m_topMenus.size()) == windowMenu) {
                        m_windowMenu = popup;
                    }
                    m_topMenus.push_back(popup);
                    // Only top popups report their opening. The handler is called before the
                    // window list is filled, so the list shows what is open after the handler has
                    // run.
                    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
                        if (m_handler != nullptr) {
                            m_handler->menuOpening();
                        }
                        if (popup == m_windowMenu) {
                            fillWindowMenu(popup);
                        }
                    });
                } else {
                    popup = open.back()->addMenu(fromUtf8(item.text));
                }
                popup->installEventFilter(this);
                open.push_back(popup);
                break;
            }
            case MenuEntry::End:
                if (!open.empty()) {
                    open.pop_back();
                }
                break;
            case MenuEntry::Separator:
                if (!open.empty()) {
                    open.back()->addSeparator();
                }
                break;
            case MenuEntry::Command: {
                if (open.empty()) {
                    break;  // the bar holds popups only
                }
                // QMenu shows what follows the tab as the shortcut column.
                QAction* action = open.back()->addAction(fromUtf8(item.text));
                // The F1 branch of eventFilter() reads the id back from here. Entries without
                // data, such as those of the window list, get no menu help.
                action->setData(item.id);
                // m_enabled is not cleared with the menu, so a state set before the menu was built
                // still applies. An id that was never set counts as enabled.
                const auto it = m_enabled.find(item.id);
                action->setEnabled(it == m_enabled.end() || it->second);
                const int id = item.id;
                connect(action, &QAction::triggered, this, [this, id] { choose(id); });
                // The same id may stand in several places of the menu, hence a multimap.
                m_actions.emplace(id, action);
                break;
            }
        }
    }
}

void QtMainWindow::fillWindowMenu(QMenu* menu) {
    // The list is built anew at each opening, so the entries of the last one, separator included,
    // have to go first.
    for (QAction* entry : m_windowEntries) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    m_windowEntries.clear();
    const QList<QMdiSubWindow*> subs = m_area->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty()) {
        return;
    }
    m_windowEntries.push_back(menu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* sub : subs) {
        QString text = sub->windowTitle();
        // A single "&" would mark a shortcut letter and vanish from the title. As the first window
        // "A&B" becomes "&1 A&&B"; from the tenth on there is no number.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (number <= 9) {
            text = QStringLiteral("&%1 ").arg(number) + text;
        }
        ++number;
        QAction* entry = menu->addAction(text);
        // Only the active window carries the mark; checkable entries would show
        // an empty box beside every other window.
        if (sub == m_area->currentSubWindow()) {
            entry->setCheckable(true);
            entry->setChecked(true);
        }
        connect(entry, &QAction::triggered, this, [this, sub] {
            // The handler can refuse the choice by returning false.
            if (m_handler != nullptr && !m_handler->windowEntryChosen()) {
                return;
            }
            // The window may have been closed since the list was filled. The pointer is only
            // compared until it is found among the open windows, and used after that.
            if (m_area->subWindowList().contains(sub)) {
                if (sub->isMinimized()) {
                    sub->showNormal();
                }
                m_area->setActiveSubWindow(sub);
            }
        });
        m_windowEntries.push_back(entry);
    }
}

void QtMainWindow::setAccelerators(std::span<const Accelerator> accelerators) {
    for (QShortcut* shortcut : m_shortcuts) {
        delete shortcut;
    }
    m_shortcuts.clear();
    for (const Accelerator& accelerator : accelerators) {
        const QKeySequence sequence = toKeySequence(accelerator.key, accelerator.modifiers);
        // A key that has no counterpart in Qt gets no shortcut.
        if (sequence.isEmpty()) {
            continue;
        }
        // The frame's window and its document windows; dialogs have their own keys.
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accelerator.command;
        // A key updates the enabling first, as opening the menu does: "&Einfügen"
        // follows what the clipboard holds now, not when the menu last opened.
        const auto chooseByKey = [this, id] {
            if (m_handler != nullptr) {
                m_handler->menuOpening();
            }
            choose(id);
        };
        connect(shortcut, &QShortcut::activated, this, chooseByKey);
        // Qt emits this signal instead of activated when several shortcuts claim the same key;
        // without it such a key would do nothing.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, chooseByKey);
        m_shortcuts.push_back(shortcut);
    }
}

void QtMainWindow::choose(int id) {
    // A grayed command does not arrive, neither from the menu nor from its key.
    if (m_handler == nullptr || !isCommandEnabled(id)) {
        return;
    }
    m_handler->command(id);
}

void QtMainWindow::setCommandEnabled(int id, bool enabled) {
    // The state is stored even when no action has the id yet, and setMenu() applies it later.
    m_enabled[id] = enabled;
    const auto range = m_actions.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->setEnabled(enabled);
    }
}

bool QtMainWindow::isCommandEnabled(int id) const {
    const auto it = m_enabled.find(id);
    return it == m_enabled.end() || it->second;
}

std::vector<QAction*> QtMainWindow::actions(int id) const {
    std::vector<QAction*> result;
    const auto range = m_actions.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        result.push_back(it->second);
    }
    return result;
}

void QtMainWindow::setTitle(std::string_view ansiTitle) {
    setWindowTitle(toQString(ansiTitle));
}

void QtMainWindow::show() {
    // A first size that leaves room around the frame on any screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // Four fifths of the free area, with an upper limit: 1280 x 720 gives 1024 x 576, while
        // 1920 x 1040 gives 1536 x 832, cut to 1100 x 800.
        const QSize size(std::min(free.width() * 4 / 5, 1100),
                         std::min(free.height() * 4 / 5, 800));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free));
    }
    QMainWindow::show();
}

bool QtMainWindow::requestClose() {
    // close() delivers closeEvent() before it returns, so the flag already holds the answer: it
    // stays false if the handler refused.
    close();
    return m_closeAgreed;
}

// The flag also lets the frame close on the way out without asking the handler again.
void QtMainWindow::quit(int exitCode) {
    // Queued, so that a request made during start-up takes effect once the loop runs.
    m_closeAgreed = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

WindowSystem& QtMainWindow::windows() {
    return *m_windows;
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
    // Once a close has been agreed, here or by quit(), the handler is not asked again. m_onClosed
    // runs only after the event has been accepted.
    if (!m_closeAgreed && m_handler != nullptr && !m_handler->canClose()) {
        event->ignore();
        return;
    }
    m_closeAgreed = true;
    event->accept();
    if (m_onClosed) {
        m_onClosed();
    }
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // F1 on a highlighted item: its help, and the menu closes.
            if (key->key() == Qt::Key_F1 && menu->activeAction() != nullptr &&
                menu->activeAction()->data().isValid()) {
                const int id = menu->activeAction()->data().toInt();
                for (QMenu* top : m_topMenus) {
                    top->close();
                }
                // The zero timer lets the menus finish closing and this key event end before the
                // help is asked for. The id is copied, so the action itself is no longer needed by
                // then.
                QTimer::singleShot(0, this, [this, id] {
                    if (m_handler != nullptr) {
                        m_handler->menuHelp(id);
                    }
                });
                return true;
            }
            // Other keys are left to the menu, which needs them for moving and choosing.
            return false;
        }
        if (watched == m_area) {
            const Key k = toKey(key->key());
            // The key is consumed only if the handler says it used it; otherwise the area gets it
            // as usual.
            if (k != Key::Other && m_handler != nullptr &&
                m_handler->key(k, toModifiers(key->modifiers()))) {
                return true;
            }
        }
        return false;
    }
    // Document windows are widgets of their own inside the viewport, so a press that arrives here
    // was on the free area. It still goes on to the base class afterwards.
    if (event->type() == QEvent::MouseButtonPress && watched == m_area->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_handler != nullptr) {
            m_handler->documentAreaClicked();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace platform::qt
