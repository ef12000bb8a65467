#include "platform/qt/qt_window_system.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolTip>
#include <algorithm>
#include <cassert>

#include "platform/context_help.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/icon_library.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

// The scroller around a window's controls: the window may be made smaller than
// its content and is scrolled in steps of 10 pixels; larger, the controls keep
// their natural size at the top left (the form puts the spare room after them).
class DocumentScrollArea final : public QScrollArea {
public:
    explicit DocumentScrollArea(QWidget* content) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // Never squeezed below the natural size: a smaller window scrolls instead
        // of crushing the buttons.
        content->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        setWidget(content);
        horizontalScrollBar()->setSingleStep(kScrollStep);
        verticalScrollBar()->setSingleStep(kScrollStep);
    }

    // The whole content, so that a new window shows all of it; QScrollArea's own
    // hint is capped at a few dozen lines.
    [[nodiscard]] QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }

protected:
    // Keys that no control used go on to the window and the frame, as without
    // the scroller; the arrows would otherwise scroll and be swallowed here.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    static constexpr int kScrollStep = 10;
};

class DocumentSubWindow final : public QMdiSubWindow {
public:
    DocumentSubWindow(QtWindowSystem& system, DocumentWindow& window)
        : m_system(system), m_window(window) {
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // Shown over the title bar only, not over the content's controls.
    void setTitleTip(const QString& tip) { m_titleTip = tip; }
    [[nodiscard]] const QString& titleTip() const { return m_titleTip; }

    void closeWithoutAsking() {
        m_force = true;
        close();
    }

    // Context help: clicks in the content go to the window's helpClick first.
    void watchContent(QWidget* content) {
        m_helpWindow = dynamic_cast<HelpWindow*>(&m_window);
        if (m_helpWindow == nullptr) {
            return;
        }
        content->installEventFilter(this);
        for (QWidget* child : content->findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !m_titleTip.isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QWidget* content = widget();
            if (content == nullptr || help->pos().y() < content->geometry().top()) {
                QToolTip::showText(help->globalPos(), m_titleTip, this);
                return true;
            }
        }
        return QMdiSubWindow::event(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (m_gone) {
            event->accept();
            return;
        }
        if (!m_force && !m_window.canClose()) {
            event->ignore();
            return;
        }
        m_gone = true;
        if (const auto* child = m_system.find(m_window)) {
            m_window.closing(*child->form);
        }
        m_system.forget(this);
        QMdiSubWindow::closeEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) &&
            m_helpWindow != nullptr && !m_gone &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_helpWindow->helpClick()) {
                return true;
            }
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }

    // A press on the sub-window itself is one on its frame: the content is a
    // child widget that gets its own presses.
    void mousePressEvent(QMouseEvent* event) override {
        if (m_helpWindow != nullptr && !m_gone && event->button() == Qt::LeftButton &&
            m_helpWindow->frameClick(framePartAt(event->position().toPoint()))) {
            event->accept();
            return;
        }
        QMdiSubWindow::mousePressEvent(event);
    }

    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && !m_gone) {
            const bool minimised = isMinimized();
            if (minimised != m_minimised) {
                m_minimised = minimised;
                m_window.minimisedChanged(minimised);
            }
        }
    }

private:
    FramePart framePartAt(QPoint at) const {
        const QWidget* content = widget();
        if (content != nullptr && !isMinimized() && at.y() >= content->geometry().top()) {
            return content->geometry().contains(at) ? FramePart::Other : FramePart::SizingBorder;
        }
        QStyleOptionTitleBar option;
        option.initFrom(this);
        option.rect =
            QRect(0, 0, width(),
                  content != nullptr && !isMinimized() ? content->geometry().top() : height());
        option.titleBarFlags = windowFlags();
        option.titleBarState = static_cast<int>(windowState());
        option.subControls = QStyle::SC_All;
        switch (style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, this)) {
            case QStyle::SC_TitleBarMinButton:
                return FramePart::MinimizeButton;
            case QStyle::SC_TitleBarMaxButton:
            case QStyle::SC_TitleBarNormalButton:
                return FramePart::MaximizeButton;
            case QStyle::SC_TitleBarSysMenu:
                return FramePart::SystemMenu;
            case QStyle::SC_TitleBarLabel:
                return FramePart::TitleBar;
            case QStyle::SC_None:
                return FramePart::SizingBorder;
            default:
                return FramePart::Other;
        }
    }

    QtWindowSystem& m_system;
    DocumentWindow& m_window;
    QString m_titleTip;
    HelpWindow* m_helpWindow = nullptr;
    bool m_force = false;
    bool m_gone = false;
    bool m_minimised = false;
};

QtWindowSystem::QtWindowSystem(QMdiArea& area) : m_area(area) {
    QObject::connect(&m_area, &QMdiArea::subWindowActivated, &m_area,
                     [this](QMdiSubWindow* sub) { subWindowActivated(sub); });
}

QtWindowSystem::~QtWindowSystem() {
    // The windows' logic objects may be gone before the frame: nothing more reaches them.
    for (const Child& child : m_children) {
        child.form->setOnEnd({});
        child.form->setOnUnusedKey({});
    }
    m_children.clear();
}

const QtWindowSystem::Child* QtWindowSystem::find(const DocumentWindow& window) const {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const Child& c) { return c.window == &window; });
    return it == m_children.end() ? nullptr : &*it;
}

