// ui/calendar/calendar_grid.h
//
// The month grid: the month of the calendar's current date as a table of week
// rows under a header of weekday abbreviations, the current day drawn inverted,
// and a title with the month and year set into the top border. Cells are as wide
// as "MM" (wider when the control is wider than seven such cells) and one pixel
// higher than a line of text; the metrics are those of the last paint, which is also what clicks
// are measured against.
//
// The layout (and, in the grid window, the list of the month's holidays) is
// rebuilt when the painted month differs from the one it was built for, or after
// forget(). Free days (active weekend days and holidays) are drawn in the
// free-day colour and today's date (the clock's) is framed in the today colour,
// so that "now" stays visible while the user steps through the months.

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "calendar/month_layout.h"
#include "ui/calendar/calendar_content.h"

namespace ui {

// The month grid control of the grid window and of DATEDLG.
inline constexpr int kIdGrid = 210;  // the month grid (painted)

class CalendarGrid final : public CalendarContent {
public:
    using HolidayListHandler = std::function<void(const std::vector<std::string>&)>;
    using AcceptHandler = std::function<void()>;

    explicit CalendarGrid(calendar::Calendar& calendar) : CalendarContent(calendar) {}

    // The grid window's list box: given the month's holiday texts on each rebuild.
    void setHolidayListHandler(HolidayListHandler handler) { m_onHolidays = std::move(handler); }
    // The date dialog: Enter and a double click mean OK.
    void setAcceptHandler(AcceptHandler handler) { m_onAccept = std::move(handler); }

    void paint(platform::Canvas& canvas) override;
    bool key(platform::Key key, platform::Modifiers modifiers) override;
    // A click selects the day under it; above the first row or on an empty cell
    // it changes nothing.
    void mouse(const platform::MouseEvent& event) override;
    [[nodiscard]] platform::Rect preferredSize(int textHeight) const override;
    void forget() override { m_layout = calendar::MonthLayout{}; }

    // Builds the layout now if the current month is not the one laid out.
    void ensureLayout();
    [[nodiscard]] const calendar::MonthLayout& layout() const { return m_layout; }

    // Geometry of the last paint.
    [[nodiscard]] int cellWidth() const { return m_cellWidth; }
    [[nodiscard]] int cellHeight() const { return m_cellHeight; }
    // The top of the header row: 3 below the top border.
    [[nodiscard]] int firstRowTop() const { return m_borderTop + 3; }

private:
    int measureCellWidth(const platform::Canvas& canvas, int available);
    [[nodiscard]] int columns() const;
    // A weekend day or active holiday of the month laid out.
    [[nodiscard]] bool isFree(int day) const;
    [[nodiscard]] int rows() const;
    // The exclusive bottom of the border for this text height.
    [[nodiscard]] int gridBottom(int textHeight) const;

    calendar::MonthLayout m_layout;
    HolidayListHandler m_onHolidays;
    AcceptHandler m_onAccept;
    int m_cellWidth = 0;
    int m_letterWidth = 0;  // "MM" in the last paint's font
    int m_cellHeight = 0;
    int m_borderTop = 8;
};

}  // namespace ui
