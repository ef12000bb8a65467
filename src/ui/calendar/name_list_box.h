// FTDLG, WTDLG, MONDLG: the list box of names the three dialogs share. It shows
// the names with the first selected; "&Edit" or a double click renames the
// selected one in place through the one-line input dialog.

#pragma once
#include <cstddef>
#include <string>

#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

// The platform's input dialog takes a name of at most this many characters,
// which is also what the length byte of the calendar file can hold.
inline constexpr int kCalendarNameLimit = 255;

// Fills list box `listId` with `nameOf(item)` of each item; the first is selected.
template <class Items, class NameOf>
void fillNameList(platform::Controls& controls, int listId, const Items& items, NameOf nameOf) {
    controls.clearItems(listId);
    for (const auto& item : items) {
        controls.addItem(listId, nameOf(item));
    }
    controls.setSelectedIndex(listId, items.empty() ? -1 : 0);
}

// A click on the edit button `editId` or a double click in the list `listId`.
bool isRenameRequest(int id, platform::ControlEvent event, int listId, int editId);

// The selected index of `listId` below `count`, or -1 after a beep.
int selectedName(platform::Services& services, const platform::Controls& controls, int listId,
                 std::size_t count);

// Asks for a new text of `name` (caption: string `captionId`); a confirmed one,
// cut to kCalendarNameLimit, replaces `name` and the list's entry `index`,
// which stays selected. A cancelled input changes nothing.
void renameEntry(platform::Services& services, platform::Controls& controls, int listId, int index,
                 int captionId, std::string& name);

}  // namespace ui
