// EDITTERM, WUNSCHDLG: what the two dialogs share. Both edit a copy of an
// appointment; their date button asks for a date, their area button chooses an
// area and puts its normal duration into the duration field.

#pragma once
#include <optional>
#include <string>
#include <utility>

#include "appointments/appointment.h"
#include "master_data/department_list.h"
#include "platform/context_help.h"
#include "platform/forms.h"
#include "ui/appointment/appointment_dialog.h"

namespace ui {

// The controls of one of the two forms that the shared part fills.
struct AppointmentFieldIds {
    int helpContext;
    int dateButton;
    int date;
    int areaButton;
    int areaName;
    int duration;
};

class AppointmentFieldsDialog : public platform::HelpDialog {
public:
    // The appointment as confirmed; meaningful only after OK.
    [[nodiscard]] const appointments::Appointment& edited() const { return m_edited; }

protected:
    // `datePrompt` (ANSI) is the caption of the date dialog.
    AppointmentFieldsDialog(const AppointmentEditContext& context,
                            const appointments::Appointment& appointment,
                            const AppointmentFieldIds& ids, std::string datePrompt)
        : HelpDialog(context.services.help(), ids.helpContext),
          m_context(context),
          m_edited(appointment),
          m_ids(ids),
          m_datePrompt(std::move(datePrompt)) {}

    // Clicks only: the date and area buttons here, OK to confirm(), the others to
    // clicked() and then to the help button and Cancel.
    void command(platform::Controls& c, int id, platform::ControlEvent event) final;

    // A click on a button of the derived form; false passes it on.
    virtual bool clicked(platform::Controls& /*c*/, int /*id*/) { return false; }
    // After the area button chose `area` (already shown with its duration).
    virtual void areaChosen(platform::Controls& /*c*/, const master_data::Area& /*area*/) {}
    // OK: checks the fields; ends the dialog when they are valid.
    virtual void confirm(platform::Controls& c) = 0;

    const AppointmentEditContext& m_context;
    appointments::Appointment m_edited;

private:
    void chooseDate(platform::Controls& c);
    void chooseArea(platform::Controls& c);

    AppointmentFieldIds m_ids;
    std::string m_datePrompt;
};

// Whether a duration typed as a whole number fits the appointment grid: at least
// 5 minutes, in steps of 5 and no more than `largest`.
bool isValidDuration(std::optional<int> minutes, int largest);

}  // namespace ui
