// EDITTERM, WUNSCHDLG: the date and area buttons the two dialogs share.

#include "ui/appointment/appointment_fields.h"

#include <string>

#include "calendar/date.h"
#include "ui/calendar/date_dialog.h"

namespace ui {

void AppointmentFieldsDialog::command(platform::Controls& c, int id, platform::ControlEvent event) {
    if (event != platform::ControlEvent::Clicked) {
        return;
    }
    if (id == m_ids.dateButton) {
        chooseDate(c);
    } else if (id == m_ids.areaButton) {
        chooseArea(c);
    } else if (id == platform::kIdOk) {
        confirm(c);
    } else if (!clicked(c, id)) {
        HelpDialog::command(c, id, event);
    }
}

void AppointmentFieldsDialog::chooseDate(platform::Controls& c) {
    const calendar::DayNumber day =
        askDate(m_context.services, m_context.calendar, m_context.notices, m_datePrompt);
    // 0 means that no date was chosen; the earlier date and its text stay.
    if (day != 0) {
        m_edited.date = day;
        c.setText(m_ids.date, calendar::dateText(day));
    }
}

void AppointmentFieldsDialog::chooseArea(platform::Controls& c) {
    // The qualifier is needed: inside this member the plain name would find the member itself, not
    // the function that opens the chooser.
    const master_data::Area* area = ui::chooseArea(m_context);
    if (area == nullptr) {
        return;
    }
    m_edited.area = area->number;
    c.setText(m_ids.areaName, area->name);
    // Only the field gets the area's duration. m_edited.duration follows in confirm, which reads
    // the field, so the user can still change it.
    c.setText(m_ids.duration, std::to_string(area->normalDuration));
    areaChosen(c, *area);
}

bool isValidDuration(std::optional<int> minutes, int largest) {
    // The test for a value comes first, since reading an empty optional is undefined.
    return minutes && *minutes >= 5 && *minutes % 5 == 0 && *minutes <= largest;
}

}  // namespace ui
