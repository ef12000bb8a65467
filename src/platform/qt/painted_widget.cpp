#include "platform/qt/painted_widget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_canvas.h"

namespace platform::qt {

PaintedWidget::PaintedWidget(PaintedControl& control, QWidget* parent)
    : QWidget(parent), m_control(control) {
    setFocusPolicy(control.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QWidget* PaintedWidget::withScrollBars(QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setParent(frame);
    m_vertical = new QScrollBar(Qt::Vertical, frame);
    m_horizontal = new QScrollBar(Qt::Horizontal, frame);
    // The bars never take the focus: keys stay with the control.
    m_vertical->setFocusPolicy(Qt::NoFocus);
    m_horizontal->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(this, 0, 0);
    layout->addWidget(m_vertical, 0, 1);
    layout->addWidget(m_horizontal, 1, 0);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    connect(m_horizontal, &QAbstractSlider::actionTriggered, this,
            [this] { barMoved(ScrollAxis::Horizontal, m_horizontal); });
    connect(m_vertical, &QAbstractSlider::actionTriggered, this,
            [this] { barMoved(ScrollAxis::Vertical, m_vertical); });
    syncScrollBars();
    return frame;
}

void PaintedWidget::refresh() {
    update();
    syncScrollBars();
}

void PaintedWidget::barMoved(ScrollAxis axis, QScrollBar* bar) {
    // The slider position already holds the result of the step, page or drag;
    // the control decides what it makes of it, and the bar then shows that.
    m_control.scrollTo(axis, bar->sliderPosition());
    refresh();
}

void PaintedWidget::syncScrollBars() {
    if (m_horizontal == nullptr) {
        return;
    }
    const auto apply = [](QScrollBar* bar, const ScrollBarState& state) {
        const QSignalBlocker blocker(bar);
        const int maximum = std::max(0, state.maximum);
        bar->setRange(0, maximum);
        bar->setPageStep(std::max(1, state.page));
        bar->setSingleStep(1);
        bar->setValue(std::clamp(state.position, 0, maximum));
        bar->setSliderPosition(bar->value());
    };
    apply(m_horizontal, m_control.scrollBar(ScrollAxis::Horizontal));
    apply(m_vertical, m_control.scrollBar(ScrollAxis::Vertical));
}

QSize PaintedWidget::sizeHint() const {
    const Rect size = m_control.preferredSizeIn(QtTextMeasure(font()));
    return QSize(std::max(1, size.width()), std::max(1, size.height()));
}

QSize PaintedWidget::minimumSizeHint() const {
    if (m_control.scrolls()) {
        // What does not fit is scrolled to, so the control may be made small.
        const int line = fontMetrics().height();
        return QSize(2 * line, line);
    }
    return sizeHint();
}

bool PaintedWidget::event(QEvent* event) {
    // Tab normally moves the focus before keyPressEvent sees it; the control gets
    // the first say (the list windows step their period with it).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (m_control.key(toKey(key->key()), toModifiers(key->modifiers()))) {
                refresh();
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
    if (hasFocus() && m_control.wantsFocusMark()) {
        // The focus mark: a dotted frame, so that a text with the keyboard is
        // told from one without it.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PaintedWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_control.resized(QtTextMeasure(font()), width(), height());
    syncScrollBars();
}

void PaintedWidget::keyPressEvent(QKeyEvent* event) {
    const Key key = toKey(event->key());
    if (key != Key::Other && m_control.key(key, toModifiers(event->modifiers()))) {
        refresh();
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
    refresh();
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

void PaintedWidget::wheelEvent(QWheelEvent* event) {
    if (m_vertical == nullptr) {
        QWidget::wheelEvent(event);
        return;
    }
    // The wheel turns the bar it would turn over the bar itself.
    const bool sideways = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
    QApplication::sendEvent(sideways ? m_horizontal : m_vertical, event);
}

void PaintedWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    tellFocus(*event, true);
}

void PaintedWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (tellFocus(*event, false) && m_onFocusLost) {
        m_onFocusLost();
    }
}

bool PaintedWidget::tellFocus(const QFocusEvent& event, bool focused) {
    // An open menu takes the keyboard for a while without the focus moving for the
    // program: the control neither loses nor regains it.
    if (event.reason() == Qt::PopupFocusReason) {
        return false;
    }
    m_control.focusChanged(focused);
    refresh();
    return true;
}

}  // namespace platform::qt
