// appointments/item_chooser.h
//
// The selection dialogs ABTSEL and BERSEL: a list box of all names in list order
// (the first selected), the caller's title above it, OK and Cancel. OK or a double
// click gives the number of the selected item; Cancel, or an empty list, gives
// NoSelection.

#pragma once
#include <cstdint>
#include <string_view>

#include "appointments/department_list.h"
#include "platform/services.h"

namespace appointments {

std::int16_t chooseItem(platform::Services& services, const DepartmentList& list,
                        std::string_view title);
std::int16_t chooseItem(platform::Services& services, const AreaList& list, std::string_view title);

}  // namespace appointments
