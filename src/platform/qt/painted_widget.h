// platform/qt/painted_widget.h
//
// A widget that a PaintedControl draws through a QtCanvas. It takes every key
// first (arrows, Tab and Enter included) and passes on what the control did not
// use; clicks and double clicks go to the control, double clicks also to the
// dialog procedure through `onDoubleClick`.
//
// A control that scrolls gets its two scroll bars from `withScrollBars`, which
// puts the widget and the bars into one frame; the bars follow the control's
// state after everything the control is told, and the user's use of a bar or
// of the wheel over the widget goes to the control's scrollTo.

#pragma once
#include <QWidget>
#include <functional>

#include "platform/forms.h"

class QScrollBar;

namespace platform::qt {

class PaintedWidget final : public QWidget {
    Q_OBJECT

public:
    PaintedWidget(PaintedControl& control, QWidget* parent);

    void setOnDoubleClick(std::function<void()> handler) { m_onDoubleClick = std::move(handler); }
    void setOnFocusLost(std::function<void()> handler) { m_onFocusLost = std::move(handler); }

    // For a control that scrolls: a frame holding this widget (made its child)
    // with a vertical bar to the right and a horizontal bar below.
    QWidget* withScrollBars(QWidget* parent);
    // Paints the control again and brings the scroll bars up to date.
    void refresh();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    [[nodiscard]] QScrollBar* horizontalBar() const { return m_horizontal; }
    [[nodiscard]] QScrollBar* verticalBar() const { return m_vertical; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sendMouse(QMouseEvent* event, bool doubleClick);
    // Tells the control of a focus change the program sees; false for none.
    bool tellFocus(const QFocusEvent& event, bool focused);
    void syncScrollBars();
    void barMoved(ScrollAxis axis, QScrollBar* bar);

    PaintedControl& m_control;
    std::function<void()> m_onDoubleClick;
    std::function<void()> m_onFocusLost;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
};

}  // namespace platform::qt
