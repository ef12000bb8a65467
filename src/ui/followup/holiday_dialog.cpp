// WDVFT: the form template and the procedure of the follow-up relative to a holiday.

#include "ui/followup/holiday_dialog.h"

#include <algorithm>

#include "calendar/holiday_rule.h"
#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = holiday_followup_form;
using followup::RuleKind;

// "&Tage" stands after the distance field but comes first in the table, so that
// its access key reaches the field; "nac&h" reaches the holiday list.
constexpr auto kControls = joinControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "&Tage", 0, 1},
        ControlSpec{f::kDistance, ControlKind::Edit, "", 0, 0, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "nac&h", 0, 2},
        ControlSpec{f::kHoliday, ControlKind::DropDownList, "", 0, 3},
        ControlSpec{-1, ControlKind::Static, "(eine negative Zahl: Tage vor dem Feiertag)", 1, 0, 1,
                    4},
    },
    sharedControls(f::kShared, 2));

constexpr platform::FormTemplate kForm{"WDVFT", "Wiedervorlage", 0, kControls};

constexpr std::array kNumbers{
    NumberField{f::kDistance, followup::kDistanceOffset, -99, 99, kMessageDistance}};
constexpr KindValues kValues{
    .kind = RuleKind::RelativeToHoliday, .numbers = kNumbers, .storesCalendarLetter = true};

class HolidayDialog final : public KindDialog {
public:
    HolidayDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule)
        : KindDialog(context, rule, f::kShared, kValues) {}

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
        KindDialog::fillOwn(c, mine);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        const auto& holidays = context().calendar.holidays();
        const int index = chosenIndex(c, f::kHoliday);
        if (index < static_cast<int>(holidays.size())) {
            // The chosen entry itself, not the first holiday of the same name.
            const auto record =
                calendar::encodeHolidayRecord(holidays[static_cast<std::size_t>(index)]);
            w.setHolidayRecord(record);
        }
        // After the record: the distance takes the place of its first year.
        return KindDialog::readOwn(c, w);
    }
};

}  // namespace

const platform::FormTemplate& holidayFollowUpForm() {
    return kForm;
}

bool editHolidayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    if (!calendarHasHolidays(context)) {
        return false;
    }
    HolidayDialog dialog(context, rule);
    return runKindDialog(context, kForm, dialog, rule);
}

}  // namespace ui
