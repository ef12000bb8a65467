// platform/qt/key_mapping.h
//
// Keys between Qt and the program's own key names.

#pragma once
#include <QKeySequence>
#include <Qt>

#include "platform/input.h"

namespace platform::qt {

// Key::Other for every key the program has no name for.
Key toKey(int qtKey);
Modifiers toModifiers(Qt::KeyboardModifiers modifiers);
// An empty sequence for Key::Other.
QKeySequence toKeySequence(Key key, Modifiers modifiers);

}  // namespace platform::qt
