// "Abteilung ändern": the input dialog of editItem for departments.

#include "ui/master_data/department_edit_dialog.h"

#include "resources/string_table.h"
#include "ui/master_data/item_name_check.h"
#include "util/messages.h"

namespace ui {
namespace {

constexpr int kPromptName = 42;
constexpr int kCaptionChangeDepartment = 49;
constexpr int kNoName = 50;
constexpr int kDepartmentExists = 51;
constexpr int kMaxName = 255;

}  // namespace

bool editItem(platform::Services& services, const master_data::DepartmentList& list,
              master_data::Department& department) {
    // Holds the latest entry across the rounds, so a refused name is offered again for correction
    // instead of the stored one.
    std::string text = department.name;
    for (;;) {
        const std::optional<std::string> entered =
            services.inputText(resources::loadString(kCaptionChangeDepartment),
                               resources::loadString(kPromptName), text, kMaxName);
        // Cancel ends the loop in any round, and the department is still unchanged because it is
        // written only after both checks.
        if (!entered) {
            return false;
        }
        // Cut before the checks, so that the name compared is exactly the name stored.
        text = entered->substr(0, kMaxName);
        if (text.empty()) {
            util::attentionMessage(services, kNoName, platform::Icon::Warning);
            continue;
        }
        // The department's own number goes along so that confirming an unchanged name is not
        // refused as a duplicate.
        if (nameTakenByAnother(list, department.number, text)) {
            util::attentionMessage(services, kDepartmentExists, platform::Icon::Error);
            continue;
        }
        department.name = text;
        return true;
    }
}

}  // namespace ui
