// CLIPDAUER: "Dauer anpassen", the fit of a pasted duration to the 5-minute
// grid: the appointment's text (static 101, first 100 characters), a fixed
// warning, "A&ufrunden" (radio 102, checked at the start) or "A&brunden" (radio
// 103), "Alle Termine &einzeln bestätigen" (check box 104), "O&k" and "&Abbruch"
// (help topic 607).

#pragma once
#include <optional>
#include <string_view>

#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kFitText = 101;
inline constexpr int kFitRoundUp = 102;
inline constexpr int kFitRoundDown = 103;
inline constexpr int kFitAskEach = 104;
inline constexpr int kDurationFitHelp = 607;

const platform::FormTemplate& durationFitForm();

struct DurationFit {
    bool roundUp = true;
    bool askEach = false;  // box 104: ask again for the next appointment
};

// The user's fit for the appointment with this text (ANSI); nullopt after
// "&Abbruch".
std::optional<DurationFit> askDurationFit(platform::Services& services, std::string_view text);

}  // namespace ui
