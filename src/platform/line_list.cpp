/*
 * Holds the lines of a list box with their marks, the focus line and the anchor for range
 * selection, independent of any window. Calls from the program change this state and inform the
 * attached view; the user* methods carry out input and inform the owner as well. View and owner
 * are both optional. m_marks has one 0 or 1 for each line, m_markedCount is their sum, and
 * m_current and m_anchor are a valid row or -1. Methods that change lines or marks must keep these
 * in step before they notify anyone.
 */
#include "platform/line_list.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kFallbackCharWidth = 8;
constexpr int kFallbackPixelsPerUnit = 2;

}  // namespace

LineList::~LineList() {
    if (m_view != nullptr) {
        m_view->listGone();
    }
}

// The view missed whatever happened before it was attached, so it is told to take over all lines.
// A null pointer detaches it.
void LineList::attach(LineListView* view) {
    m_view = view;
    if (m_view != nullptr) {
        m_view->linesReset();
    }
}

void LineList::setLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
    m_marks.assign(m_lines.size(), 0);
    m_markedCount = 0;
    // The focus starts on the first line, unmarked, as in the old list boxes.
    m_current = m_lines.empty() ? -1 : 0;
    m_anchor = m_current;
    if (m_view != nullptr) {
        m_view->linesReset();
    }
}

std::vector<std::string> LineList::releaseLines() {
    std::vector<std::string> lines;
    // swap() leaves m_lines certainly empty, which a plain move does not promise. The view is not
    // told of the change.
    lines.swap(m_lines);
    m_marks.clear();
    m_markedCount = 0;
    m_current = -1;
    m_anchor = -1;
    return lines;
}

void LineList::insertLine(int row, std::string line) {
    // A row out of range is moved to the nearest end; row == count() appends.
    row = std::clamp(row, 0, count());
    m_lines.insert(m_lines.begin() + row, std::move(line));
    m_marks.insert(m_marks.begin() + row, 0);
    // Focus and anchor stay with their text: with the focus on row 2, an insertion at row 2 moves
    // it to 3. A value of -1 stays as it is.
    if (m_current >= row) {
        ++m_current;
    }
    if (m_anchor >= row) {
        ++m_anchor;
    }
    if (m_view != nullptr) {
        m_view->lineInserted(row);
    }
}

void LineList::removeLine(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    // Must come before the erase, while the mark still exists. The subtraction relies on marks
    // being exactly 0 or 1.
    m_markedCount -= m_marks[static_cast<std::size_t>(row)];
    m_lines.erase(m_lines.begin() + row);
    m_marks.erase(m_marks.begin() + row);
    // A removed current line passes the focus to the line that takes its place.
    if (m_current > row || m_current >= count()) {
        // If the last line was removed, the focus goes to the one before it: of three lines with
        // the focus on row 2, removing row 2 leaves it on 1. Removing the only line gives -1.
        --m_current;
    }
    if (m_anchor > row || m_anchor >= count()) {
        --m_anchor;
    }
    if (m_view != nullptr) {
        m_view->lineRemoved(row);
    }
}

void LineList::selectOnly(int row) {
    // A row out of range clears both the marks and the focus.
    if (row < 0 || row >= count()) {
        row = -1;
    }
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_markedCount = 0;
    m_current = row;
    m_anchor = row;
    if (row >= 0) {
        m_marks[static_cast<std::size_t>(row)] = 1;
        m_markedCount = 1;
    }
    if (m_view != nullptr) {
        m_view->marksChanged(true);
    }
}

void LineList::setMarked(int row, bool marked) {
    // An unchanged mark has to stop here, or m_markedCount would be changed twice for the same
    // line.
    if (row < 0 || row >= count() || isMarked(row) == marked) {
        return;
    }
    m_marks[static_cast<std::size_t>(row)] = marked ? 1 : 0;
    m_markedCount += marked ? 1 : -1;
    if (m_view != nullptr) {
        // In this class the view gets false when only marks changed, and true when the focus line
        // may have moved too.
        m_view->marksChanged(false);
    }
}

void LineList::clearMarks() {
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_markedCount = 0;
    if (m_view != nullptr) {
        m_view->marksChanged(false);
    }
}

bool LineList::isMarked(int row) const {
    return row >= 0 && row < count() && m_marks[static_cast<std::size_t>(row)] != 0;
}

std::vector<int> LineList::markedRows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(m_markedCount));
    // Stops as soon as all marked lines are found, so a wrong m_markedCount would cut the result
    // short.
    for (int i = 0; i < count() && static_cast<int>(rows.size()) < m_markedCount; ++i) {
        if (m_marks[static_cast<std::size_t>(i)] != 0) {
            rows.push_back(i);
        }
    }
    return rows;
}

void LineList::setTabStops(const std::array<int, kTabStops>& stops) {
    m_tabStops = stops;
    if (m_view != nullptr) {
        m_view->linesReset();
    }
}

void LineList::setExtent(int pixels) {
    if (pixels == m_extent) {
        return;
    }
    m_extent = pixels;
    if (m_view != nullptr) {
        m_view->extentChanged();
    }
}

