// platform/line_list.h
//
// A list box of many lines (a hundred thousand and more) with extended
// selection: one line is the current one (the focus line), any number are
// marked. The lines are tab-separated columns, expanded at the list's own tab
// stops, and the list scrolls horizontally up to its extent.
//
// The LineList holds the lines, the marks and the current line itself, so the
// program reads them without asking the screen, and tests drive it without
// one. A view (the Qt list view on the desktop) attaches to it, shows what it
// holds, and reports what the user does through the user* calls; the owner (a
// document window) hears of those through LineListOwner. Changes the program
// makes are not reported to the owner, as the old list boxes sent no
// notifications for their own program's changes.

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace platform {

class LineList;

// What the program hears of the user's actions on a list.
class LineListOwner {
public:
    virtual ~LineListOwner() = default;
    // The current line or the marks changed.
    virtual void lineSelectionChanged(LineList&) {}
    // A line was double-clicked (it is the current line then).
    virtual void lineDoubleClicked(LineList&) {}
    // A key, before the list handles it (arrows, Page Up ...). True when used.
    virtual bool lineListKey(LineList&, Key, Modifiers) { return false; }
    // The list got (true) or lost (false) the keyboard focus.
    virtual void lineListFocus(LineList&, bool /*focused*/) {}
};

// What a view is told of the program's changes.
class LineListView {
public:
    virtual ~LineListView() = default;
    // Everything may have changed (lines, marks, tab stops, extent).
    virtual void linesReset() = 0;
    virtual void lineInserted(int row) = 0;
    virtual void lineRemoved(int row) = 0;
    // Marks or the current line changed; `scrollTo` asks to bring the current
    // line into view.
    virtual void marksChanged(bool scrollTo) = 0;
    virtual void extentChanged() = 0;
    // The list is being destroyed: the view must not reach it any more.
    virtual void listGone() = 0;
    // The width in pixels of a line with its tabs expanded.
    [[nodiscard]] virtual int lineWidth(std::string_view line) const = 0;
};

class LineList {
public:
    static constexpr int kTabStops = 5;

    LineList() = default;
    ~LineList();
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    void setOwner(LineListOwner* owner) { m_owner = owner; }
    // The view that shows the list, or nullptr when it goes away.
    void attach(LineListView* view);
    [[nodiscard]] LineListView* view() const { return m_view; }

    // --- the program's side ------------------------------------------------
    // Replaces every line; afterwards no line is marked and the first (if any)
    // is the current one.
    void setLines(std::vector<std::string> lines);
    // Inserts before `row` (0..count); marks and the current line move with
    // their lines.
    void insertLine(int row, std::string line);
    void removeLine(int row);
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    // Hands the lines over for a rebuild and leaves the list empty; the view
    // hears of it with the setLines that follows.
    [[nodiscard]] std::vector<std::string> releaseLines();
    [[nodiscard]] int count() const { return static_cast<int>(m_lines.size()); }
    [[nodiscard]] const std::string& line(int row) const {
        return m_lines[static_cast<std::size_t>(row)];
    }

    // The focus line, -1 when there is none.
    [[nodiscard]] int current() const { return m_current; }
    // Makes `row` the current line and its only mark (-1: none), and brings it
    // into view.
    void selectOnly(int row);
    // Marks or unmarks one line; the current line stays.
    void setMarked(int row, bool marked);
    void clearMarks();
    [[nodiscard]] bool isMarked(int row) const;
    // The marked lines in ascending order.
    [[nodiscard]] std::vector<int> markedRows() const;
    [[nodiscard]] int markedCount() const { return m_markedCount; }

    // Tab stops in dialog units (a quarter of the font's average character width).
    void setTabStops(const std::array<int, kTabStops>& stops);
    [[nodiscard]] const std::array<int, kTabStops>& tabStops() const { return m_tabStops; }
    // How far the list scrolls horizontally, in pixels.
    void setExtent(int pixels);
    [[nodiscard]] int extent() const { return m_extent; }
    // The width of a line as the view measures it; without a view 8 pixels a
    // character, tabs expanded at 2 pixels a dialog unit.
    [[nodiscard]] int lineWidth(std::string_view line) const;

    // --- the user's side (the view, or a test acting as the user) ----------
    // The current line and the marked lines as the user left them.
    void userSelect(int current, const std::vector<int>& marked);
    // A click on a line as the extended selection of a list box takes it: alone
    // it marks only that line, with Ctrl it toggles the line, with Shift it marks
    // from the anchor to it.
    void userClick(int row, Modifiers modifiers = {});
    void userDoubleClick(int row);
    // A key: the owner sees it first; Up, Down, Home, End, Page Up and Page Down
    // (a page of `pageLines`) move the current line, with Shift marking from the
    // anchor. True when the key was used.
    bool userKey(Key key, Modifiers modifiers = {}, int pageLines = 10);
    void userFocus(bool focused);
    [[nodiscard]] bool hasFocus() const { return m_focused; }

private:
    void markRange(int from, int to);
    void notifySelection();

    std::vector<std::string> m_lines;
    std::vector<std::uint8_t> m_marks;
    int m_markedCount = 0;
    int m_current = -1;
    int m_anchor = -1;
    std::array<int, kTabStops> m_tabStops{};
    int m_extent = 0;
    bool m_focused = false;
    LineListOwner* m_owner = nullptr;
    LineListView* m_view = nullptr;
};

}  // namespace platform
