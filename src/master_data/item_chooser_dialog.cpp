#include "appointments/item_chooser.h"

#include <new>
#include <string>
#include <vector>

#include "resources/forms_lists.h"
#include "util/messages.h"

namespace appointments {
namespace {

constexpr std::size_t kMaxTitle = 255;

class ChooserProcedure final : public platform::DialogProcedure {
public:
    ChooserProcedure(std::vector<std::string> names, std::string_view title)
        : m_names(std::move(names)), m_title(title.substr(0, kMaxTitle)) {}

    void init(platform::Controls& c) override {
        c.setText(resources::kItemSelectTitle, m_title);
        for (const std::string& name : m_names) {
            c.addItem(resources::kItemSelectList, name);
        }
        if (!m_names.empty()) {
            c.setSelectedIndex(resources::kItemSelectList, 0);
        }
        c.setFocus(resources::kItemSelectList);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        const bool pick =
            (id == platform::kIdOk && event == platform::ControlEvent::Clicked) ||
            (id == resources::kItemSelectList && event == platform::ControlEvent::DoubleClicked);
        if (pick) {
            m_chosen = c.selectedIndex(resources::kItemSelectList);
            c.end(platform::kIdOk);
        } else if (id == platform::kIdCancel && event == platform::ControlEvent::Clicked) {
            c.end(platform::kIdCancel);
        }
    }

    [[nodiscard]] int chosen() const { return m_chosen; }

private:
    std::vector<std::string> m_names;
    std::string m_title;
    int m_chosen = -1;
};

template <class List>
std::int16_t choose(platform::Services& services, const List& list,
                    const platform::FormTemplate& form, std::string_view title) {
    std::vector<std::string> names;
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
    const auto* item = itemAtOrReport(list, procedure.chosen(), services);
    return item == nullptr ? NoSelection : item->number;
}

}  // namespace

std::int16_t chooseItem(platform::Services& services, const DepartmentList& list,
                        std::string_view title) {
    return choose(services, list, resources::abtselForm(), title);
}

std::int16_t chooseItem(platform::Services& services, const AreaList& list,
                        std::string_view title) {
    return choose(services, list, resources::berselForm(), title);
}

}  // namespace appointments
