/*
 * Keeps a byte per five-minute slot for every area, draws those bytes as a grid and moves a caret
 * over it. showDay has to run before mark, since it sets the date that mark compares with and
 * empties the rows. Scroll positions change only in scrollBoth, which clamps them and tells the
 * owner what moved. The caret is kept apart from them in pixels, and caretCell combines the two
 * into a minute and a row. Sizes in pixels come from the owner's metrics, fetched in resized or
 * paint; until then mouse does nothing and key handles little.
 */
#include "ui/overview/overview_grid.h"

#include <algorithm>
#include <new>

#include "util/messages.h"

namespace ui {

using platform::Key;
using platform::ScrollAxis;

namespace {

// The caret is a bar across the middle of its cell, a little thicker than a
// thin border so that it shows on a modern screen.
constexpr int kCaretThickness = 2;

// The hour test has to come first, because a full hour is also a multiple of 15: 480 gives solid,
// 495 dashed, 500 dotted.
platform::LineStyle lineStyleAt(int minute) {
    if (minute % 60 == 0) {
        return platform::LineStyle::Solid;
    }
    if (minute % 15 == 0) {
        return platform::LineStyle::Dashed;
    }
    return platform::LineStyle::Dotted;
}

}  // namespace

OverviewMetrics measureOverview(const platform::TextMeasure& font,
                                const std::vector<SlotRow>& rows) {
    OverviewMetrics m;
    // At least 1, because both sizes are divisors later and a line height above 0 is what
    // measured() goes by.
    m.lineHeight = std::max(1, font.textHeight());
    m.columnWidth = std::max(1, font.textWidth("M"));
    for (const SlotRow& row : rows) {
        const char symbol = static_cast<char>(row.area.symbol);
        m.columnWidth = std::max(m.columnWidth, font.textWidth(std::string_view(&symbol, 1)));
    }
    m.labelWidth = font.textWidth("MMMMMMMMMMMMMM") + 1;
    return m;
}

// Rows keep the order of the list, while m_byArea holds pairs of area number and row index sorted
// by number, so that rowOfArea can search it by halving.
OverviewGrid::OverviewGrid(OverviewGridOwner& owner, platform::Services& services,
                           const master_data::AreaList& areas)
    : m_owner(owner), m_services(services) {
    try {
        m_rows.reserve(areas.items().size());
        for (const master_data::Area& area : areas.items()) {
            SlotRow row;
            row.area = area;
            m_rows.push_back(std::move(row));
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_services);
    }
    try {
        m_byArea.reserve(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            m_byArea.emplace_back(m_rows[i].area.number, static_cast<int>(i));
        }
        // Stable: of two rows with one number (a damaged list) the first is taken.
        std::stable_sort(m_byArea.begin(), m_byArea.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    } catch (const std::bad_alloc&) {
        // Without the lookup no appointment finds its row; the rows stay empty.
        m_byArea.clear();
        util::outOfMemoryMessage(m_services);
    }
}

void OverviewGrid::showDay(calendar::DayNumber date, int dayStart, int dayEnd) {
    m_date = date;
    m_dayStart = dayStart;
    m_dayEnd = dayEnd;
    for (SlotRow& row : m_rows) {
        row.bytes.fill(0);
    }
    // The new day may have a shorter range, so the old positions are clamped again; the owner
    // hears of it only if one changes.
    scrollBoth(m_posX, m_posY);
}

// Finds the first entry whose number is not below the wanted one and then checks that it is equal;
// -1 means the area has no row.
int OverviewGrid::rowOfArea(std::int16_t area) const {
    const auto it =
        std::lower_bound(m_byArea.begin(), m_byArea.end(), area,
                         [](const auto& entry, std::int16_t n) { return entry.first < n; });
    return it != m_byArea.end() && it->first == area ? it->second : -1;
}

void OverviewGrid::mark(const appointments::Appointment& a, bool set) {
    if (a.date != m_date || !a.hasTime()) {
        return;
    }
    const int row = rowOfArea(a.area);
    if (row < 0) {
        return;
    }
    // Start and duration come from the file as they are: off the grid, negative
    // or past the day they still touch only the slots of this day.
    const int first = a.start / 5;
    // The last slot is inclusive: start 480 and duration 45 give first 96 and last 104, the slots
    // from 8:00 to 8:40. A duration below 5 puts last before first and marks nothing.
    const int last = first + a.duration / 5 - 1;
    if (last < first) {
        return;
    }
    SlotRow& r = m_rows[static_cast<std::size_t>(row)];
    const std::uint8_t value = set ? r.area.symbol : static_cast<std::uint8_t>(' ');
    for (int k = std::max(first, 0); k <= std::min(last, kSlotsPerDay - 1); ++k) {
        r.bytes[static_cast<std::size_t>(k)] = value;
    }
}

int OverviewGrid::range(ScrollAxis axis) const {
    if (axis == ScrollAxis::Horizontal) {
        // Counts the five-minute steps between the two ends: 480 to 1080 gives 120. An end before
        // the start counts as 0.
        return std::max(0, (m_dayEnd - m_dayStart) / 5);
    }
    return static_cast<int>(m_rows.size());
}

int OverviewGrid::page(ScrollAxis axis) const {
    if (!m_metrics.measured()) {
        return 1;
    }
    // The units that fit, the last one partly: the caret may stand on it.
    if (axis == ScrollAxis::Horizontal) {
        // With columns 10 wide, a pane of 105 gives 10, so the caret may stand at pixel 100 on the
        // cut-off column. A pane of 100 gives 9, because at pixel 100 nothing would show.
        return std::max(1, (m_width - 1) / m_metrics.columnWidth);
    }
    return std::max(1, (m_height - 1) / m_metrics.lineHeight);
}

int OverviewGrid::maximum(ScrollAxis axis) const {
    // A range of 120 with a page of 10 stops at 110; the caret at column 10 of the pane then
    // stands on step 120, the end of the day. Never negative, which the clamping in scrollBoth
    // relies on.
    return std::max(0, range(axis) - page(axis));
}

int OverviewGrid::position(ScrollAxis axis) const {
    return axis == ScrollAxis::Horizontal ? m_posX : m_posY;
}

platform::ScrollBarState OverviewGrid::scrollBar(ScrollAxis axis) const {
    return {maximum(axis), position(axis), page(axis)};
}

void OverviewGrid::scrollBoth(int x, int y) {
    const int newX = std::clamp(x, 0, maximum(ScrollAxis::Horizontal));
    const int newY = std::clamp(y, 0, maximum(ScrollAxis::Vertical));
    const bool horizontally = newX != m_posX;
    const bool vertically = newY != m_posY;
    // Both positions are stored before the owner is told, so that it reads the new ones when it
    // asks.
    m_posX = newX;
    m_posY = newY;
    if (horizontally || vertically) {
        m_owner.gridScrolled(horizontally, vertically);
    }
}

void OverviewGrid::scrollTo(ScrollAxis axis, int position) {
    if (axis == ScrollAxis::Horizontal) {
        scrollBoth(position, m_posY);
    } else {
        scrollBoth(m_posX, position);
    }
}

OverviewGrid::Cell OverviewGrid::caretCell() const {
    if (!m_metrics.measured()) {
        return {m_dayStart / 5 * 5 + m_posX * 5, m_posY};
    }
    // Pane column, scroll position and first slot of the day are added as slots, then turned into
    // minutes: caret 30 at width 10, position 12 and a day from 480 give (3 + 12 + 96) * 5 = 555,
    // which is 9:15.
    return {(m_caretX / m_metrics.columnWidth + m_posX + m_dayStart / 5) * 5,
            m_caretY / m_metrics.lineHeight + m_posY};
}

void OverviewGrid::setSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    if (m_metrics.measured()) {
        // A smaller pane keeps the caret on what it shows.
        m_caretX = std::min(m_caretX, maxX());
        m_caretY = std::min(m_caretY, maxY());
    }
    // A larger pane has a larger page and so a smaller maximum; a position that was valid before
    // may now be too far.
    scrollBoth(m_posX, m_posY);
}

void OverviewGrid::resized(const platform::TextMeasure& font, int width, int height) {
    // The metrics come first, because setSize needs them for the page and the caret limits.
    m_metrics = m_owner.metrics(font);
    setSize(width, height);
}

platform::Rect OverviewGrid::preferredSizeIn(const platform::TextMeasure& font) const {
    const OverviewMetrics m = measureOverview(font, m_rows);
    // Half a working day and the areas, within reason; what does not fit scrolls.
    const int columns = std::clamp(range(ScrollAxis::Horizontal) + 1, 12, 12 * 12 + 1);
    const int rows = std::clamp(static_cast<int>(m_rows.size()), 4, 20);
    // The extra pixel makes page() come out at exactly these columns and rows, as it divides the
    // size less one. A range of 120 asks for 121 columns, so at that size nothing is left to
    // scroll sideways.
    return {0, 0, columns * m.columnWidth + 1, rows * m.lineHeight + 1};
}

void OverviewGrid::paint(platform::Canvas& canvas) {
    m_metrics = m_owner.metrics(canvas);
    const platform::Rect bounds = canvas.bounds();
    // A paint that comes before any resize takes the size from the canvas, as page() and the caret
    // limits depend on it.
    if (m_width == 0 && m_height == 0) {
        setSize(bounds.width(), bounds.height());
    }
    const int width = bounds.width();
    const int height = bounds.height();
    const int cw = m_metrics.columnWidth;
    const int lh = m_metrics.lineHeight;
    const int oy = m_posY * lh;
    const int areas = static_cast<int>(m_rows.size());

    // Vertical lines down to the last row or the bottom, whichever comes first.
    const int bottom = std::min(areas * lh - oy, height);
    if (bottom > 0) {
        const int m0 = m_posX * 5 + m_dayStart;
        // Runs up to and including m_dayEnd, so the last slot gets its closing line.
        for (int m = m0, x = 0; m <= m_dayEnd && x < width; m += 5, x += cw) {
            canvas.drawLine(x, 0, x, bottom, lineStyleAt(m));
        }
    }

    // The symbol characters of the visible cells.
    if (areas > 0) {
        const int firstRow = m_posY;
        // Counts in a row that is only partly visible at the bottom, but stops at the last area so
        // that the index stays inside m_rows.
        const int lastRow = std::min((oy + height) / lh, areas - 1);
        const int firstSlot = m_posX + m_dayStart / 5;
        // The loop below includes lastSlot, so index 288 can be read. That is the spare last byte
        // of the row, which mark never writes and which therefore stays 0.
        const int lastSlot = std::min(firstSlot + width / cw, kSlotsPerDay);
        char glyph[1];
        for (int r = firstRow; r <= lastRow; ++r) {
            const SlotRow& row = m_rows[static_cast<std::size_t>(r)];
            const int y = (r - firstRow) * lh;
            for (int k = std::max(firstSlot, 0); k <= lastSlot; ++k) {
                const std::uint8_t value = row.bytes[static_cast<std::size_t>(k)];
                // Only 0 is skipped; the space left by an unmarked appointment is drawn like a
                // symbol.
                if (value != 0) {
                    glyph[0] = static_cast<char>(value);
                    canvas.drawText((k - firstSlot) * cw + 1, y, std::string_view(glyph, 1));
                }
            }
        }
    }

    if (m_focused) {
        // Drawn last and by inverting, so the bar shows over lines and symbols alike.
        const int top = m_caretY + lh / 2;
        canvas.invertRect({m_caretX, top, m_caretX + cw, top + kCaretThickness});
    }
}

bool OverviewGrid::key(Key key, platform::Modifiers modifiers) {
    // Without metrics a column and a line are 0 pixels, and the caret could not move. Enter also
    // goes to the owner's help handler here, not to editAtCaret.
    if (!m_metrics.measured()) {
        // Nothing shown yet: only what needs no cell.
        if (key == Key::Tab) {
            m_owner.stepDay(modifiers.shift ? -1 : 1);
            return true;
        }
        return m_owner.gridHelpKey(key, modifiers);
    }
    const int cw = m_metrics.columnWidth;
    const int lh = m_metrics.lineHeight;
    const int pageX = page(ScrollAxis::Horizontal);
    const int pageY = page(ScrollAxis::Vertical);
    const bool ctrl = modifiers.control;
    switch (key) {
        case Key::Right:
            // The four arrows share one pattern: with Ctrl the view moves a page under a caret
            // that stays put, at the pane's edge it moves one unit, and elsewhere only the caret
            // moves. At the end of the range scrollBoth clamps, and the key still counts as used.
            if (ctrl) {
                scrollBoth(m_posX + pageX, m_posY);
            } else if (m_caretX >= maxX()) {
                scrollBoth(m_posX + 1, m_posY);
            } else {
                m_caretX += cw;
            }
            return true;
        case Key::Left:
            if (ctrl) {
                scrollBoth(m_posX - pageX, m_posY);
            } else if (m_caretX == 0) {
                scrollBoth(m_posX - 1, m_posY);
            } else {
                m_caretX -= cw;
            }
            return true;
        case Key::Down:
            if (ctrl) {
                scrollBoth(m_posX, m_posY + pageY);
            } else if (m_caretY >= maxY()) {
                scrollBoth(m_posX, m_posY + 1);
            } else {
                m_caretY += lh;
            }
            return true;
        case Key::Up:
            if (ctrl) {
                scrollBoth(m_posX, m_posY - pageY);
            } else if (m_caretY == 0) {
                scrollBoth(m_posX, m_posY - 1);
            } else {
                m_caretY -= lh;
            }
            return true;
        case Key::PageDown:
            // Ctrl: to the last row; the day keeps its horizontal position.
            scrollBoth(m_posX, ctrl ? maximum(ScrollAxis::Vertical) : m_posY + pageY);
            return true;
        case Key::PageUp:
            scrollBoth(m_posX, ctrl ? 0 : m_posY - pageY);
            return true;
        case Key::End:
            // Without Ctrl the caret goes to the far corner of what is shown and the view stays;
            // Ctrl also scrolls to the end of both ranges.
            m_caretX = maxX();
            m_caretY = maxY();
            if (ctrl) {
                scrollBoth(maximum(ScrollAxis::Horizontal), maximum(ScrollAxis::Vertical));
            }
            return true;
        case Key::Home:
            m_caretX = 0;
            m_caretY = 0;
            if (ctrl) {
                scrollBoth(0, 0);
            }
            return true;
        case Key::Enter:
            m_owner.editAtCaret();
            return true;
        case Key::Tab:
            m_owner.stepDay(modifiers.shift ? -1 : 1);
            return true;
        default:
            return m_owner.gridHelpKey(key, modifiers);
    }
}

void OverviewGrid::mouse(const platform::MouseEvent& event) {
    if (event.button != platform::MouseButton::Left || !m_metrics.measured()) {
        return;
    }
    // Clicks in help mode never get here: the window system shows the help first.
    if (event.x >= 0 && event.y >= 0 && event.x < m_width && event.y < m_height) {
        // Dividing and multiplying again rounds down to the cell's corner, as in 37 to 30 at width
        // 10. The arrow keys rely on this: they compare the caret with 0 exactly.
        m_caretX = event.x / m_metrics.columnWidth * m_metrics.columnWidth;
        m_caretY = event.y / m_metrics.lineHeight * m_metrics.lineHeight;
    }
}

void OverviewGrid::focusChanged(bool focused) {
    if (focused == m_focused) {
        return;
    }
    // Stored before the call, so the owner already sees the new state in focused().
    m_focused = focused;
    m_owner.gridFocusChanged(focused);
}

}  // namespace ui
