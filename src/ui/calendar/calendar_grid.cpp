#include "ui/calendar/calendar_grid.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"

namespace ui {

using platform::LineStyle;
using platform::Rect;

int CalendarGrid::columns() const {
    return std::clamp(static_cast<int>(calendar().header().weekdayNameCount), 1,
                      calendar::MonthLayout::kColumns);
}

int CalendarGrid::rows() const {
    return std::clamp(calendar().gridRows(), 1, calendar::MonthLayout::kRows);
}

int CalendarGrid::gridBottom(int textHeight) const {
    // The border half a line down, 3 to the header row, header and rows, then the
    // last row's bottom line and the border's own last pixel.
    return textHeight / 2 + 3 + (rows() + 1) * (textHeight + 1) + 2;
}

void CalendarGrid::ensureLayout() {
    const calendar::CalendarDate current = calendar().currentCalendarDate();
    if (current.month == m_layout.month && current.year == m_layout.year) {
        return;
    }
    m_layout = calendar::monthLayout(calendar(), current.month, current.year);
    if (m_onHolidays) {
        std::vector<std::string> texts;
        texts.reserve(10);
        calendar().monthHolidayList(current.month, current.year, texts);
        m_onHolidays(texts);
    }
}

int CalendarGrid::measureCellWidth(const platform::Canvas& canvas, int available) {
    // A cell is as wide as "MM"; a control that the layout made wider than seven
    // such cells is shared out among them rather than leaving the last one wide.
    m_letterWidth = canvas.textWidth("MM");
    return std::max({1, m_letterWidth, available / columns()});
}

void CalendarGrid::paint(platform::Canvas& canvas) {
    const int textHeight = canvas.textHeight();
    const Rect bounds = canvas.bounds();
    m_cellWidth = measureCellWidth(canvas, bounds.width());
    m_cellHeight = textHeight + 1;
    // The title sits on the top border, so the border lies half a line down.
    m_borderTop = textHeight / 2;
    const int top = firstRowTop();
    // The grid itself; a control stretched beyond it stays blank below and right.
    const int right = std::min(bounds.right, bounds.left + columns() * m_cellWidth + 1);
    const int bottom = std::min(bounds.bottom, gridBottom(textHeight));

    // A 3-pixel border while the grid has the focus.
    const int borderWidth = focused() ? 3 : 1;
    for (int i = 0; i < borderWidth; ++i) {
        canvas.drawRect({bounds.left + i, m_borderTop + i, right - i, bottom - i},
                        LineStyle::Solid);
    }
    // Lines end on the border's last pixel: right and bottom are exclusive, and
    // a line drawn to them would stick out below and beside the border.
    for (int column = 1; column < columns(); ++column) {
        const int x = bounds.left + column * m_cellWidth;
        canvas.drawLine(x, m_borderTop, x, bottom - 1, LineStyle::Solid);
    }
    for (int row = 1; row <= rows(); ++row) {
        const int y = top + row * m_cellHeight;
        canvas.drawLine(bounds.left, y, right - 1, y, LineStyle::Solid);
    }

    ensureLayout();

    const std::string title = calendar::monthTitle(calendar(), m_layout.month, m_layout.year);
    const int titleWidth = canvas.textWidth(title);
    const int titleX = bounds.left + std::max(0, (right - bounds.left - titleWidth) / 2);
    const int titleY = std::max(bounds.top, m_borderTop - textHeight / 2);
    canvas.fillRect({titleX, titleY, titleX + titleWidth, titleY + textHeight},
                    platform::Colour::Window);
    canvas.drawText(titleX, titleY, title);

    const auto& names = calendar().weekdayNames();
    for (int column = 1; column <= columns(); ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        const std::string name = index < names.size() ? names[index] : std::string();
        canvas.drawText(bounds.left + 4 + (column - 1) * m_cellWidth, top + 1,
                        calendar::weekdayAbbreviation(name));
    }

    const int currentDay = calendar().currentCalendarDate().day;
    // Today is the system's date, not the current date: while the user steps
    // through the months it shows where "now" is.
    const platform::LocalDateTime now = calendar().clock().now();
    const int today = now.month == m_layout.month && now.year == m_layout.year ? now.day : 0;
    for (int row = 1; row <= rows(); ++row) {
        for (int column = 1; column <= columns(); ++column) {
            const int day = m_layout.dayAt(column, row);
            char text[8] = "  ";
            if (day != 0) {
                std::snprintf(text, sizeof text, "%2d", day);
            }
            const int x = bounds.left + 4 + (column - 1) * m_cellWidth;
            const int y = top + row * m_cellHeight + 1;
            const Rect box{bounds.left + (column - 1) * m_cellWidth + 1, y,
                           bounds.left + column * m_cellWidth, y + m_cellHeight - 1};
            if (day != 0 && day == currentDay) {
                canvas.drawInvertedText(box, x, y, text);
            } else if (day != 0 && isFree(day)) {
                canvas.drawColouredText(x, y, text, platform::Colour::FreeDay);
            } else {
                canvas.drawText(x, y, text);
            }
            if (day != 0 && day == today) {
                // Two rings: on the cell's grid lines and just inside them, so the
                // mark shows around the inverted box of a current day too.
                canvas.frameRect({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1},
                                 platform::Colour::Today);
                canvas.frameRect(box, platform::Colour::Today);
            }
        }
    }
}

bool CalendarGrid::isFree(int day) const {
    const int dayOfYear = calendar().dayOfYear(day, m_layout.month, m_layout.year);
    return calendar().isFreeDay(dayOfYear, day, m_layout.month, m_layout.year);
}

bool CalendarGrid::key(platform::Key key, platform::Modifiers modifiers) {
    if (key == platform::Key::Enter && m_onAccept) {
        m_onAccept();
        return true;
    }
    return CalendarContent::key(key, modifiers);
}

void CalendarGrid::mouse(const platform::MouseEvent& event) {
    if (event.button != platform::MouseButton::Left || m_cellWidth <= 0 || m_layout.month == 0) {
        return;
    }
    const int below = event.y - m_cellHeight - firstRowTop();
    if (event.x < 0 || below < 0) {
        return;
    }
    const int column = event.x / m_cellWidth + 1;
    const int row = below / m_cellHeight + 1;
    const int day = m_layout.dayAt(column, row);
    if (day != 0) {
        const calendar::DayNumber before = calendar().currentDate();
        calendar().setCurrentDate(day, m_layout.month, m_layout.year);
        reportIfChanged(before);
    }
    if (event.doubleClick && m_onAccept) {
        m_onAccept();
    }
}

platform::Rect CalendarGrid::preferredSize(int textHeight) const {
    // "MM" is about one and a half text heights in the usual proportional fonts;
    // a little more keeps wide weekday letters such as "Do" clear of the next
    // line. The cells of a stretched control do not count, or the control could
    // never shrink again.
    const int cellWidth = std::max(m_letterWidth, textHeight * 7 / 4);
    // Exactly as high as the grid paint() draws: a taller control would leave a
    // blank strip under it.
    return {0, 0, columns() * cellWidth + 1, gridBottom(textHeight)};
}

}  // namespace ui
