// WUNSCHDLG: the form template and the procedure of the wish for a free time.

#include "ui/appointment/wish_dialog.h"

#include <array>
#include <string>

#include "calendar/date.h"
#include "platform/charset.h"
#include "platform/context_help.h"
#include "ui/appointment/appointment_fields.h"
#include "ui/form_controls.h"
#include "util/messages.h"
#include "util/whole_number.h"

namespace ui {
namespace {

namespace f = wish_form;

constexpr int kDurationInvalid = 53;  // "Dauer ungültig (5 - 1440 in 5-Minuten-Schritten)!"
constexpr int kCaptionAttention = 40;

// The label "Da&uer:" has to stay directly before its edit field, to which it lends its access
// key.
constexpr std::array kControls = {
    ControlSpec{f::kDateButton, ControlKind::PushButton, "&Datum:", 0, 0},
    ControlSpec{f::kDate, ControlKind::Static, "", 0, 1, 1, 2},
    ControlSpec{-1, ControlKind::Static, "Da&uer:", 1, 0},
    ControlSpec{f::kDuration, ControlKind::Edit, "", 1, 1, 1, 1, f::kDurationLimit},
    ControlSpec{-1, ControlKind::Static, "min", 1, 2},
    ControlSpec{f::kAreaButton, ControlKind::PushButton, "&Bereich:", 2, 0},
    ControlSpec{f::kAreaName, ControlKind::Static, "", 2, 1, 1, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 3, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 2},
};

// Only the duration is checked here; date and area come from the choosers of the base. clicked and
// areaChosen keep their empty defaults, because the form has no further buttons of its own and the
// department is settled in askWish.
class WishDialog final : public AppointmentFieldsDialog {
public:
    WishDialog(const AppointmentEditContext& context, const appointments::Appointment& a)
        : AppointmentFieldsDialog(context, a, kFieldIds, platform::ansi("Gewünschtes Datum:")) {}

    void init(platform::Controls& c) override {
        c.setText(f::kDate, calendar::dateText(m_edited.date));
        c.setText(f::kDuration, std::to_string(m_edited.duration));
        c.setText(f::kAreaName, master_data::nameOfNumber(m_context.areas, m_edited.area));
        c.setFocus(f::kDuration);
    }

private:
    static constexpr AppointmentFieldIds kFieldIds{f::kHelpContext, f::kDateButton, f::kDate,
                                                   f::kAreaButton,  f::kAreaName,   f::kDuration};

    void confirm(platform::Controls& c) override {
        const auto duration = util::readWholeNumber(c.text(f::kDuration).substr(0, 4));
        // No start is known yet, so a whole day is the limit: 1440 passes, 1445 does not. Text
        // that is no number gives an empty optional, which is refused here, so the dereference
        // below always finds a value.
        if (!isValidDuration(duration, 1440)) {
            util::messageById(m_context.services, kDurationInvalid, kCaptionAttention);
            c.setFocus(f::kDuration);
            return;
        }
        m_edited.duration = static_cast<std::int16_t>(*duration);
        c.end(platform::kIdOk);
    }
};

}  // namespace

const platform::FormTemplate& wishForm() {
    // Built once on first use; the reference stays valid until the program ends.
    static const platform::FormTemplate form{"WUNSCHDLG", "Terminwunsch:", f::kHelpContext,
                                             kControls};
    return form;
}

bool askWish(const AppointmentEditContext& context, appointments::Appointment& appointment) {
    WishDialog dialog(context, appointment);
    if (context.services.runDialog(wishForm(), dialog) != platform::kIdOk) {
        return false;
    }
    // Only the wish itself is copied back, so whatever else the caller's appointment holds, such
    // as its text, survives the dialog.
    const appointments::Appointment& wish = dialog.edited();
    appointment.date = wish.date;
    appointment.duration = wish.duration;
    appointment.area = wish.area;
    // The department is looked up by the final area rather than taken from the dialog, so it also
    // fits when the user kept the preset area. A number that is not in the list leaves the
    // department as it was.
    if (const auto* area = master_data::findByNumber(context.areas, wish.area)) {
        appointment.department = area->department;
    }
    return true;
}

}  // namespace ui
