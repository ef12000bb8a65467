// platform/input.h
//
// Keys and mouse events as the painted controls and document windows receive them.

#pragma once

namespace platform {

enum class Key {
    Other,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Space,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class MouseButton { Left, Right, Middle };

struct MouseEvent {
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    bool doubleClick = false;
    Modifiers modifiers;
};

}  // namespace platform
