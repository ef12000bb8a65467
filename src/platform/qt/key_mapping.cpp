/*
 * Translates keys and modifiers between Qt and the platform's own types, in both directions. One
 * table serves both ways: toKey searches it by Qt key, toKeySequence by platform key. The trip is
 * not fully reversible, since toKey folds two extra Qt keys into Enter and Tab, while
 * toKeySequence gives back just the table's key.
 */
#include "platform/qt/key_mapping.h"

#include <array>
#include <utility>

namespace platform::qt {
namespace {

// The size must equal the number of rows: a spare slot would be zero-filled and still take part in
// both searches.
constexpr std::array<std::pair<Key, Qt::Key>, 27> kKeys = {{
    {Key::Left, Qt::Key_Left},     {Key::Right, Qt::Key_Right},
    {Key::Up, Qt::Key_Up},         {Key::Down, Qt::Key_Down},
    {Key::Home, Qt::Key_Home},     {Key::End, Qt::Key_End},
    {Key::PageUp, Qt::Key_PageUp}, {Key::PageDown, Qt::Key_PageDown},
    {Key::Enter, Qt::Key_Return},  {Key::Escape, Qt::Key_Escape},
    {Key::Tab, Qt::Key_Tab},       {Key::Backspace, Qt::Key_Backspace},
    {Key::Delete, Qt::Key_Delete}, {Key::Insert, Qt::Key_Insert},
    {Key::Space, Qt::Key_Space},   {Key::F1, Qt::Key_F1},
    {Key::F2, Qt::Key_F2},         {Key::F3, Qt::Key_F3},
    {Key::F4, Qt::Key_F4},         {Key::F5, Qt::Key_F5},
    {Key::F6, Qt::Key_F6},         {Key::F7, Qt::Key_F7},
    {Key::F8, Qt::Key_F8},         {Key::F9, Qt::Key_F9},
    {Key::F10, Qt::Key_F10},       {Key::F11, Qt::Key_F11},
    {Key::F12, Qt::Key_F12},
}};

}  // namespace

Key toKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Enter:  // the number block's Enter is Enter as well
            return Key::Enter;
        case Qt::Key_Backtab:  // Shift+Tab arrives as its own key
            return Key::Tab;
        default:
            break;
    }
    for (const auto& [key, qt] : kKeys) {
        if (qt == qtKey) {
            return key;
        }
    }
    return Key::Other;
}

Modifiers toModifiers(Qt::KeyboardModifiers modifiers) {
    Modifiers result;
    // Other Qt modifiers, such as Meta or the keypad flag, are dropped.
    result.shift = modifiers.testFlag(Qt::ShiftModifier);
    result.control = modifiers.testFlag(Qt::ControlModifier);
    result.alt = modifiers.testFlag(Qt::AltModifier);
    return result;
}

QKeySequence toKeySequence(Key key, Modifiers modifiers) {
    for (const auto& [k, qt] : kKeys) {
        if (k != key) {
            continue;
        }
        // Control and Shift with Key::F5 gives Ctrl+Shift+F5; with no modifier set, the sequence
        // is the bare key.
        Qt::KeyboardModifiers mods;
        if (modifiers.shift) {
            mods |= Qt::ShiftModifier;
        }
        if (modifiers.control) {
            mods |= Qt::ControlModifier;
        }
        if (modifiers.alt) {
            mods |= Qt::AltModifier;
        }
        return QKeySequence(QKeyCombination(mods, qt));
    }
    // Key::Other has no row, so it ends here with an empty sequence.
    return {};
}

}  // namespace platform::qt
