// resources/forms_book.h
//
// The dialogs of the appointment book: the list of free periods (TERMSEL), the
// times within one period (ZEITSEL) and the conflict dialog (TERMANPASSEN).

#pragma once
#include "platform/forms.h"

namespace resources {

// TERMSEL: list box 102 (with tab stops), O&k 1, &Abbruch 2.
inline constexpr int kTermselList = 102;
const platform::FormTemplate& termselForm();

// ZEITSEL: static 101 (the date), list box 102, O&k 1, &Abbruch 2.
inline constexpr int kZeitselDate = 101;
inline constexpr int kZeitselList = 102;
const platform::FormTemplate& zeitselForm();

// TERMANPASSEN: static 103 (the appointment, two lines), static 101 (the
// problem), icon 102; &Abbrechen 2, &Freien Termin suchen 1 (default),
// &Dauer anpassen 3.
inline constexpr int kConflictAppointment = 103;
inline constexpr int kConflictProblem = 101;
inline constexpr int kConflictIcon = 102;
inline constexpr int kConflictCancel = 2;
inline constexpr int kConflictFindFree = 1;
inline constexpr int kConflictAdjust = 3;
const platform::FormTemplate& conflictForm();

}  // namespace resources
