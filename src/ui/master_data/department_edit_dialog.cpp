// "Abteilung ändern": the input dialog of editItem for departments.

#include "ui/master_data/department_edit_dialog.h"

#include <algorithm>

#include "resources/string_table.h"
#include "util/text_utils.h"

namespace ui {
namespace {

constexpr int kCaptionAttention = 40;
constexpr int kPromptName = 42;
constexpr int kCaptionChangeDepartment = 49;
constexpr int kNoName = 50;
constexpr int kDepartmentExists = 51;
constexpr int kMaxName = 255;

void refuse(platform::Services& services, int textId, platform::Icon icon) {
    services.messageBox({resources::loadString(textId), resources::loadString(kCaptionAttention),
                         icon, platform::Buttons::Ok});
}

}  // namespace

bool editItem(platform::Services& services, const master_data::DepartmentList& list,
              master_data::Department& department) {
    std::string text = department.name;
    for (;;) {
        const std::optional<std::string> entered =
            services.inputText(resources::loadString(kCaptionChangeDepartment),
                               resources::loadString(kPromptName), text, kMaxName);
        if (!entered) {
            return false;
        }
        text = entered->substr(0, kMaxName);
        if (text.empty()) {
            refuse(services, kNoName, platform::Icon::Warning);
            continue;
        }
        const std::string upper = util::upperText(text);
        const bool taken = std::any_of(
            list.items().begin(), list.items().end(), [&](const master_data::Department& other) {
                return other.number != department.number && util::upperText(other.name) == upper;
            });
        if (taken) {
            refuse(services, kDepartmentExists, platform::Icon::Error);
            continue;
        }
        department.name = text;
        return true;
    }
}

}  // namespace ui
