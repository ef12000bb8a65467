// platform/qt/painted_widget.h
//
// A widget that a PaintedControl draws through a QtCanvas. It takes every key
// first (arrows, Tab and Enter included) and passes on what the control did not
// use; clicks and double clicks go to the control, double clicks also to the
// dialog procedure through `onDoubleClick`.

#pragma once
#include <QWidget>
#include <functional>

#include "platform/forms.h"

namespace platform::qt {

class PaintedWidget final : public QWidget {
    Q_OBJECT

public:
    PaintedWidget(PaintedControl& control, QWidget* parent);

    void setOnDoubleClick(std::function<void()> handler) { m_onDoubleClick = std::move(handler); }
    void setOnFocusLost(std::function<void()> handler) { m_onFocusLost = std::move(handler); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sendMouse(QMouseEvent* event, bool doubleClick);

    PaintedControl& m_control;
    std::function<void()> m_onDoubleClick;
    std::function<void()> m_onFocusLost;
};

}  // namespace platform::qt
