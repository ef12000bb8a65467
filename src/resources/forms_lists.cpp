/*
 * Lays out the two selection dialogs as constant control tables, each wrapped in a form template
 * that is built on the first call and handed out by reference from then on. The tables have static
 * storage, so they last as long as the templates. Captions and labels are literals here, not
 * string table entries.
 */
#include "resources/forms_lists.h"

#include <array>

namespace resources {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kAbtselControls = {
    ControlSpec{kItemSelectTitle, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{kItemSelectLabel, ControlKind::Static, "&Abteilung:", 1, 0, 1, 2},
    ControlSpec{kItemSelectList, ControlKind::ListBox, "", 2, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 8, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 8, 1},
};

// The ids match kAbtselControls one for one, so code that addresses items by id can serve either
// form.
constexpr std::array kBerselControls = {
    ControlSpec{kItemSelectTitle, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{kItemSelectLabel, ControlKind::Static, "&Bereich:", 1, 0, 1, 2},
    ControlSpec{kItemSelectList, ControlKind::ListBox, "", 2, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 8, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 8, 1},
};

}  // namespace

const platform::FormTemplate& abtselForm() {
    static const platform::FormTemplate form{"ABTSEL", "Abteilung auswählen", 0, kAbtselControls};
    return form;
}

const platform::FormTemplate& berselForm() {
    static const platform::FormTemplate form{"BERSEL", "Bereich auswählen", 0, kBerselControls};
    return form;
}

}  // namespace resources
