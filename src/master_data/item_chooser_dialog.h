// ABTSEL, BERSEL: the selection dialogs of the department and area lists.
//
// Both are a list box of all names in list order (the first selected), the
// caller's title above it, OK and Cancel. OK or a double click gives the number
// of the selected item; Cancel, or an empty list, gives NoSelection.

#pragma once
#include <cstdint>
#include <string_view>

#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace master_data {

// ABTSEL and BERSEL share their controls and differ in caption and label. Static
// 103 is the caller's title, label 101 names the list, list box 102 (not sorted)
// holds the names, O&k 1 and &Abbruch 2.
inline constexpr int kItemSelectLabel = 101;
inline constexpr int kItemSelectList = 102;
inline constexpr int kItemSelectTitle = 103;

const platform::FormTemplate& abtselForm();
const platform::FormTemplate& berselForm();

std::int16_t chooseItem(platform::Services& services, const DepartmentList& list,
                        std::string_view title);
std::int16_t chooseItem(platform::Services& services, const AreaList& list, std::string_view title);

}  // namespace master_data
