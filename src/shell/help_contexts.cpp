/*
 * Builds the list in four passes: two fixed viewer contexts, the frame parts, the menu commands
 * that have topics, and the registered forms. Entries are not merged, so a topic shared by several
 * forms appears once for each of them.
 */
#include "shell/help_contexts.h"

#include "platform/context_help.h"
#include "platform/help_file.h"
#include "resources/menu_table.h"
#include "shell/context_help_mode.h"
#include "shell/form_registry.h"

namespace shell {

std::vector<HelpContextUse> helpContextsOpened() {
    std::vector<HelpContextUse> uses = {
        {platform::kHelpContentsContext, "the viewer's contents"},
        {platform::kHelpOnHelpContext, "help on help"},
    };
    // Steps through the enumerators by number, which relies on them being consecutive with Other
    // after the last real part; Other itself gets no entry.
    for (auto part = platform::FramePart::TitleBar; part != platform::FramePart::Other;
         part = static_cast<platform::FramePart>(static_cast<int>(part) + 1)) {
        uses.push_back({platform::frameHelpContext(part),
                        "frame part " + std::to_string(static_cast<int>(part))});
    }
    for (const platform::MenuItem& item : resources::planMenu()) {
        if (item.kind == platform::MenuEntry::Command && commandHasTopic(item.id)) {
            uses.push_back({item.id, "menu command " + std::to_string(item.id)});
        }
    }
    for (const RegisteredForm& entry : allForms()) {
        if (entry.topic != kNoHelpTopic) {
            uses.push_back({entry.topic, "form " + std::string(entry.form().name)});
        }
    }
    return uses;
}

}  // namespace shell
