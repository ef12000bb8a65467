/*
 * Numbers the radio sets in one pass, so template order alone decides membership.
 */
#include "platform/forms.h"

namespace platform {

std::vector<int> radioSets(const FormTemplate& form) {
    std::vector<int> sets;
    sets.reserve(form.controls.size());
    int current = -1;
    bool open = false;  // a radio came since the last group box
    for (const ControlSpec& control : form.controls) {
        if (control.kind == ControlKind::Group) {
            // Only closes the set; the next radio takes a new number, so Radio, Group, Group,
            // Radio gives 0, -1, -1, 1.
            open = false;
        } else if (control.kind == ControlKind::Radio && !open) {
            ++current;
            open = true;
        }
        sets.push_back(control.kind == ControlKind::Radio ? current : -1);
    }
    return sets;
}

}  // namespace platform
