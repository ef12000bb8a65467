// EDITTERM: the form template and the dialog procedure of the appointment dialog.

#include "ui/appointment/appointment_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "calendar/date.h"
#include "followup/rule_description.h"
#include "master_data/item_chooser_dialog.h"
#include "platform/charset.h"
#include "platform/context_help.h"
#include "resources/string_table.h"
#include "ui/appointment/appointment_fields.h"
#include "ui/followup/followup_dialog.h"
#include "ui/form_controls.h"
#include "util/time_text.h"
#include "util/whole_number.h"

namespace ui {
namespace {

namespace f = appointment_form;

constexpr int kDurationInvalid = 58;  // "Dauer ungültig (5 - %d in 5-min-Schritten)!"
constexpr int kCaptionAttention = 40;
// Starts count in minutes from midnight, so 1440 less the start is the longest duration that still
// ends by midnight.
constexpr int kMinutesPerDay = 1440;

// The labels in the first column lend their access keys to the edit fields;
// buttons and names share the rows below. Tab order is the order of the table.
constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "&Text:", 0, 0},
    ControlSpec{f::kText, ControlKind::Edit, "", 0, 1, 1, 3, f::kTextLimit},
    ControlSpec{f::kDateButton, ControlKind::PushButton, "&Datum:", 1, 0},
    ControlSpec{f::kDate, ControlKind::Static, "", 1, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "&Zeit:", 2, 0},
    ControlSpec{f::kStart, ControlKind::Edit, "", 2, 1, 1, 1, f::kStartLimit},
    ControlSpec{-1, ControlKind::Static, "h", 2, 2},
    ControlSpec{-1, ControlKind::Static, "Da&uer:", 3, 0},
    ControlSpec{f::kDuration, ControlKind::Edit, "", 3, 1, 1, 1, f::kDurationLimit},
    ControlSpec{-1, ControlKind::Static, "min.", 3, 2},
    ControlSpec{f::kAreaButton, ControlKind::PushButton, "&Bereich", 4, 0},
    ControlSpec{f::kAreaName, ControlKind::Static, "", 4, 1, 1, 3},
    ControlSpec{f::kDepartmentButton, ControlKind::PushButton, "&Abteilung", 5, 0},
    ControlSpec{f::kDepartmentName, ControlKind::Static, "", 5, 1, 1, 3},
    ControlSpec{f::kFollowUpButton, ControlKind::PushButton, "&Wiedervorlage:", 6, 0},
    ControlSpec{f::kFollowUp, ControlKind::Static, "", 6, 1, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 1},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 7, 2},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 7, 3},
};

// A text of only blanks is as empty as no text: nobody means a time by it.
bool isBlank(const std::string& text) {
    // find_first_not_of returns npos for an empty string too, so that case needs no test of its
    // own. Only the space counts as blank; a tab goes on to parseTime.
    return text.find_first_not_of(' ') == std::string::npos;
}

std::string durationMessage(int largest) {
    return resources::loadStringWith(kDurationInvalid, std::to_string(largest));
}

// Adds text, start, department and follow-up rule to the shared date and area handling. Date,
// area, department and rule go into m_edited as soon as they are picked, while text, start and
// duration stay in their controls until confirm reads them. Cancelling needs no undo, because
// editAppointment takes over m_edited only after OK.
class AppointmentDialog final : public AppointmentFieldsDialog {
public:
    AppointmentDialog(const AppointmentEditContext& context, const appointments::Appointment& a)
        : AppointmentFieldsDialog(context, a, kFieldIds, platform::ansi("Datum eingeben")) {}

    void init(platform::Controls& c) override {
        c.setText(f::kText, m_edited.text);
        c.setText(f::kDate, calendar::dateText(m_edited.date));
        c.setText(f::kStart, util::formatTime(m_edited.start));
        c.setText(f::kDuration, std::to_string(m_edited.duration));
        showArea(c);
        showDepartment(c);
        showRule(c);
        c.setFocus(f::kText);
    }

private:
    static constexpr AppointmentFieldIds kFieldIds{f::kHelpContext, f::kDateButton, f::kDate,
                                                   f::kAreaButton,  f::kAreaName,   f::kDuration};

    // Receives just the clicks that the base's command did not use itself: date, area and OK never
    // arrive here. Returning false for an unknown id is what lets Help and Cancel reach
    // HelpDialog.
    bool clicked(platform::Controls& c, int id) override {
        if (id == f::kDepartmentButton) {
            chooseDepartment(c);
        } else if (id == f::kFollowUpButton) {
            editRule(c);
        } else {
            return false;
        }
        return true;
    }