void QtWindowSystem::open(DocumentWindow& window) {
    assert(find(window) == nullptr);
    auto* sub = new DocumentSubWindow(*this, window);
    auto* form = new FormWidget(window.form(), window, FormWidget::Mode::DocumentWindow, nullptr);
    if (form->fills()) {
        // A window whose content fills it (a line list, the day overview's grid)
        // scrolls that content itself.
        sub->setWidget(form);
    } else {
        sub->setWidget(new DocumentScrollArea(form));
    }
    sub->watchContent(form);
    sub->setWindowTitle(toQString(window.title()));
    sub->setTitleTip(toQString(window.titleTip()));
    sub->setObjectName(fromUtf8(window.form().name));
    if (!window.iconName().empty()) {
        sub->setWindowIcon(icon(window.iconName()));
    }
    m_children.push_back({&window, sub, form});
    form->setOnEnd([this, &window](int) { close(window); });
    form->setOnUnusedKey([this, &window, form](Key key, Modifiers modifiers) {
        if (window.key(*form, key, modifiers)) {
            return true;
        }
        return m_unusedKey && m_unusedKey(key, modifiers);
    });
    m_area.addSubWindow(sub);
    window.init(*form);
    if (find(window) == nullptr) {
        return;  // init closed it
    }
    sub->show();
    m_area.setActiveSubWindow(sub);
    subWindowActivated(sub);  // also when the frame itself is not the active window
    if (window.initialFocus() != 0) {
        form->setFocus(window.initialFocus());
    }
}

void QtWindowSystem::close(DocumentWindow& window) {
    if (const Child* child = find(window)) {
        child->sub->closeWithoutAsking();
    }
}

void QtWindowSystem::forget(DocumentSubWindow* sub) {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const Child& c) { return c.sub == sub; });
    if (it == m_children.end()) {
        return;
    }
    // The widgets are deleted later, after the event that closed them; by then
    // the window's logic object may be gone, so nothing reaches it any more.
    it->form->setOnEnd({});
    it->form->setOnUnusedKey({});
    it->form->end(kIdCancel);
    if (m_active == it->window) {
        m_active = nullptr;
    }
    m_children.erase(it);
}

void QtWindowSystem::subWindowActivated(QMdiSubWindow* sub) {
    // The area reports no window while the frame itself is inactive (a dialog is
    // open); the child stays the active one, as in the old frame.
    if (sub == nullptr) {
        return;
    }
    DocumentWindow* next = documentOf(sub);
    if (next == nullptr || next == m_active) {
        return;
    }
    DocumentWindow* previous = m_active;
    m_active = next;
    if (previous != nullptr) {
        previous->activated(false);
    }
    next->activated(true);
}

void QtWindowSystem::setTitle(DocumentWindow& window, std::string_view title) {
    if (const Child* child = find(window)) {
        child->sub->setWindowTitle(toQString(title));
        child->sub->setTitleTip(toQString(window.titleTip()));
    }
}

Controls& QtWindowSystem::controls(DocumentWindow& window) {
    const Child* child = find(window);
    assert(child != nullptr && "controls of a window that is not open");
    return *child->form;
}

void QtWindowSystem::activate(DocumentWindow& window) {
    if (const Child* child = find(window)) {
        m_area.setActiveSubWindow(child->sub);
        subWindowActivated(child->sub);
    }
}

DocumentWindow* QtWindowSystem::activeWindow() const {
    return m_active;
}

bool QtWindowSystem::isMinimised(const DocumentWindow& window) const {
    const Child* child = find(window);
    return child != nullptr && child->sub->isMinimized();
}

void QtWindowSystem::setMinimised(DocumentWindow& window, bool minimised) {
    if (const Child* child = find(window)) {
        if (minimised) {
            child->sub->showMinimized();
        } else {
            child->sub->showNormal();
        }
    }
}

std::vector<DocumentWindow*> QtWindowSystem::windows() const {
    std::vector<DocumentWindow*> result;
    result.reserve(m_children.size());
    for (const Child& child : m_children) {
        result.push_back(child.window);
    }
    return result;
}

QMdiSubWindow* QtWindowSystem::subWindow(const DocumentWindow& window) const {
    const Child* child = find(window);
    return child == nullptr ? nullptr : child->sub;
}

DocumentWindow* QtWindowSystem::documentOf(const QMdiSubWindow* sub) const {
    for (const Child& child : m_children) {
        if (child.sub == sub) {
            return child.window;
        }
    }
    return nullptr;
}

void QtWindowSystem::tile() {
    m_area.tileSubWindows();
}

void QtWindowSystem::cascade() {
    m_area.cascadeSubWindows();
    // The cascade places the windows but leaves them stacked as they were, so a
    // window further down could hide the title bar of one above it: stack them in
    // the cascade's order, each over the one it was placed under.
    std::vector<QMdiSubWindow*> placed;
    for (QMdiSubWindow* sub : m_area.subWindowList()) {
        if (sub->isVisible() && !sub->isMinimized()) {
            placed.push_back(sub);
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](QMdiSubWindow* a, QMdiSubWindow* b) {
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
    // The keyboard goes to the window in front, as after any cascade.
    if (!placed.empty() && m_area.activeSubWindow() != placed.back()) {
        m_area.setActiveSubWindow(placed.back());
    }
    for (QMdiSubWindow* sub : placed) {
        sub->raise();
    }
}

void QtWindowSystem::arrangeIcons() {
    // Minimised windows in rows along the bottom edge, left to right, oldest first.
    const QRect area = m_area.viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (const Child& child : m_children) {
        if (!child.sub->isMinimized()) {
            continue;
        }
        const QSize size = child.sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        child.sub->move(x, y - size.height());
        x += size.width();
    }
}

}  // namespace platform::qt