int LineList::lineWidth(std::string_view line) const {
    if (m_view != nullptr) {
        return m_view->lineWidth(line);
    }
    // Without a view the width is estimated at 8 pixels per character and 2 per tab unit. With the
    // first stops at 10 and 40, "ab\tc" reaches 16, jumps to 20 and ends at 28; "abc\tx" is
    // already at 24, skips the first stop, jumps to 80 and ends at 88.
    int x = 0;
    std::size_t stop = 0;
    for (const char c : line) {
        if (c != '\t') {
            x += kFallbackCharWidth;
            continue;
        }
        // Applies when no stop is left to the right: the tab then counts as one character.
        int next = x + kFallbackCharWidth;
        while (stop < m_tabStops.size()) {
            const int at = m_tabStops[stop] * kFallbackPixelsPerUnit;
            ++stop;
            if (at > x) {
                next = at;
                break;
            }
        }
        x = next;
    }
    return x;
}

// Replaces all marks by the range, both ends included, in either order. It notifies nobody; that
// is left to the caller.
void LineList::markRange(int from, int to) {
    if (from > to) {
        std::swap(from, to);
    }
    std::fill(m_marks.begin(), m_marks.end(), 0);
    from = std::max(from, 0);
    to = std::min(to, count() - 1);
    for (int i = from; i <= to; ++i) {
        m_marks[static_cast<std::size_t>(i)] = 1;
    }
    m_markedCount = std::max(0, to - from + 1);
}

void LineList::notifySelection() {
    // The view comes before the owner, so it has been told of the new marks by the time the owner
    // reacts.
    if (m_view != nullptr) {
        m_view->marksChanged(true);
    }
    if (m_owner != nullptr) {
        m_owner->lineSelectionChanged(*this);
    }
}

void LineList::userSelect(int current, const std::vector<int>& marked) {
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_markedCount = 0;
    for (const int row : marked) {
        // Rows out of range are dropped, and testing the mark first counts a row given twice only
        // once.
        if (row >= 0 && row < count() && m_marks[static_cast<std::size_t>(row)] == 0) {
            m_marks[static_cast<std::size_t>(row)] = 1;
            ++m_markedCount;
        }
    }
    m_current = current >= 0 && current < count() ? current : -1;
    m_anchor = m_current;
    notifySelection();
}

void LineList::userClick(int row, Modifiers modifiers) {
    if (row < 0 || row >= count()) {
        return;
    }
    // Shift takes precedence over Ctrl and leaves the anchor in place, so further Shift clicks
    // span from the same line: with the anchor on 2, a click on 5 marks 2 to 5, and one on 1 then
    // marks 1 to 2.
    if (modifiers.shift) {
        if (m_anchor < 0) {
            m_anchor = row;
        }
        markRange(m_anchor, row);
    } else if (modifiers.control) {
        const bool marked = isMarked(row);
        m_marks[static_cast<std::size_t>(row)] = marked ? 0 : 1;
        m_markedCount += marked ? -1 : 1;
        m_anchor = row;
    } else {
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_marks[static_cast<std::size_t>(row)] = 1;
        m_markedCount = 1;
        m_anchor = row;
    }
    m_current = row;
    notifySelection();
}

void LineList::userDoubleClick(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    // Makes the line current and marked before the owner hears of the double click. If it already
    // is both, other marks are kept and no selection change is reported.
    if (m_current != row || !isMarked(row)) {
        userClick(row);
    }
    if (m_owner != nullptr) {
        m_owner->lineDoubleClicked(*this);
    }
}

bool LineList::userKey(Key key, Modifiers modifiers, int pageLines) {
    // The owner gets the key first, even when the list is empty, and true from it ends the
    // handling. A false result leaves the key to the caller.
    if (m_owner != nullptr && m_owner->lineListKey(*this, key, modifiers)) {
        return true;
    }
    if (count() == 0) {
        return false;
    }
    const int page = std::max(1, pageLines);
    // Without a focus line (-1) the arrow and page keys start at the first line.
    int target = m_current;
    switch (key) {
        case Key::Up:
            target = m_current < 0 ? 0 : m_current - 1;
            break;
        case Key::Down:
            target = m_current < 0 ? 0 : m_current + 1;
            break;
        case Key::PageUp:
            target = m_current < 0 ? 0 : m_current - page;
            break;
        case Key::PageDown:
            target = m_current < 0 ? 0 : m_current + page;
            break;
        case Key::Home:
            target = 0;
            break;
        case Key::End:
            target = count() - 1;
            break;
        case Key::Space:
            if (modifiers.control && m_current >= 0) {
                // The values are shift, control and alt, so this acts as a Ctrl click and toggles
                // the focus line.
                userClick(m_current, {false, true, false});
                return true;
            }
            return false;
        default:
            return false;
    }
    target = std::clamp(target, 0, count() - 1);
    if (modifiers.control && !modifiers.shift) {
        // Ctrl moves the focus line only; Ctrl+Space marks it.
        m_current = target;
        // Marks and anchor stay as they are, so only the view is told, not the owner.
        if (m_view != nullptr) {
            m_view->marksChanged(true);
        }
        return true;
    }
    // Control is passed as false, so Ctrl+Shift with a movement key marks a range just as Shift
    // alone does.
    userClick(target, {modifiers.shift, false, false});
    return true;
}

void LineList::userFocus(bool focused) {
    // Stored before the call, so the owner finds the new state if it asks the list.
    m_focused = focused;
    if (m_owner != nullptr) {
        m_owner->lineListFocus(*this, focused);
    }
}

}  // namespace platform
