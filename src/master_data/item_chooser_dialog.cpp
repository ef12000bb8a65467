/*
 * Shows a modal list of departments or areas and turns the row the user picks into that item's
 * number. Each chooseItem overload hands its list and form to the shared template choose, which
 * copies the names into a ChooserProcedure and runs the dialog. The procedure fills the list box
 * in list order and records the picked row. After the dialog closes, choose looks that row up in
 * the list, so the list must keep its order while the dialog is open.
 */
#include "master_data/item_chooser_dialog.h"

#include <array>
#include <new>
#include <string>
#include <vector>

#include "util/messages.h"

namespace master_data {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

// ABTSEL and BERSEL differ only in the label above the list. The cancel button
// takes the r, since "&Abteilung:" has the A; Escape cancels as well.
constexpr std::array<ControlSpec, 5> itemSelectControls(std::string_view label) {
    return {
        ControlSpec{kItemSelectTitle, ControlKind::Static, "", 0, 0, 1, 2},
        ControlSpec{kItemSelectLabel, ControlKind::Static, label, 1, 0, 1, 2},
        ControlSpec{kItemSelectList, ControlKind::ListBox, "", 2, 0, 6, 2},
        ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 8, 0},
        ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abb&ruch", 8, 1},
    };
}

constexpr auto kAbtselControls = itemSelectControls("&Abteilung:");
constexpr auto kBerselControls = itemSelectControls("&Bereich:");

// Longer titles are cut to this many bytes; shorter ones pass unchanged.
constexpr std::size_t kMaxTitle = 255;

class ChooserProcedure final : public platform::DialogProcedure {
public:
    ChooserProcedure(std::vector<std::string> names, std::string_view title)
        : m_names(std::move(names)), m_title(title.substr(0, kMaxTitle)) {}

    void init(platform::Controls& c) override {
        c.setText(kItemSelectTitle, m_title);
        for (const std::string& name : m_names) {
            c.addItem(kItemSelectList, name);
        }
        // An empty list has no row 0 to select.
        if (!m_names.empty()) {
            c.setSelectedIndex(kItemSelectList, 0);
        }
        c.setFocus(kItemSelectList);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        const bool pick = (id == platform::kIdOk && event == platform::ControlEvent::Clicked) ||
                          (id == kItemSelectList && event == platform::ControlEvent::DoubleClicked);
        if (pick) {
            // Stored before the dialog ends because choose asks for it only after runDialog has
            // returned.
            m_chosen = c.selectedIndex(kItemSelectList);
            c.end(platform::kIdOk);
        } else if (id == platform::kIdCancel && event == platform::ControlEvent::Clicked) {
            c.end(platform::kIdCancel);
        }
    }

    [[nodiscard]] int chosen() const { return m_chosen; }

private:
    std::vector<std::string> m_names;
    std::string m_title;
    // Row index, not an item number; -1 until a pick, which itemAt treats as outside the list.
    int m_chosen = -1;
};

template <class List>
std::int16_t choose(platform::Services& services, const List& list,
                    const platform::FormTemplate& form, std::string_view title) {
    std::vector<std::string> names;
    // Running out of memory while copying the names is reported and then counts as no choice; the
    // dialog is not opened.
    try {
        names.reserve(list.items().size());
        for (const auto& item : list.items()) {
            names.push_back(item.name);
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(services);
        return NoSelection;
    }
    ChooserProcedure procedure(std::move(names), title);
    if (services.runDialog(form, procedure) != platform::kIdOk) {
        return NoSelection;
    }
    // OK on an empty list chooses nothing; that is no list error.
    if (list.empty()) {
        return NoSelection;
    }
    // Rows and list positions match because the names were added in order to an unsorted box.
    // Picking the third row gives index 2, and the result is the number of the item at position 2,
    // whatever that number is. An index of -1 shows the list error and gives NoSelection.
    const auto* item = itemAtOrReport(list, procedure.chosen(), services);
    return item == nullptr ? NoSelection : item->number;
}

}  // namespace

const platform::FormTemplate& abtselForm() {
    // Built on the first call; later calls return the same object, so the reference stays valid.
    static const platform::FormTemplate form{"ABTSEL", "Abteilung auswählen", 0, kAbtselControls};
    return form;
}

const platform::FormTemplate& berselForm() {
    static const platform::FormTemplate form{"BERSEL", "Bereich auswählen", 0, kBerselControls};
    return form;
}

std::int16_t chooseItem(platform::Services& services, const DepartmentList& list,
                        std::string_view title) {
    return choose(services, list, abtselForm(), title);
}

std::int16_t chooseItem(platform::Services& services, const AreaList& list,
                        std::string_view title) {
    return choose(services, list, berselForm(), title);
}

}  // namespace master_data
