// VORSCHAUDLG: the preview of a follow-up rule's next dates.
#include "ui/followup/preview_dialog.h"

#include <array>

#include "appointments/planning_run.h"
#include "followup/preview_line.h"
#include "followup/recurrence_rule.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "ui/text_procedure.h"

namespace ui {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kPreviewControls = {
    ControlSpec{kPreviewText, ControlKind::FixedText, "", 0, 0, 10, 3, 500},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 10, 1},
};

// Equal to the length limit of the text control in kPreviewControls; the two must change together.
constexpr std::size_t kMaxText = 500;
constexpr int kNoRuleText = 1800;
constexpr int kMarkerText = 1801;

}  // namespace

const platform::FormTemplate& previewForm() {
    static const platform::FormTemplate form{"VORSCHAUDLG", "Vorschau", 0, kPreviewControls};
    return form;
}

std::string previewText(const calendar::Calendar& calendar, const appointments::Appointment& a) {
    const followup::RecurrenceRule rule = followup::decodeRule(a.recurrence);
    std::string text;
    calendar::DayNumber day = a.date;
    int shown = 0;
    for (; shown < kPreviewDates; ++shown) {
        // Each date found is the start for the next; the first search starts from the
        // appointment's own date.
        day = appointments::nextPlanDate(calendar, day, rule);
        // 0 means that no further date exists. Leaving before the increment keeps `shown` equal to
        // the lines written: if the third search gives 0, it is 2 and the marker follows; after
        // ten dates it is 10 and no marker is added.
        if (day == 0) {
            break;
        }
        text += followup::previewLine(calendar, day) + '\r';
    }
    if (shown < kPreviewDates) {
        text += resources::loadString(kMarkerText) + '\r';
    }
    // Cut last, so that the limit covers the marker line too; a shorter text passes whole.
    return text.substr(0, kMaxText);
}

void showPreview(platform::Services& services, const calendar::Calendar& calendar,
                 const appointments::Appointment& a) {
    // Kind 0 is an appointment without a rule, told by a message before any dates are worked out.
    if (followup::decodeRule(a.recurrence).kind() == 0) {
        platform::Message message;
        message.text = resources::loadString(kNoRuleText);
        message.icon = platform::Icon::Warning;
        services.messageBox(message);
        return;
    }
    // A local object, so the text it was given stays available until runDialog returns.
    TextProcedure procedure(kPreviewText, previewText(calendar, a));
    services.runDialog(previewForm(), procedure);
}

}  // namespace ui
