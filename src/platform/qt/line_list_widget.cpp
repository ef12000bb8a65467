/*
 * Shows a LineList in a scroll area, reading the lines straight from the list at each paint, and
 * hands keys, clicks and focus changes to the list's user* calls. The vertical scroll bar counts
 * rows, the horizontal one pixels. The list's notifications adjust the bars and ask for a repaint.
 * Measuring and painting share one table of character widths, built on first need and dropped on a
 * reset or font change. listGone() sets m_list to null, so code that uses the list checks it
 * first.
 */
#include "platform/qt/line_list_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// Pixels left free on each side of the text. The list's extent is without them, so the scroll
// range adds them twice.
constexpr int kMargin = 2;
// Beyond the last tab stop a tab goes on by this many average characters.
constexpr int kTabAfterLast = 8;

}  // namespace

LineListWidget::LineListWidget(LineList& list, QWidget* parent)
    : QAbstractScrollArea(parent), m_list(&list) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    m_list->attach(this);
}

LineListWidget::~LineListWidget() {
    // If the list went first, listGone() has cleared the pointer and there is nothing left to
    // detach from.
    if (m_list != nullptr) {
        m_list->attach(nullptr);
    }
}

void LineListWidget::listGone() {
    m_list = nullptr;
    viewport()->update();
}

QSize LineListWidget::sizeHint() const {
    return {80 * m_averageWidth + 2 * frameWidth(), 20 * rowHeight() + 2 * frameWidth()};
}

// --- measuring ----------------------------------------------------------------------