    void showArea(platform::Controls& c) const {
        c.setText(f::kAreaName, master_data::nameOfNumber(m_context.areas, m_edited.area));
    }
    void showDepartment(platform::Controls& c) const {
        c.setText(f::kDepartmentName,
                  master_data::nameOfNumber(m_context.departments, m_edited.department));
    }
    void showRule(platform::Controls& c) const {
        c.setText(f::kFollowUp, followup::describeRule(&m_context.calendar, rule()));
    }
    // The rule is kept encoded in recurrence and decoded anew at each use, so there is no second
    // copy that could drift from m_edited.
    [[nodiscard]] followup::RecurrenceRule rule() const {
        return followup::decodeRule(m_edited.recurrence);
    }

    // The area's department comes with it.
    void areaChosen(platform::Controls& c, const master_data::Area& area) override {
        // Replaces a department picked by hand before. To combine an area with another department,
        // the user has to pick the department after the area.
        m_edited.department = area.department;
        showDepartment(c);
    }

    void chooseDepartment(platform::Controls& c) {
        const std::int16_t number =
            master_data::chooseItem(m_context.services, m_context.departments, "");
        if (number == master_data::NoSelection) {
            return;
        }
        m_edited.department = number;
        showDepartment(c);
    }

    void editRule(platform::Controls& c) {
        // editFollowUp works on this decoded copy, and recurrence is written only after it returns
        // true, so a cancelled rule dialog leaves the old rule.
        followup::RecurrenceRule edited = rule();
        if (editFollowUp({m_context.services, m_context.calendar, m_context.notices}, edited)) {
            m_edited.recurrence = followup::encodeRule(edited);
            showRule(c);
        }
    }

    // Checks the start first, then the duration, and writes text, start and duration only when
    // both have passed. Each failed check returns before c.end, so the dialog stays open with the
    // user's input.
    void confirm(platform::Controls& c) override {
        const std::string startText = c.text(f::kStart).substr(0, 5);
        int start = util::kNoTime;
        if (!isBlank(startText)) {
            const std::optional<int> time = util::parseTime(m_context.services, startText);
            if (!time) {
                return;  // parseTime has said why
            }
            start = *time;
        }
        const std::optional<int> duration =
            util::readWholeNumber(c.text(f::kDuration).substr(0, 5));
        if (start != util::kNoTime) {
            // The room left until midnight is the upper limit: a start at 23:50 is minute 1430 and
            // leaves 10, so 5 and 10 pass and 15 is refused. Text that is no number arrives as an
            // empty optional and is refused too.
            if (!isValidDuration(duration, kMinutesPerDay - start)) {
                m_context.services.messageBox({durationMessage(kMinutesPerDay - start),
                                               resources::loadString(kCaptionAttention),
                                               platform::Icon::Warning, platform::Buttons::Ok});
                c.setFocus(f::kDuration);
                return;
            }
        }
        m_edited.text = c.text(f::kText).substr(0, appointments::kMaxTextLength);
        m_edited.start = static_cast<std::int16_t>(start);
        // Without a time the field is not checked; a text that is no number at all
        // leaves the duration the appointment had rather than storing garbage.
        if (duration) {
            m_edited.duration = static_cast<std::int16_t>(*duration);
        }
        c.end(platform::kIdOk);
    }
};

}  // namespace

// The chooser yields a number, not an item, so the area is looked up in the list afterwards.
// Callers have to check for nullptr.
const master_data::Area* chooseArea(const AppointmentEditContext& context) {
    const std::int16_t number = master_data::chooseItem(context.services, context.areas, "");
    return number == master_data::NoSelection ? nullptr
                                              : master_data::findByNumber(context.areas, number);
}

const platform::FormTemplate& appointmentForm() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::FormTemplate form{"EDITTERM", "Termin ändern", f::kHelpContext,
                                             kControls};
    return form;
}

bool editAppointment(const AppointmentEditContext& context,
                     appointments::Appointment& appointment) {
    AppointmentDialog dialog(context, appointment);
    if (context.services.runDialog(appointmentForm(), dialog) != platform::kIdOk) {
        return false;
    }
    // The dialog's copy holds record number and delete wish as they were when it opened. The
    // caller's own values are put back before the move, so this function never changes them.
    appointments::Appointment confirmed = dialog.edited();
    confirmed.recordNumber = appointment.recordNumber;
    confirmed.deleteRequested = appointment.deleteRequested;
    appointment = std::move(confirmed);
    return true;
}

}  // namespace ui
