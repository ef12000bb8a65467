// ui/overview/overview_grid.h
//
// The grid pane of the day overview: one SlotRow per area, one column per five
// minutes of the day's working range, a caret over the cells, and its own scroll
// positions (a column and a row are the units). It draws the grid lines (solid on
// full hours, dashed on quarters, dotted otherwise) and the symbol characters of
// the marked slots; the window beside it draws the hour labels and area names
// from the same positions.
//
// The rows are made once, for the areas of the list at that moment, and keep a
// copy of their area: an area added later has no row, and an appointment of an
// area without a row is marked nowhere.
//
// Positions: the caret is in pixels of the pane, always a multiple of the
// column width and line height; it reaches one page (the columns and rows that
// fit, the last one partly) from the top left. A scroll position runs from 0 to
// range - page, the range being (dayEnd - dayStart) / 5 columns and the number
// of areas as rows, so the caret at the far right of the last page sits on the
// column of dayEnd.

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "appointments/appointment.h"
#include "calendar/date.h"
#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kSlotsPerDay = 288;  // 5-minute slots from 00:00 to 23:55
inline constexpr std::size_t kSlotRowLength = 289;

// One area's row. Byte k (0..287) is the slot that starts at minute 5k: 0 when
// it was never marked since the day was loaded, the area's symbol where an
// appointment covers it, a space where one was removed. The last byte is never
// a slot.
struct SlotRow {
    master_data::Area area;  // as it was when the window was made
    std::array<std::uint8_t, kSlotRowLength> bytes{};
};

// The window's measurements in its font, taken once.
struct OverviewMetrics {
    int lineHeight = 0;   // the height of "W": a row and the header strip
    int columnWidth = 0;  // the width of "M" (or of a wider symbol): one 5-minute column
    int labelWidth = 0;   // "MMMMMMMMMMMMMM" (14 letters) + 1: the area-name strip
    [[nodiscard]] bool measured() const { return lineHeight > 0; }
};
// A column is as wide as "M", or as the widest of the rows' symbols where that
// is wider (a "W" would otherwise run over the next line and into its neighbour).
[[nodiscard]] OverviewMetrics measureOverview(const platform::TextMeasure& font,
                                              const std::vector<SlotRow>& rows = {});

// What the grid asks of its window.
class OverviewGridOwner {
public:
    virtual ~OverviewGridOwner() = default;
    // Measures once and gives the window's metrics.
    virtual const OverviewMetrics& metrics(const platform::TextMeasure& font) = 0;
    virtual void stepDay(int days) = 0;
    virtual void editAtCaret() = 0;
    // The pane scrolled; the strips that show that direction follow.
    virtual void gridScrolled(bool horizontally, bool vertically) = 0;
    virtual void gridFocusChanged(bool focused) = 0;
    // A key the grid does not use itself (F1, Escape in help mode). True when used.
    virtual bool gridHelpKey(platform::Key key, platform::Modifiers modifiers) = 0;
};

class OverviewGrid final : public platform::PaintedControl {
public:
    // The pane a caret's cell stands for.
    struct Cell {
        int minute = 0;  // the start of its 5-minute slot
        int row = 0;     // the index into rows()
    };

    // Makes a row for every area of `areas`. Out of memory: the message, and the
    // rows made so far.
    OverviewGrid(OverviewGridOwner& owner, platform::Services& services,
                 const master_data::AreaList& areas);

    // Takes the day and its working range (on the 5-minute grid, start <= 1435,
    // end <= 1435) and clears every row; the positions are kept as far as the new
    // range allows.
    void showDay(calendar::DayNumber date, int dayStart, int dayEnd);
    // Marks (set) or unmarks the slots the appointment covers in its area's row;
    // an appointment of another day, without a time or of an area without a row
    // changes nothing, and nothing is written past 23:55.
    void mark(const appointments::Appointment& a, bool set);

    [[nodiscard]] const std::vector<SlotRow>& rows() const { return m_rows; }
    [[nodiscard]] calendar::DayNumber date() const { return m_date; }
    [[nodiscard]] int dayStart() const { return m_dayStart; }
    [[nodiscard]] int dayEnd() const { return m_dayEnd; }
    [[nodiscard]] int caretX() const { return m_caretX; }
    [[nodiscard]] int caretY() const { return m_caretY; }
    [[nodiscard]] int position(platform::ScrollAxis axis) const;
    [[nodiscard]] int page(platform::ScrollAxis axis) const;
    [[nodiscard]] int range(platform::ScrollAxis axis) const;
    [[nodiscard]] bool focused() const { return m_focused; }
    // The cell under the caret (its minute may lie past dayEnd, its row past the
    // last area; the caller checks).
    [[nodiscard]] Cell caretCell() const;

    // platform::PaintedControl
    void paint(platform::Canvas& canvas) override;
    bool key(platform::Key key, platform::Modifiers modifiers) override;
    void mouse(const platform::MouseEvent& event) override;
    void focusChanged(bool focused) override;
    [[nodiscard]] platform::Rect preferredSizeIn(const platform::TextMeasure& font) const override;
    void resized(const platform::TextMeasure& font, int width, int height) override;
    [[nodiscard]] bool scrolls() const override { return true; }
    [[nodiscard]] platform::ScrollBarState scrollBar(platform::ScrollAxis axis) const override;
    void scrollTo(platform::ScrollAxis axis, int position) override;

private:
    [[nodiscard]] int rowOfArea(std::int16_t area) const;
    [[nodiscard]] int maximum(platform::ScrollAxis axis) const;
    // Moves both positions (clamped) and tells the owner what moved.
    void scrollBoth(int x, int y);
    void setSize(int width, int height);
    [[nodiscard]] int maxX() const {
        return page(platform::ScrollAxis::Horizontal) * m_metrics.columnWidth;
    }
    [[nodiscard]] int maxY() const {
        return page(platform::ScrollAxis::Vertical) * m_metrics.lineHeight;
    }

    OverviewGridOwner& m_owner;
    platform::Services& m_services;
    std::vector<SlotRow> m_rows;
    // Row indexes sorted by area number, for marking.
    std::vector<std::pair<std::int16_t, int>> m_byArea;
    OverviewMetrics m_metrics;
    calendar::DayNumber m_date = 0;
    int m_dayStart = 0;
    int m_dayEnd = 0;
    int m_width = 0;
    int m_height = 0;
    int m_caretX = 0;
    int m_caretY = 0;
    int m_posX = 0;
    int m_posY = 0;
    bool m_focused = false;
};

}  // namespace ui
