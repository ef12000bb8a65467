// ui/master_data/master_data_commands.h
//
// Commands 101 "&Abteilung..." and 102 "B&ereich..." of the menu Datei: the
// warning EDITWARNUNG, then every list and day overview window is closed
// (their lines may no longer fit the lists), then the list dialog ABTLISTEDIT
// on the chosen list. Each accepted change is written to its list file at
// once; the list is written once more when the dialog closes if it is still
// marked changed (a save that failed earlier is tried again).

#pragma once
#include "appointments/book_context.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/services.h"

namespace ui {

// What the editing of departments and areas works on; the application owns
// all of it.
struct MasterDataContext {
    platform::Services& services;
    // The book, who hears of stored changes and closes the views (the main
    // frame), the areas, the calendar and the working hours.
    appointments::BookContext book;
    master_data::DepartmentList& departments;
    master_data::AreaList& areas;  // the same list as book.areas
    master_data::ListFiles listFiles;
};

enum class MasterList { Departments, Areas };

// Commands 101 (Departments) and 102 (Areas).
void editMasterData(MasterDataContext& context, MasterList which);

}  // namespace ui
