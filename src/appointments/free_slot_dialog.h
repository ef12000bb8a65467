// TERMSEL, ZEITSEL: the free-slot search's choice of a free period and of a time
// within it.

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_context.h"
#include "platform/forms.h"

namespace appointments {

// TERMSEL: list box 102 (with tab stops), O&k 1, &Abbruch 2.
inline constexpr int kTermselList = 102;
const platform::FormTemplate& termselForm();

// ZEITSEL: static 101 (the date), list box 102, O&k 1, &Abbruch 2.
inline constexpr int kZeitselDate = 101;
inline constexpr int kZeitselList = 102;
const platform::FormTemplate& zeitselForm();

// The whole search with TERMSEL and ZEITSEL. True when the user picked a time;
// then a.date and a.start are set to it.
bool findFreeSlot(BookContext& context, Appointment& a);

}  // namespace appointments
