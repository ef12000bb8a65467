// WUNSCHDLG: the form template and the procedure of the wish for a free time.

#include "ui/appointment/wish_dialog.h"

#include <array>
#include <string>

#include "calendar/date.h"
#include "platform/charset.h"
#include "platform/context_help.h"
#include "ui/calendar/date_dialog.h"
#include "util/messages.h"
#include "util/whole_number.h"

namespace ui {
namespace {

namespace f = wish_form;
using platform::ControlKind;
using platform::ControlSpec;

constexpr int kDurationInvalid = 53;  // "Dauer ungültig (5 - 1440 in 5-Minuten-Schritten)!"
constexpr int kCaptionAttention = 40;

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

class WishDialog final : public platform::HelpDialog {
public:
    WishDialog(const AppointmentEditContext& context, const appointments::Appointment& a)
        : HelpDialog(context.services.help(), f::kHelpContext),
          m_context(context),
          m_date(a.date),
          m_duration(a.duration),
          m_area(a.area) {}

    void init(platform::Controls& c) override {
        c.setText(f::kDate, calendar::dateText(m_date));
        c.setText(f::kDuration, std::to_string(m_duration));
        c.setText(f::kAreaName, master_data::nameOfNumber(m_context.areas, m_area));
        c.setFocus(f::kDuration);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        switch (id) {
            case f::kDateButton: {
                const calendar::DayNumber day =
                    askDate(m_context.services, m_context.calendar, m_context.notices,
                            platform::ansi("Gewünschtes Datum:"));
                if (day != 0) {
                    m_date = day;
                    c.setText(f::kDate, calendar::dateText(day));
                }
                return;
            }
            case f::kAreaButton:
                chooseArea(c);
                return;
            case platform::kIdOk:
                confirm(c);
                return;
            case platform::kIdCancel:
                c.end(platform::kIdCancel);
                return;
            default:
                HelpDialog::command(c, id, event);
        }
    }

    [[nodiscard]] calendar::DayNumber date() const { return m_date; }
    [[nodiscard]] int duration() const { return m_duration; }
    [[nodiscard]] std::int16_t area() const { return m_area; }

private:
    void chooseArea(platform::Controls& c) {
        const master_data::Area* area = ui::chooseArea(m_context);
        if (area == nullptr) {
            return;
        }
        m_area = area->number;
        c.setText(f::kAreaName, area->name);
        c.setText(f::kDuration, std::to_string(area->normalDuration));
    }

    void confirm(platform::Controls& c) {
        const auto duration = util::readWholeNumber(c.text(f::kDuration).substr(0, 4));
        if (!duration || *duration < 5 || *duration > 1440 || *duration % 5 != 0) {
            util::messageById(m_context.services, kDurationInvalid, kCaptionAttention);
            c.setFocus(f::kDuration);
            return;
        }
        m_duration = *duration;
        c.end(platform::kIdOk);
    }

    const AppointmentEditContext& m_context;
    calendar::DayNumber m_date;
    int m_duration;
    std::int16_t m_area;
};

}  // namespace

const platform::FormTemplate& wishForm() {
    static const platform::FormTemplate form{"WUNSCHDLG", "Terminwunsch:", f::kHelpContext,
                                             kControls};
    return form;
}

bool askWish(const AppointmentEditContext& context, appointments::Appointment& appointment) {
    WishDialog dialog(context, appointment);
    if (context.services.runDialog(wishForm(), dialog) != platform::kIdOk) {
        return false;
    }
    appointment.date = dialog.date();
    appointment.duration = static_cast<std::int16_t>(dialog.duration());
    appointment.area = dialog.area();
    if (const auto* area = master_data::findByNumber(context.areas, dialog.area())) {
        appointment.department = area->department;
    }
    return true;
}

}  // namespace ui
