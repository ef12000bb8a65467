// VORSCHAUDLG: the next ten dates of an appointment's follow-up rule, one a line
// (weekday, date, the day's holiday), without changing anything (command 115).
//
// The dates are those a planning run would make, each worked out from the one
// before. A rule that gives fewer than ten shows those and then the line
// "Fehler!" where the missing dates would stand, so a rule that ends is told
// apart from one that goes on.

#pragma once
#include <string>

#include "appointments/appointment.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace calendar {
class Calendar;
}

namespace ui {

inline constexpr int kPreviewText = 101;
inline constexpr int kPreviewDates = 10;

const platform::FormTemplate& previewForm();

// The dialog's text (ANSI): up to ten lines, each ended by CR, and the marker
// line when there are fewer.
std::string previewText(const calendar::Calendar& calendar, const appointments::Appointment& a);

// "Keine Wiedervorlage angegeben!" for an appointment without a rule; else the dialog.
void showPreview(platform::Services& services, const calendar::Calendar& calendar,
                 const appointments::Appointment& a);

}  // namespace ui