void LineListWidget::buildAdvances() const {
    // Each byte value is measured by itself, so a text's width is a plain sum of table entries,
    // with no kerning between neighbours.
    const QFontMetrics metrics(font());
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        m_advances[static_cast<std::size_t>(c)] =
            metrics.horizontalAdvance(toQString(std::string_view(&byte, 1)));
    }
    // The dialog base unit: the columns hold dates and times, whose digits are
    // wider than the average character of a proportional font.
    m_averageWidth =
        std::max({1, metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0'))});
    m_advancesReady = true;
}

int LineListWidget::tabStopPixels(int index) const {
    if (m_list == nullptr) {
        return 0;
    }
    // Multiplying before dividing keeps the fraction: a stop of 10 at an average width of 7 gives
    // 70 / 4 = 17 pixels, where 10 * (7 / 4) would give 10.
    return m_list->tabStops()[static_cast<std::size_t>(index)] * m_averageWidth / 4;
}

int LineListWidget::nextTabStop(int x, int& stop) const {
    // Stops at or left of x are used up as well, so `stop` only moves forward through a line and a
    // later tab does not look at them again.
    while (stop < LineList::kTabStops) {
        const int at = tabStopPixels(stop++);
        if (at > x) {
            return at;
        }
    }
    // The average width is at least 1, so the step is never zero. With a width of 8 the step is
    // 64: x = 100 goes to 128, and x = 64 also to 128, so a tab moves right even from an exact
    // multiple.
    const int step = kTabAfterLast * m_averageWidth;
    return (x / step + 1) * step;
}

// The width in pixels without margins. It must step through characters and tabs just as paintEvent
// does, or the scroll range would not fit what is drawn.
int LineListWidget::lineWidth(std::string_view line) const {
    if (!m_advancesReady) {
        buildAdvances();
    }
    int x = 0;
    int stop = 0;
    for (const char c : line) {
        if (c != '\t') {
            // Plain char may be signed; without the cast, bytes from 128 up would give an index
            // outside the table.
            x += m_advances[static_cast<unsigned char>(c)];
            continue;
        }
        x = nextTabStop(x, stop);
    }
    return x;
}

int LineListWidget::rowHeight() const {
    return fontMetrics().height() + 1;
}

int LineListWidget::pageRows() const {
    // Whole rows only: 100 pixels at 18 a row make 5. The minimum of 1 keeps paging alive in a
    // very low viewport.
    return std::max(1, viewport()->height() / rowHeight());
}

int LineListWidget::topRow() const {
    return verticalScrollBar()->value();
}

int LineListWidget::rowAt(int y) const {
    // A negative y needs its own test, as -5 / 18 rounds to 0 and would hit the top row.
    if (m_list == nullptr || y < 0) {
        return -1;
    }
    const int row = topRow() + y / rowHeight();
    return row < m_list->count() ? row : -1;
}

// --- what the list tells ---------------------------------------------------------------

void LineListWidget::updateScrollBars() {
    const int count = m_list == nullptr ? 0 : m_list->count();
    // The largest value is the top row that still fills the page: 100 lines with 20 in sight give
    // 0 to 80, and row 80 at the top shows 80 to 99.
    verticalScrollBar()->setRange(0, std::max(0, count - pageRows()));
    verticalScrollBar()->setPageStep(pageRows());
    verticalScrollBar()->setSingleStep(1);
    const int extent = m_list == nullptr ? 0 : m_list->extent() + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, extent - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(m_averageWidth);
}

void LineListWidget::scrollToCurrent() {
    if (m_list == nullptr || m_list->current() < 0) {
        return;
    }
    // Scrolls no further than needed. With top row 5 and 20 rows a page, row 30 lies below the
    // page, so the top becomes 30 - 20 + 1 = 11 and the row comes last.
    const int row = m_list->current();
    const int top = topRow();
    if (row < top) {
        verticalScrollBar()->setValue(row);
    } else if (row >= top + pageRows()) {
        verticalScrollBar()->setValue(row - pageRows() + 1);
    }
}

void LineListWidget::linesReset() {
    m_advancesReady = false;
    updateScrollBars();
    viewport()->update();
}

void LineListWidget::lineInserted(int row) {
    // The range has to grow first: setValue clamps to it, and a list scrolled to its end could not
    // move down by one.
    updateScrollBars();
    // The lines in sight stay where they are when one comes in above them.
    if (row < topRow()) {
        verticalScrollBar()->setValue(topRow() + 1);
    }
    viewport()->update();
}

void LineListWidget::lineRemoved(int row) {
    // Here the value moves before the range shrinks. At top row 80 of 0 to 80 it goes to 79, which
    // the new range still allows. The other way round, the range would clamp it to 79 and this
    // step would take off one more.
    if (row < topRow()) {
        verticalScrollBar()->setValue(topRow() - 1);
    }
    updateScrollBars();
    viewport()->update();
}

void LineListWidget::marksChanged(bool scrollTo) {
    if (scrollTo) {
        scrollToCurrent();
    }
    viewport()->update();
}

void LineListWidget::extentChanged() {
    updateScrollBars();
    viewport()->update();
}

// --- painting ----------------------------------------------------------------------------

void LineListWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The viewport fills its own background, so a view without a list is simply blank.
    if (m_list == nullptr) {
        return;
    }
    if (!m_advancesReady) {
        buildAdvances();
    }
    const int height = rowHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const int width = std::max(viewport()->width(), m_list->extent() + 2 * kMargin);
    const QFontMetrics metrics(font());
    const QPalette& colours = palette();
    const int first = topRow();
    // One row more than fits whole, for the row cut off at the bottom edge.
    const int last = std::min(m_list->count(), first + pageRows() + 1);
    for (int row = first; row < last; ++row) {
        const int y = (row - first) * height;
        const bool marked = m_list->isMarked(row);
        if (marked) {
            painter.fillRect(QRect(0, y, width, height), colours.brush(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
        } else {
            painter.setPen(colours.color(QPalette::Text));
        }
        const std::string& line = m_list->line(row);
        int x = 0;
        int stop = 0;
        std::size_t start = 0;
        // Runs one past the last character so that the text after the last tab is drawn too. For
        // "a\tb", i = 1 draws "a" and takes the tab, and i = 3 draws "b".
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != '\t') {
                continue;
            }
            const std::string_view part(line.data() + start, i - start);
            if (!part.empty()) {
                painter.drawText(left + x, y + metrics.ascent(), toQString(part));
                // Advances by the table, not by what the painter drew, so that the next tab starts
                // from the same x as in lineWidth.
                for (const char c : part) {
                    x += m_advances[static_cast<unsigned char>(c)];
                }
            }
            if (i < line.size()) {
                x = nextTabStop(x, stop);
            }
            start = i + 1;
        }
        if (row == m_list->current() && hasFocus()) {
            // The focus line: a dotted frame, as the old list boxes drew it.
            QPen pen(marked ? colours.color(QPalette::HighlightedText)
                            : colours.color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.drawRect(QRect(0, y, viewport()->width() - 1, height - 1));
        }
    }
}

void LineListWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LineListWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_advancesReady = false;
        if (m_list != nullptr) {
            m_list->attach(this);  // the owner measures again on its next reset
        }
    }
}

