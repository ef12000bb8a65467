// ABTLISTEDIT: the list dialog of the department and area lists.

#include "ui/master_data/list_edit_dialog.h"

#include <algorithm>
#include <array>

#include "appointments/item_deletion.h"
#include "master_data/list_files.h"
#include "platform/context_help.h"
#include "ui/form_controls.h"
#include "ui/master_data/area_edit_dialog.h"
#include "ui/master_data/delete_question_dialog.h"
#include "ui/master_data/department_edit_dialog.h"
#include "util/messages.h"

namespace ui {
namespace {

// Runs one list dialog for two master lists: a Kind struct supplies the list, the new item, the
// edit dialog and the deletion, and the procedure template holds the shared steps. Adding and
// editing work on a separate item, change the list once the user confirms, save it, and touch the
// list box last. Deletion goes through the appointments code instead, and the list box then
// follows what is left in the list. List box lines and list positions must stay equal, since the
// selected line serves directly as the index into the list.
constexpr std::array kDepartmentControls = {
    ControlSpec{kListEditLabel, ControlKind::Static, "&Abteilung:", 0, 0},
    ControlSpec{kListEditList, ControlKind::ListBox, "", 1, 0, 6, 1},
    ControlSpec{kListEditNew, ControlKind::PushButton, "&Neu", 1, 1},
    ControlSpec{kListEditEdit, ControlKind::PushButton, "&Editieren", 2, 1},
    ControlSpec{kListEditDelete, ControlKind::PushButton, "&Löschen", 3, 1},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 5, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 6, 1},
};

// Only the label's text differs; the ids stay the same, so one procedure serves both tables.
constexpr auto kAreaControls = withText(kDepartmentControls, kListEditLabel, "&Bereiche:");

// What differs between the two lists.
struct DepartmentKind {
    using List = master_data::DepartmentList;
    static List& list(MasterDataContext& c) { return c.departments; }
    static master_data::Department fresh(MasterDataContext& c) { return c.departments.newItem(); }
    static bool edit(MasterDataContext& c, master_data::Department& d) {
        return editItem(c.services, c.departments, d);
    }
    static bool remove(appointments::DeletionContext& d, std::int16_t number) {
        return appointments::deleteDepartment(d, number);
    }
};

struct AreaKind {
    using List = master_data::AreaList;
    static List& list(MasterDataContext& c) { return c.areas; }
    // Unlike a department, a new area is made with the department list at hand.
    static master_data::Area fresh(MasterDataContext& c) { return c.areas.newItem(c.departments); }
    static bool edit(MasterDataContext& c, master_data::Area& a) {
        return editItem(c.services, c.areas, c.departments, a);
    }
    static bool remove(appointments::DeletionContext& d, std::int16_t number) {
        return appointments::deleteArea(d, number);
    }
};

// Kind is resolved at compile time and has only static members; the data itself stays in the
// context, which must outlive the dialog.
template <class Kind>
class ListEditProcedure final : public platform::HelpDialog {
public:
    explicit ListEditProcedure(MasterDataContext& context)
        : HelpDialog(context.services.help(), kListEditHelp), m_context(context) {}

    void init(platform::Controls& c) override {
        c.clearItems(kListEditList);
        for (const auto& item : list().items()) {
            c.addItem(kListEditList, item.name);
        }
        // An empty list gets -1, no selection; otherwise the first line is selected.
        c.setSelectedIndex(kListEditList, list().empty() ? -1 : 0);
        c.setFocus(kListEditList);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        using platform::ControlEvent;
        // Tested first, because the next branch drops every event that is not a click, such as a
        // double click on another control.
        if (id == kListEditList && event == ControlEvent::DoubleClicked) {
            editSelected(c);
        } else if (event != ControlEvent::Clicked) {
            return;
        } else if (id == kListEditNew) {
            addNew(c);
        } else if (id == kListEditEdit) {
            editSelected(c);
        } else if (id == kListEditDelete) {
            deleteSelected(c);
        } else {
            // Clicks not handled here, such as those on O&k and &Hilfe, are left to the base
            // class.
            HelpDialog::command(c, id, event);
        }
    }

private:
    typename Kind::List& list() { return Kind::list(m_context); }

