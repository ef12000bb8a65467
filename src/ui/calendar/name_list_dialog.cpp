#include "ui/calendar/name_list_dialog.h"

#include <string>
#include <vector>

#include "resources/string_table.h"
#include "ui/calendar/calendar_forms.h"

namespace ui {

namespace ids = ui::calendar_forms;

namespace {

// The platform's input dialog takes a name of at most this many characters,
// which is also what the length byte of the calendar file can hold.
constexpr int kNameLimit = 255;

class NameListDialog final : public platform::DialogProcedure {
public:
    NameListDialog(platform::Services& services, std::vector<std::string>& names, int captionId)
        : m_services(services), m_names(names), m_captionId(captionId) {}

    void init(platform::Controls& controls) override {
        controls.clearItems(ids::kIdNameList);
        for (const auto& name : m_names) {
            controls.addItem(ids::kIdNameList, name);
        }
        controls.setSelectedIndex(ids::kIdNameList, m_names.empty() ? -1 : 0);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        const bool edit =
            (id == ids::kIdNameEdit && event == platform::ControlEvent::Clicked) ||
            (id == ids::kIdNameList && event == platform::ControlEvent::DoubleClicked);
        if (edit) {
            editSelected(controls);
            return;
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    void editSelected(platform::Controls& controls) {
        const int index = controls.selectedIndex(ids::kIdNameList);
        if (index < 0 || static_cast<std::size_t>(index) >= m_names.size()) {
            m_services.beep();
            return;
        }
        auto& name = m_names[static_cast<std::size_t>(index)];
        const auto typed = m_services.inputText(resources::loadString(m_captionId),
                                                resources::loadString(42), name, kNameLimit);
        if (!typed) {
            return;
        }
        name = typed->substr(0, kNameLimit);
        controls.removeItem(ids::kIdNameList, index);
        controls.insertItem(ids::kIdNameList, index, name);
        controls.setSelectedIndex(ids::kIdNameList, index);
    }

    platform::Services& m_services;
    std::vector<std::string>& m_names;
    int m_captionId;
};

void editNames(platform::Services& services, calendar::Calendar& calendar,
               CalendarNoticeSink& notices, std::vector<std::string>& names,
               const platform::FormTemplate& form, int captionId) {
    std::vector<std::string> scratch = names;
    NameListDialog dialog(services, scratch, captionId);
    if (services.runDialog(form, dialog) != platform::kIdOk || scratch == names) {
        return;
    }
    names = std::move(scratch);
    calendar.setModified(true);
    notices.postDateChanged(calendar.currentDate());
}

}  // namespace

void editWeekdayNames(platform::Services& services, calendar::Calendar& calendar,
                      CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.weekdayNames(), ids::weekdayNamesForm(), 43);
}

void editMonthNames(platform::Services& services, calendar::Calendar& calendar,
                    CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.monthNames(), ids::monthNamesForm(), 44);
}

}  // namespace ui
