// WDVSEL: the kind of a follow-up rule; from there the dialog of that kind.
//
// editFollowUp is what EDITTERM's button "&Wiedervorlage:" does: WDVSEL offers
// the eight kinds (the one of the current rule checked), "O&k" opens the dialog
// of the checked kind (ui/followup/*_dialog.h), "Keine Wiedervorlage" removes the
// rule, "&Abbruch" changes nothing. The dialogs edit the caller's copy of the
// rule; it reaches the appointment only when EDITTERM is confirmed.

#pragma once
#include "calendar/calendar.h"
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// What the follow-up dialogs work with; everything must outlive the call.
struct FollowUpContext {
    platform::Services& services;
    calendar::Calendar& calendar;  // weekday and holiday names, type letter, current date
    CalendarNoticeSink& notices;   // for the date dialog of WDVJAHR
};

namespace followup_kind_form {
inline constexpr int kHelpTopic = 605;       // in the help file; the dialog has no help button
inline constexpr int kDaily = 101;           // "&Täglich": WDVTAG
inline constexpr int kMonthlyDate = 102;     // "&Monatlich-Datum": WDVMONATDATUM
inline constexpr int kMonthlyWeek = 103;     // "M&onatlich-Woche": WDVMONATWOCHE
inline constexpr int kMonthlyWeekday = 104;  // "Mo&natlich-Wochentag": WDVMONATWT
inline constexpr int kYearly = 105;          // "&Jährlich": WDVJAHR
inline constexpr int kWeekly = 106;          // "&Wöchentlich": WDVWOCHE
inline constexpr int kDateAndWeekday = 107;  // "&Datum+Wochentag": WDVBEIDES
inline constexpr int kHoliday = 108;         // "&Feiertag": WDVFT
inline constexpr int kNoFollowUp = 3;        // "Keine Wiedervorlage"
}  // namespace followup_kind_form

const platform::FormTemplate& followUpKindForm();

// The radio button of WDVSEL checked for a rule of this kind: 0, 1, 2 and any
// unknown kind give "&Täglich"; 3 and 4 "&Monatlich-Datum"; 5 to 10 the buttons
// 103 to 108.
int kindButtonOf(std::uint8_t kind);

// Runs WDVSEL and the chosen kind's dialog on `rule`. True when the rule was
// changed (a kind dialog accepted or removed it, or "Keine Wiedervorlage" was
// used); the caller then shows its new description. False leaves it as it was.
bool editFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
