// platform/qt/line_list_widget.h
//
// The desktop view of a platform::LineList: it paints only the lines in sight,
// straight from the list, so a list of a hundred thousand lines opens and
// scrolls as fast as one of ten. Tabs are expanded at the list's tab stops
// (dialog units of a quarter of the font's average character width); marked
// lines are drawn in the highlight colours, the current line with a focus
// frame. Clicks, keys and focus go to the list's user* calls, which keep the
// extended selection of the old list boxes (Shift marks a run, Ctrl toggles).

#pragma once
#include <QAbstractScrollArea>
#include <array>

#include "platform/line_list.h"

namespace platform::qt {

class LineListWidget final : public QAbstractScrollArea, public LineListView {
    Q_OBJECT

public:
    LineListWidget(LineList& list, QWidget* parent);
    ~LineListWidget() override;

    // LineListView
    void linesReset() override;
    void lineInserted(int row) override;
    void lineRemoved(int row) override;
    void marksChanged(bool scrollTo) override;
    void extentChanged() override;
    void listGone() override;
    [[nodiscard]] int lineWidth(std::string_view line) const override;

    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int pageRows() const;
    [[nodiscard]] int topRow() const;
    // The row at a point of the viewport, -1 below the last line.
    [[nodiscard]] int rowAt(int y) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateScrollBars();
    // Repaints for the focus mark and tells the list of a change the program sees.
    void tellFocus(const QFocusEvent& event, bool focused);
    void scrollToCurrent();
    void buildAdvances() const;
    [[nodiscard]] int tabStopPixels(int index) const;
    // Where a tab at pixel x moves to: the first of the list's stops beyond x,
    // from `stop` on (advanced past the one taken), else the next multiple of
    // the spacing after the last stop.
    [[nodiscard]] int nextTabStop(int x, int& stop) const;

    LineList* m_list;
    bool m_dragging = false;
    mutable bool m_advancesReady = false;
    mutable std::array<int, 256> m_advances{};
    mutable int m_averageWidth = 8;
};

}  // namespace platform::qt
