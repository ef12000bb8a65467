// FTDLG, WTDLG, MONDLG: renaming an entry of the shared list box of names.

#include "ui/calendar/name_list_box.h"

#include "resources/string_table.h"

namespace ui {

namespace {
constexpr int kNamePrompt = 42;
}  // namespace

bool isRenameRequest(int id, platform::ControlEvent event, int listId, int editId) {
    return (id == editId && event == platform::ControlEvent::Clicked) ||
           (id == listId && event == platform::ControlEvent::DoubleClicked);
}

int selectedName(platform::Services& services, const platform::Controls& controls, int listId,
                 std::size_t count) {
    const int index = controls.selectedIndex(listId);
    // The result subscripts the caller's names, so with a count of 7 the indexes 0 to 6 pass and
    // anything else ends in the beep.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        services.beep();
        return -1;
    }
    return index;
}

void renameEntry(platform::Services& services, platform::Controls& controls, int listId, int index,
                 int captionId, std::string& name) {
    const auto typed =
        services.inputText(resources::loadString(captionId), resources::loadString(kNamePrompt),
                           name, kCalendarNameLimit);
    if (!typed) {
        return;
    }
    // Cut here as well, so the limit holds whatever length the input returns.
    name = typed->substr(0, kCalendarNameLimit);
    // The text is replaced by removing the entry and inserting it at the same index, which keeps
    // list and names in the same order. The selection is set last because the selected entry was
    // the one removed.
    controls.removeItem(listId, index);
    controls.insertItem(listId, index, name);
    controls.setSelectedIndex(listId, index);
}

}  // namespace ui
