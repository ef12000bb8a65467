// ui/calendar/navigation.h
//
// How the calendar windows and the date dialog move the calendar's current date:
// the navigation buttons, the keys of the content controls and the date entry
// "Dat&um ändern". The stepping operations of the calendar refuse to leave
// 1582..2399, so the date simply stays at the ends of the range.

#pragma once
#include <array>
#include <cstddef>

#include "calendar/calendar.h"
#include "platform/forms.h"
#include "platform/input.h"
#include "platform/services.h"
#include "ui/form_controls.h"

namespace ui {

// Navigation buttons shared by the three windows and DATEDLG.
inline constexpr int kIdDayForward = 201;
inline constexpr int kIdDayBack = 202;
inline constexpr int kIdWeekForward = 203;
inline constexpr int kIdWeekBack = 204;
inline constexpr int kIdMonthBack = 205;
inline constexpr int kIdMonthForward = 206;
inline constexpr int kIdYearBack = 207;
inline constexpr int kIdYearForward = 208;
inline constexpr int kIdChangeDate = 209;

// The characters a typed date may have: as many as the one-line input dialog takes.
inline constexpr int kTypedDateLimit = 255;

// The navigation buttons as controls: the content sits in row 0 over both button
// columns; the buttons follow two per row, each half as wide as the content.
inline constexpr std::array kNavigationButtons = {
    ControlSpec{kIdDayBack, ControlKind::PushButton, "<- T&ag", 1, 0},
    ControlSpec{kIdDayForward, ControlKind::PushButton, "Ta&g ->", 1, 1},
    ControlSpec{kIdWeekBack, ControlKind::PushButton, "<- &Woche", 2, 0},
    ControlSpec{kIdWeekForward, ControlKind::PushButton, "W&oche ->", 2, 1},
    ControlSpec{kIdMonthBack, ControlKind::PushButton, "<- &Monat", 3, 0},
    ControlSpec{kIdMonthForward, ControlKind::PushButton, "Mo&nat ->", 3, 1},
    ControlSpec{kIdYearBack, ControlKind::PushButton, "<- &Jahr", 4, 0},
    ControlSpec{kIdYearForward, ControlKind::PushButton, "Jah&r ->", 4, 1},
};

// The content control, the navigation buttons, then the controls of the kind.
template <std::size_t N>
constexpr std::array<ControlSpec, N + 1 + kNavigationButtons.size()> withNavigation(
    const ControlSpec& content, const std::array<ControlSpec, N>& rest) {
    std::array<ControlSpec, N + 1 + kNavigationButtons.size()> all{};
    std::size_t i = 0;
    all[i++] = content;
    for (const auto& button : kNavigationButtons) {
        all[i++] = button;
    }
    for (const auto& control : rest) {
        all[i++] = control;
    }
    return all;
}

inline constexpr ControlSpec kChangeDateFullRow{
    kIdChangeDate, ControlKind::PushButton, "Dat&um ändern", 5, 0, 1, 2};

// Steps the current date for button 201..208. False for any other id.
bool navigationButton(calendar::Calendar& calendar, int id);

// The keys of the grid and the text areas: arrows by day and week (with Ctrl by
// month and year), Page Up/Down by 10 years (with Ctrl by 100), Home and End to
// the ends of the range. False for a key that is not one of these; the caller
// passes it on.
bool navigationKey(calendar::Calendar& calendar, platform::Key key, platform::Modifiers modifiers);

// The date entry: asks for a new date with the current one (blanks removed) as
// the default. True when a valid date became the current date; a cancelled
// input changes nothing, an invalid one has shown "Datum ungültig!".
bool enterDate(platform::Services& services, calendar::Calendar& calendar);

}  // namespace ui
