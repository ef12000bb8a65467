#include "ui/master_data/master_data_commands.h"

#include "ui/master_data/edit_warning_dialog.h"
#include "ui/master_data/list_edit_dialog.h"

namespace ui {

void editMasterData(MasterDataContext& context, MasterList which) {
    if (!confirmMasterDataEditing(context.services)) {
        return;
    }
    // Lists and overviews hold numbers and names that the editing may change.
    context.book.listener.closeViews();
    runListEditDialog(context, which);
    if (which == MasterList::Departments) {
        if (context.departments.modified()) {
            (void)master_data::saveList(context.listFiles, context.departments);
        }
    } else if (context.areas.modified()) {
        (void)master_data::saveList(context.listFiles, context.areas);
    }
}

}  // namespace ui
