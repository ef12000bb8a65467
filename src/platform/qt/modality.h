// platform/qt/modality.h
//
// How modal the program's dialogs and message boxes are. The old ones were modal
// to the whole program, while the help viewer was a program of its own that
// stayed usable, so that a dialog's "&Hilfe" could be read beside the dialog.
// Here the viewer is a window of this process: a box owned by the main frame (or
// by a dialog on it) blocks that window family only, which is the whole program
// apart from the help viewer. Without an owner it blocks every window.

#pragma once
#include <QWidget>

namespace platform::qt {

inline Qt::WindowModality modalityFor(const QWidget* owner) {
    return owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal;
}

}  // namespace platform::qt
