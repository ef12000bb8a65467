// BEREICHEDIT: name, normal duration, department and symbol of an area.
//
// editItem of the area list. The checks run on O&k in this order, each with
// its message and then the dialog again with the entries as they were: the
// normal duration a whole number of minutes from 5 to 1440 on the 5-minute
// grid ("Ungültige Zeitangabe (5-min.-Raster)!"), a name ("Kein Name
// angegeben!"), and no other area of that name with a to z compared as
// capitals ("Bereich bereits vorhanden!").

#pragma once
#include <string>

#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kAreaName = 101;
inline constexpr int kAreaDuration = 102;
inline constexpr int kAreaDepartment = 103;
inline constexpr int kAreaSymbol = 104;
inline constexpr int kAreaEditHelp = 503;

const platform::FormTemplate& areaEditForm();

// The line of the symbol list for code 1..255: a blank, the character, two
// blanks, "(#", the code, ")".
std::string symbolLine(int code);

// True when the user confirmed valid entries; `area` then holds them. The
// lists are not changed. The department is the first of that name in the list
// (an area of a list without departments keeps the one it has).
bool editItem(platform::Services& services, const master_data::AreaList& areas,
              const master_data::DepartmentList& departments, master_data::Area& area);

}  // namespace ui
