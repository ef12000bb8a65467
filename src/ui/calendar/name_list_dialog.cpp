#include "ui/calendar/name_list_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "resources/string_table.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kNameListControls = {
    ControlSpec{kIdNameList, ControlKind::ListBox, "", 0, 0, 4, 1},
    ControlSpec{kIdNameEdit, ControlKind::PushButton, "&Edit", 0, 1},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 1, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 2, 1},
};

// The platform's input dialog takes a name of at most this many characters,
// which is also what the length byte of the calendar file can hold.
constexpr int kNameLimit = 255;

class NameListDialog final : public platform::DialogProcedure {
public:
    NameListDialog(platform::Services& services, std::vector<std::string>& names, int captionId)
        : m_services(services), m_names(names), m_captionId(captionId) {}

    void init(platform::Controls& controls) override {
        controls.clearItems(kIdNameList);
        for (const auto& name : m_names) {
            controls.addItem(kIdNameList, name);
        }
        controls.setSelectedIndex(kIdNameList, m_names.empty() ? -1 : 0);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        const bool edit = (id == kIdNameEdit && event == platform::ControlEvent::Clicked) ||
                          (id == kIdNameList && event == platform::ControlEvent::DoubleClicked);
        if (edit) {
            editSelected(controls);
            return;
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    void editSelected(platform::Controls& controls) {
        const int index = controls.selectedIndex(kIdNameList);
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
        controls.removeItem(kIdNameList, index);
        controls.insertItem(kIdNameList, index, name);
        controls.setSelectedIndex(kIdNameList, index);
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

const platform::FormTemplate& weekdayNamesForm() {
    static const platform::FormTemplate form{"WTDLG", "Wochentage editieren", 0, kNameListControls};
    return form;
}

const platform::FormTemplate& monthNamesForm() {
    static const platform::FormTemplate form{"MONDLG", "Monate editieren", 0, kNameListControls};
    return form;
}

void editWeekdayNames(platform::Services& services, calendar::Calendar& calendar,
                      CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.weekdayNames(), weekdayNamesForm(), 43);
}

void editMonthNames(platform::Services& services, calendar::Calendar& calendar,
                    CalendarNoticeSink& notices) {
    editNames(services, calendar, notices, calendar.monthNames(), monthNamesForm(), 44);
}

}  // namespace ui