    // Writes the list; when it cannot be written (the user gave up at the
    // error) the list goes back to `before`, so that nothing of this run
    // refers to an item that the next start will not know.
    bool saveOr(typename Kind::List before) {
        if (master_data::saveList(m_context.listFiles, list())) {
            return true;
        }
        // Read before the assignment replaces the whole list: the flag keeps its value from after
        // the save attempt, not the older one in `before`.
        const bool backupMade = list().backupMade();
        list() = std::move(before);
        list().setBackupMade(backupMade);
        return false;
    }

    void addNew(platform::Controls& c) {
        auto item = Kind::fresh(m_context);
        if (!Kind::edit(m_context, item)) {
            return;
        }
        // Copied now, because the item is moved into the list before the list box needs its name.
        const std::string name = item.name;
        // The copy must precede the change, as saveOr restores the list from it.
        typename Kind::List before = list();
        if (!list().add(std::move(item))) {
            util::outOfMemoryMessage(m_context.services);
            return;
        }
        if (!saveOr(std::move(before))) {
            return;
        }
        c.addItem(kListEditList, name);
        c.setSelectedIndex(kListEditList, list().count() - 1);
    }

    void editSelected(platform::Controls& c) {
        const int line = c.selectedIndex(kListEditList);
        const auto* current = list().itemAt(line);
        if (current == nullptr) {
            m_context.services.beep();
            return;
        }
        // Editing a copy leaves the list untouched when the user cancels.
        auto edited = *current;
        if (!Kind::edit(m_context, edited)) {
            return;
        }
        const std::string name = edited.name;
        typename Kind::List before = list();
        list().replaceAt(line, std::move(edited));
        if (!saveOr(std::move(before))) {
            return;
        }
        // The line is replaced by removing and reinserting it at the same index, so the other
        // lines keep their places; the selection is then set again.
        c.removeItem(kListEditList, line);
        c.insertItem(kListEditList, line, name);
        c.setSelectedIndex(kListEditList, line);
    }

    void deleteSelected(platform::Controls& c) {
        const int line = c.selectedIndex(kListEditList);
        const auto* current = list().itemAt(line);
        if (current == nullptr) {
            return;
        }
        // Kept by value, since `current` points into the list that the deletion may change.
        const std::int16_t number = current->number;
        DeletionDialogs questions(m_context.services);
        appointments::DeletionContext deletion{m_context.book, m_context.departments,
                                               m_context.areas, m_context.listFiles, questions};
        (void)Kind::remove(deletion, number);
        // The list itself, not the result of the deletion, decides whether the line goes, so a
        // line disappears only when its item has.
        const auto& items = list().items();
        const bool gone = std::none_of(items.begin(), items.end(), [number](const auto& item) {
            return item.number == number;
        });
        if (gone) {
            c.removeItem(kListEditList, line);
            const int left = c.itemCount(kListEditList);
            c.setSelectedIndex(kListEditList, left == 0 ? -1 : std::min(line, left - 1));
        }
    }

    MasterDataContext& m_context;
};

}  // namespace

const platform::FormTemplate& departmentListEditForm() {
    static const platform::FormTemplate form{"ABTLISTEDIT", "Abteilung editieren", kListEditHelp,
                                             kDepartmentControls};
    return form;
}

const platform::FormTemplate& areaListEditForm() {
    static const platform::FormTemplate form{"ABTLISTEDIT", "Bereiche editieren", kListEditHelp,
                                             kAreaControls};
    return form;
}

// The dialog's result is not used, because changes are stored while it runs and closing it has
// nothing to confirm or undo.
void runListEditDialog(MasterDataContext& context, MasterList which) {
    if (which == MasterList::Departments) {
        ListEditProcedure<DepartmentKind> procedure(context);
        context.services.runDialog(departmentListEditForm(), procedure);
    } else {
        ListEditProcedure<AreaKind> procedure(context);
        context.services.runDialog(areaListEditForm(), procedure);
    }
}

}  // namespace ui
