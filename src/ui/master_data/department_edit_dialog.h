// "Abteilung ändern": the one-line input dialog that names a department.
//
// editItem of the department list. The name must not be empty ("Kein Name
// angegeben!") and no other department (another number) may have it when the
// letters a to z are compared as capitals ("Abteilung bereits vorhanden!");
// umlauts keep their case, so "ä" and "Ä" are different names. After each
// refusal the dialog comes again with what the user typed.

#pragma once
#include "master_data/department_list.h"
#include "platform/services.h"

namespace ui {

// True when the user confirmed a valid name; `department` then has it. The
// list is not changed.
bool editItem(platform::Services& services, const master_data::DepartmentList& list,
              master_data::Department& department);

}  // namespace ui