// --- the user -------------------------------------------------------------------------------

bool LineListWidget::event(QEvent* event) {
    // Tab would move the focus before keyPressEvent sees it; the list steps its
    // period with it.
    if (event->type() == QEvent::KeyPress && m_list != nullptr) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Modifiers modifiers = toModifiers(key->modifiers());
            // Qt reports Shift+Tab as a key of its own, Backtab; the list gets it as Tab with
            // Shift.
            modifiers.shift = modifiers.shift || key->key() == Qt::Key_Backtab;
            if (m_list->userKey(Key::Tab, modifiers, pageRows())) {
                return true;
            }
        }
    }
    return QAbstractScrollArea::event(event);
}

void LineListWidget::keyPressEvent(QKeyEvent* event) {
    const Key key = toKey(event->key());
    if (m_list != nullptr && key != Key::Other &&
        m_list->userKey(key, toModifiers(event->modifiers()), pageRows())) {
        event->accept();
        return;
    }
    event->ignore();  // on to the window and the frame
}

void LineListWidget::mousePressEvent(QMouseEvent* event) {
    // Any button takes the focus, though only the left one selects.
    setFocus(Qt::MouseFocusReason);
    if (m_list == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0) {
        m_list->userClick(row, toModifiers(event->modifiers()));
        // Dragging sends Shift clicks, which would turn a Ctrl toggle into a run, so a Ctrl click
        // starts no drag.
        m_dragging = !event->modifiers().testFlag(Qt::ControlModifier);
    }
}

void LineListWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || m_list == nullptr || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // Above or below the viewport the drag holds to the edge row. A result of -1 then means the
    // space under the last line, which counts as the last line; in an empty list that is -1 again
    // and nothing is sent.
    int row = rowAt(std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1));
    if (row < 0) {
        row = m_list->count() - 1;
    }
    // Sends a click only when the pointer reaches another row, not for each small movement.
    if (row >= 0 && row != m_list->current()) {
        Modifiers extend;
        extend.shift = true;
        m_list->userClick(row, extend);
    }
}

void LineListWidget::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    event->accept();
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so the list gets
// one click followed by one double click.
void LineListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    m_dragging = false;
    if (m_list == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0) {
        m_list->userDoubleClick(row);
    }
}

void LineListWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    tellFocus(*event, true);
}

void LineListWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    tellFocus(*event, false);
}

void LineListWidget::tellFocus(const QFocusEvent& event, bool focused) {
    viewport()->update();
    // Opening a menu keeps the focus where it is, as the old menus did.
    if (m_list != nullptr && event.reason() != Qt::PopupFocusReason &&
        event.reason() != Qt::MenuBarFocusReason) {
        // Other reasons, such as Tab, a click or a switch of windows, do reach the list.
        m_list->userFocus(focused);
    }
}

}  // namespace platform::qt
