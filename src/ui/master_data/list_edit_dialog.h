// ABTLISTEDIT: the department or area list to add to, rename and delete from.
//
// List box 102 shows the names in list order; "&Neu" 103 adds an item through
// editItem, "&Editieren" 104 (or a double click) changes the selected one and
// beeps without a selection, "&Löschen" 105 deletes the selected one through
// deleteDepartment or deleteArea, O&k 1 closes, &Hilfe 500 (context 501).
// Every accepted change is written to the list's file at once. For the area
// list the caption is "Bereiche editieren" and label 101 "&Bereiche:".

#pragma once
#include "platform/forms.h"
#include "ui/master_data/master_data_commands.h"

namespace ui {

inline constexpr int kListEditLabel = 101;
inline constexpr int kListEditList = 102;
inline constexpr int kListEditNew = 103;
inline constexpr int kListEditEdit = 104;
inline constexpr int kListEditDelete = 105;
inline constexpr int kListEditHelp = 501;

const platform::FormTemplate& departmentListEditForm();
const platform::FormTemplate& areaListEditForm();

void runListEditDialog(MasterDataContext& context, MasterList which);

}  // namespace ui
