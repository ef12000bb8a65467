#include "platform/qt/painted_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_canvas.h"

namespace platform::qt {

PaintedWidget::PaintedWidget(PaintedControl& control, QWidget* parent)
    : QWidget(parent), m_control(control) {
    setFocusPolicy(control.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PaintedWidget::sizeHint() const {
    const Rect size = m_control.preferredSize(fontMetrics().height());
    return QSize(std::max(1, size.width()), std::max(1, size.height()));
}

bool PaintedWidget::event(QEvent* event) {
    // Tab normally moves the focus before keyPressEvent sees it; the control gets
    // the first say (the list windows step their period with it).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (m_control.key(toKey(key->key()), toModifiers(key->modifiers()))) {
                update();
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void PaintedWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    QtCanvas canvas(painter, rect(), palette());
    canvas.fillRect(canvas.bounds(), Colour::Window);
    m_control.paint(canvas);
}

void PaintedWidget::keyPressEvent(QKeyEvent* event) {
    const Key key = toKey(event->key());
    if (key != Key::Other && m_control.key(key, toModifiers(event->modifiers()))) {
        update();
        event->accept();
        return;
    }
    event->ignore();  // on to the dialog or the document window
}

void PaintedWidget::sendMouse(QMouseEvent* event, bool doubleClick) {
    MouseEvent mouse;
    const QPoint at = event->position().toPoint();
    mouse.x = at.x();
    mouse.y = at.y();
    mouse.doubleClick = doubleClick;
    mouse.modifiers = toModifiers(event->modifiers());
    switch (event->button()) {
        case Qt::RightButton:
            mouse.button = MouseButton::Right;
            break;
        case Qt::MiddleButton:
            mouse.button = MouseButton::Middle;
            break;
        default:
            mouse.button = MouseButton::Left;
            break;
    }
    m_control.mouse(mouse);
    update();
}

void PaintedWidget::mousePressEvent(QMouseEvent* event) {
    if (m_control.takesFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    sendMouse(event, false);
}

void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    sendMouse(event, true);
    if (m_onDoubleClick) {
        m_onDoubleClick();
    }
}

void PaintedWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_control.focusChanged(true);
    update();
}

void PaintedWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_control.focusChanged(false);
    update();
    if (m_onFocusLost) {
        m_onFocusLost();
    }
}

}  // namespace platform::qt
