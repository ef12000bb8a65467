// KALDLG: which country's calendar the planner starts with.
//
// setup/country_dialog.h. Three radio buttons in the group "Kalender:",
// "&Deutschland" preselected; "O&k" gives the checked country, "&Abbrechen" (and
// closing the dialog) gives none.

#pragma once
#include <optional>

#include "platform/forms.h"
#include "platform/services.h"

namespace setup {

enum class Country { Germany, Austria, Switzerland };

inline constexpr int kIdGermany = 101;
inline constexpr int kIdAustria = 102;
inline constexpr int kIdSwitzerland = 103;

[[nodiscard]] const platform::FormTemplate& countryForm();

[[nodiscard]] std::optional<Country> chooseCountry(platform::Services& services);

}  // namespace setup
