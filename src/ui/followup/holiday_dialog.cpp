// WDVFT: the form template and the procedure of the follow-up relative to a holiday.

#include "ui/followup/holiday_dialog.h"

#include <algorithm>

#include "calendar/holiday_rule.h"
#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = holiday_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

// "&Tage" stands after the distance field but comes first in the table, so that
// its access key reaches the field; "nac&h" reaches the holiday list.
constexpr auto kControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "&Tage", 0, 1},
        ControlSpec{f::kDistance, ControlKind::Edit, "", 0, 0, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "nac&h", 0, 2},
        ControlSpec{f::kHoliday, ControlKind::DropDownList, "", 0, 3},
        ControlSpec{-1, ControlKind::Static, "(eine negative Zahl: Tage vor dem Feiertag)", 1, 0, 1,
                    4},
    },
    sharedControls(kShared, 2));

class HolidayDialog final : public KindDialog {
public:
    HolidayDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule)
        : KindDialog(context, rule, kShared, RuleKind::RelativeToHoliday) {}

protected:
    // Only a rule made under a calendar of this type names one of its holidays.
    [[nodiscard]] bool ofThisKind(const followup::RecurrenceRule& r) const override {
        return KindDialog::ofThisKind(r) &&
               r.calendarLetter() == static_cast<std::uint8_t>(context().calendar.typeLetter());
    }

    void fillOwn(platform::Controls& c, bool mine) override {
        const auto& holidays = context().calendar.holidays();
        c.clearItems(f::kHoliday);
        for (const auto& holiday : holidays) {
            c.addItem(f::kHoliday, holiday.name);
        }
        int selected = 0;
        if (mine) {
            const auto stored = rule().holidayRecord();
            for (std::size_t i = 0; i < holidays.size(); ++i) {
                const auto record = calendar::encodeHolidayRecord(holidays[i]);
                // Kind letter, value, reserved bytes and weekday; not the years.
                if (std::equal(record.begin() + 5, record.end(), stored.begin() + 5)) {
                    selected = static_cast<int>(i);
                    break;
                }
            }
        }
        if (!holidays.empty()) {
            c.setSelectedIndex(f::kHoliday, selected);
        }
        c.setText(f::kDistance, mine ? std::to_string(rule().distance()) : std::string());
        c.setFocus(f::kDistance);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(RuleKind::RelativeToHoliday);
        const auto& holidays = context().calendar.holidays();
        const int index = chosenIndex(c, f::kHoliday);
        if (index < static_cast<int>(holidays.size())) {
            // The chosen entry itself, not the first holiday of the same name.
            const auto record =
                calendar::encodeHolidayRecord(holidays[static_cast<std::size_t>(index)]);
            w.setHolidayRecord(record);
        }
        const auto distance = readValue(c, f::kDistance, -99, 99, kMessageDistance);
        if (!distance) {
            return false;
        }
        w.setDistance(static_cast<std::int16_t>(*distance));
        w.setCalendarLetter(static_cast<std::uint8_t>(context().calendar.typeLetter()));
        return true;
    }
};

}  // namespace

const platform::FormTemplate& holidayFollowUpForm() {
    static const platform::FormTemplate form{"WDVFT", "Wiedervorlage", 0, kControls};
    return form;
}

bool editHolidayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    if (!calendarHasHolidays(context)) {
        return false;
    }
    HolidayDialog dialog(context, rule);
    return runKindDialog(context, holidayFollowUpForm(), dialog, rule);
}

}  // namespace ui
