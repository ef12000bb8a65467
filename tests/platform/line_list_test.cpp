/*
 * Drives a LineList without a window, through the same kind of clicks and keys a user would give
 * it. The list keeps a current line, a set of marked lines and the anchor from which Shift
 * extends, and the tests follow how these three change together. The expected values build on each
 * other within a test, so a step cannot be moved or dropped without changing those after it. An
 * owner object counts selection changes, records double clicks and may take a key before the list
 * does.
 */
#include "platform/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Key;
using platform::LineList;
using platform::Modifiers;

// The first flag is Shift and the second is Ctrl.
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};

std::vector<std::string> lines(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.push_back("Zeile " + std::to_string(i));
    }
    return out;
}

struct Owner final : platform::LineListOwner {
    void lineSelectionChanged(LineList&) override { ++changes; }
    void lineDoubleClicked(LineList& list) override { doubleClicked.push_back(list.current()); }
    // Claims Enter alone; a true result means the owner has dealt with the key.
    bool lineListKey(LineList&, Key key, Modifiers) override { return key == Key::Enter; }
    int changes = 0;
    std::vector<int> doubleClicked;
};

TEST(LineList, ClicksMarkAsAnExtendedSelectionListBoxDoes) {
    LineList list;
    Owner owner;
    list.setOwner(&owner);
    list.setLines(lines(10));
    // After setLines the first line is current but not marked; the two states are separate.
    EXPECT_EQ(list.current(), 0);
    EXPECT_TRUE(list.markedRows().empty());

    list.userClick(2);
    list.userClick(5, kShift);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(list.current(), 5);
    // Shift again runs from the same anchor, the other way.
    list.userClick(0, kShift);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{0, 1, 2}));
    // Ctrl toggles one line and moves the anchor there.
    list.userClick(7, kCtrl);
    list.userClick(1, kCtrl);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{0, 2, 7}));
    list.userClick(9, kShift);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A plain click marks only its line.
    list.userClick(4);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{4}));
    // One change for each of the seven clicks so far; filling the list is not reported.
    EXPECT_EQ(owner.changes, 7);
    list.userDoubleClick(6);
    EXPECT_EQ(owner.doubleClicked, (std::vector<int>{6}));
    EXPECT_EQ(list.markedRows(), (std::vector<int>{6}));
}

TEST(LineList, KeysMoveTheCurrentLineAndShiftExtends) {
    LineList list;
    Owner owner;
    list.setOwner(&owner);
    list.setLines(lines(30));
    struct KeyCase {
        const char* name;
        Key key;
        Modifiers modifiers;
        int current;
        std::vector<int> marked;
    };
    const KeyCase cases[] = {
        {"down from the first line", Key::Down, {}, 1, {1}},
        {"shift and page down marks a page",
         Key::PageDown,
         kShift,
         11,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"ctrl moves the focus only", Key::Down, kCtrl, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"ctrl and space marks the focus line too",
         Key::Space,
         kCtrl,
         12,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"end", Key::End, {}, 29, {29}},
        {"down at the end stays", Key::Down, {}, 29, {29}},
        {"home", Key::Home, {}, 0, {0}},
        {"up at the top stays", Key::Up, {}, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(list.userKey(c.key, c.modifiers, 10));
        EXPECT_EQ(list.current(), c.current);
        EXPECT_EQ(list.markedRows(), c.marked);
    }
    // The owner sees keys first.
    EXPECT_TRUE(list.userKey(Key::Enter));
    EXPECT_EQ(list.current(), 0);
    // Neither the owner nor the list uses F5, so the caller is told that the key is still free.
    EXPECT_FALSE(list.userKey(Key::F5));
}

TEST(LineList, MarksAndTheCurrentLineMoveWithInsertedAndRemovedLines) {
    LineList list;
    list.setLines(lines(5));
    list.userClick(1);
    list.userClick(3, kCtrl);
    ASSERT_EQ(list.current(), 3);
    // A line put in above shifts everything by one: marks 1 and 3 become 2 and 4, and current goes
    // from 3 to 4.
    list.insertLine(0, "neu");
    EXPECT_EQ(list.markedRows(), (std::vector<int>{2, 4}));
    EXPECT_EQ(list.current(), 4);
    EXPECT_EQ(list.line(0), "neu");
    list.removeLine(4);
    EXPECT_EQ(list.markedRows(), (std::vector<int>{2}));
    // The line that takes the removed current line's place becomes current.
    EXPECT_EQ(list.current(), 4);
    EXPECT_EQ(list.line(4), "Zeile 4");
    list.removeLine(4);
    EXPECT_EQ(list.current(), 3);
    while (list.count() > 0) {
        list.removeLine(0);
    }
    // An empty list has no current line, which is shown as -1, and it leaves keys unhandled.
    EXPECT_EQ(list.current(), -1);
    EXPECT_EQ(list.markedCount(), 0);
    EXPECT_FALSE(list.userKey(Key::Down));
}

TEST(LineList, LinesAreMeasuredWithTheirTabsExpandedAtTheStops) {
    LineList list;
    // The stops are in dialog units, so in pixels they lie at 24, 48, 88, 136 and 272. In "a\tb"
    // the text goes on at 24; "abcd" is 32 pixels wide and already past that, so its tab leads to
    // 48.
    list.setTabStops({12, 24, 44, 68, 136});
    // Without a view: 8 pixels a character, 2 pixels a dialog unit.
    EXPECT_EQ(list.lineWidth("abc"), 24);
    EXPECT_EQ(list.lineWidth("a\tb"), 24 + 8);
    EXPECT_EQ(list.lineWidth("\t\t\t\t\tx"), 272 + 8);
    // A column wider than its stop goes on to the next stop after it.
    EXPECT_EQ(list.lineWidth("abcd\tx"), 48 + 8);
}

}  // namespace
