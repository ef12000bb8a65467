#include "resources/forms_book.h"

#include <array>

namespace resources {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kTermselControls = {
    ControlSpec{-1, ControlKind::Static, "&Freie Zeiträume:", 0, 0, 1, 2},
    ControlSpec{kTermselList, ControlKind::ListBox, "", 1, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 7, 1},
};

constexpr std::array kZeitselControls = {
    ControlSpec{-1, ControlKind::Static, "&Zeiten am", 0, 0},
    ControlSpec{kZeitselDate, ControlKind::Static, "", 0, 1},
    ControlSpec{kZeitselList, ControlKind::ListBox, "", 1, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 7, 1},
};

constexpr std::array kConflictControls = {
    ControlSpec{kConflictIcon, ControlKind::Icon, "QUESTION", 0, 0, 2, 1},
    ControlSpec{kConflictAppointment, ControlKind::Static, "", 0, 1, 2, 3},
    ControlSpec{kConflictProblem, ControlKind::Static, "", 2, 1, 1, 3},
    ControlSpec{kConflictCancel, ControlKind::PushButton, "&Abbrechen", 3, 1},
    ControlSpec{kConflictFindFree, ControlKind::DefaultButton, "&Freien Termin suchen", 3, 2},
    ControlSpec{kConflictAdjust, ControlKind::PushButton, "&Dauer anpassen", 3, 3},
};

}  // namespace

const platform::FormTemplate& termselForm() {
    static const platform::FormTemplate form{"TERMSEL", "Termin auswählen", 0, kTermselControls};
    return form;
}

const platform::FormTemplate& zeitselForm() {
    static const platform::FormTemplate form{"ZEITSEL", "Zeit auswählen", 0, kZeitselControls};
    return form;
}

const platform::FormTemplate& conflictForm() {
    static const platform::FormTemplate form{"TERMANPASSEN", "Fehler!", 0, kConflictControls};
    return form;
}

}  // namespace resources
