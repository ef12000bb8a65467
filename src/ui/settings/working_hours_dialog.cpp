// ARBEITSZEITDLG: the dialog of the working hours.

#include "ui/settings/working_hours_dialog.h"

#include <array>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"
#include "util/time_text.h"

namespace ui {
namespace {

constexpr int kFirstFieldMessage = 85;  // 85 to 90, one for each field in order

// One kind of day: its name, the start, "h bis" and the end, each time in five
// characters.
constexpr std::array<ControlSpec, 5> dayRow(int row, std::string_view day, int start,
                                            std::string_view until, int end) {
    return {
        ControlSpec{-1, ControlKind::Static, day, row, 0},
        ControlSpec{start, ControlKind::Edit, "", row, 1, 1, 1, 5},
        ControlSpec{-1, ControlKind::Static, until, row, 2},
        ControlSpec{end, ControlKind::Edit, "", row, 3, 1, 1, 5},
        ControlSpec{-1, ControlKind::Static, "h", row, 4},
    };
}

// The letters marked with & are W, B, A, I, O, S, K and H, each used once in the dialog, so a new
// or changed label needs a letter that is still free.
constexpr auto kControls =
    joinControls(dayRow(0, "&Werktags:", kWeekdayStart, "h &bis", kWeekdayEnd),
                 dayRow(1, "S&amstags:", kSaturdayStart, "h b&is", kSaturdayEnd),
                 dayRow(2, "S&onntags:", kSundayStart, "h bi&s", kSundayEnd),
                 std::array{
                     ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 3, 1},
                     ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 3, 2},
                     ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 3},
                 });

// The position in this list ties a control to its member in fieldsOf and to its message:
// kSaturdayStart at index 2 goes with saturdayStart and message 87. Change the order here, in
// fieldsOf and in the strings together, or a time lands in the wrong member.
constexpr std::array kFields = {kWeekdayStart, kWeekdayEnd,  kSaturdayStart,
                                kSaturdayEnd,  kSundayStart, kSundayEnd};

// The pointers lead into the object passed in, so they are good only as long as it lives; init
// hands over m_hours, accept its local copy.
std::array<std::int16_t*, 6> fieldsOf(settings::WorkingHours& h) {
    return {&h.weekdayStart, &h.weekdayEnd,  &h.saturdayStart,
            &h.saturdayEnd,  &h.sundayStart, &h.sundayEnd};
}

class WorkingHoursProcedure final : public ResultDialog<settings::WorkingHours> {
public:
    WorkingHoursProcedure(platform::Services& services, const settings::WorkingHours& current)
        : ResultDialog(services.help(), kWorkingHoursHelp),
          m_services(services),
          m_hours(current) {}

    void init(platform::Controls& c) override {
        showEntries(c, kFields, fieldsOf(m_hours), util::formatTime);
        c.setFocus(kWeekdayStart);
    }

private:
    std::optional<settings::WorkingHours> accept(platform::Controls& c) override {
        // Entries are read into a copy, so a refused field leaves m_hours as it was when the
        // dialog opened, even if earlier fields were read well.
        settings::WorkingHours read = m_hours;
        const bool valid =
            readEntries(m_services, c, kFields, fieldsOf(read), kFirstFieldMessage,
                        [this](const std::string& text) -> std::optional<int> {
                            // The empty text is "no time" to parseTime, which no working
                            // day can start or end with.
                            const std::optional<int> minutes =
                                text.empty() ? std::nullopt : util::parseTime(m_services, text);
                            // A text that is no time and one that means "no time" end alike: the
                            // field is refused and accept returns nullopt.
                            if (!minutes || *minutes == util::kNoTime) {
                                return std::nullopt;
                            }
                            return minutes;
                        });
        if (!valid) {
            return std::nullopt;
        }
        return read;
    }

    platform::Services& m_services;
    settings::WorkingHours m_hours;
};

}  // namespace

// The template is built on the first call and kept until the program ends, so the reference may be
// held.
const platform::FormTemplate& workingHoursForm() {
    static const platform::FormTemplate form{"ARBEITSZEITDLG", "Arbeitszeiten", kWorkingHoursHelp,
                                             kControls};
    return form;
}

std::optional<settings::WorkingHours> askWorkingHours(platform::Services& services,
                                                      const settings::WorkingHours& current) {
    // The procedure copies `current`, so the caller's hours stay unchanged; new ones come back
    // only as the result.
    WorkingHoursProcedure procedure(services, current);
    return askResult(services, workingHoursForm(), procedure);
}

}  // namespace ui
