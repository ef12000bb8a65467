// ARBEITSZEITDLG: the dialog of the working hours.

#include "ui/settings/working_hours_dialog.h"

#include <array>

#include "platform/context_help.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace ui {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr int kCaptionAttention = 40;
constexpr int kFirstFieldMessage = 85;  // 85 to 90, one for each field in order

constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "&Werktags:", 0, 0},
    ControlSpec{kWeekdayStart, ControlKind::Edit, "", 0, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h &bis", 0, 2},
    ControlSpec{kWeekdayEnd, ControlKind::Edit, "", 0, 3, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h", 0, 4},
    ControlSpec{-1, ControlKind::Static, "S&amstags:", 1, 0},
    ControlSpec{kSaturdayStart, ControlKind::Edit, "", 1, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h b&is", 1, 2},
    ControlSpec{kSaturdayEnd, ControlKind::Edit, "", 1, 3, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h", 1, 4},
    ControlSpec{-1, ControlKind::Static, "S&onntags:", 2, 0},
    ControlSpec{kSundayStart, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h bi&s", 2, 2},
    ControlSpec{kSundayEnd, ControlKind::Edit, "", 2, 3, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "h", 2, 4},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 1},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 3, 2},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 3},
};

constexpr std::array kFields = {kWeekdayStart, kWeekdayEnd,  kSaturdayStart,
                                kSaturdayEnd,  kSundayStart, kSundayEnd};

std::array<std::int16_t*, 6> fieldsOf(settings::WorkingHours& h) {
    return {&h.weekdayStart, &h.weekdayEnd,  &h.saturdayStart,
            &h.saturdayEnd,  &h.sundayStart, &h.sundayEnd};
}

class WorkingHoursProcedure final : public platform::HelpDialog {
public:
    WorkingHoursProcedure(platform::Services& services, const settings::WorkingHours& current)
        : HelpDialog(services.help(), kWorkingHoursHelp), m_services(services), m_hours(current) {}

    void init(platform::Controls& c) override {
        const auto values = fieldsOf(m_hours);
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            c.setText(kFields[i], util::formatTime(*values[i]));
        }
        c.setFocus(kWeekdayStart);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            accept(c);
            return;
        }
        HelpDialog::command(c, id, event);
    }

    [[nodiscard]] const settings::WorkingHours& hours() const { return m_hours; }

private:
    void accept(platform::Controls& c) {
        settings::WorkingHours read = m_hours;
        const auto values = fieldsOf(read);
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            const std::string text = c.text(kFields[i]);
            // The empty text is "no time" to parseTime, which no working day
            // can start or end with.
            const std::optional<int> minutes =
                text.empty() ? std::nullopt : util::parseTime(m_services, text);
            if (!minutes || *minutes == util::kNoTime) {
                util::messageById(m_services, kFirstFieldMessage + static_cast<int>(i),
                                  kCaptionAttention);
                c.setFocus(kFields[i]);
                return;
            }
            *values[i] = static_cast<std::int16_t>(*minutes);
        }
        m_hours = read;
        c.end(platform::kIdOk);
    }

    platform::Services& m_services;
    settings::WorkingHours m_hours;
};

}  // namespace

const platform::FormTemplate& workingHoursForm() {
    static const platform::FormTemplate form{"ARBEITSZEITDLG", "Arbeitszeiten", kWorkingHoursHelp,
                                             kControls};
    return form;
}

std::optional<settings::WorkingHours> askWorkingHours(platform::Services& services,
                                                      const settings::WorkingHours& current) {
    WorkingHoursProcedure procedure(services, current);
    if (services.runDialog(workingHoursForm(), procedure) != platform::kIdOk) {
        return std::nullopt;
    }
    return procedure.hours();
}

}  // namespace ui
