// WDVJAHR: the form template and the procedure of the yearly follow-up dialog.

#include "ui/followup/yearly_dialog.h"

#include <optional>

#include "calendar/date.h"
#include "resources/string_table.h"
#include "ui/calendar/date_dialog.h"
#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = yearly_followup_form;
using followup::RuleKind;

constexpr int kDatePrompt = 78;  // "Datum eingeben:"

constexpr auto kControls = joinControls(
    intervalControls(f::kInterval),
    std::array{
        ControlSpec{-1, ControlKind::Static, "Jahre am", 0, 2},
        ControlSpec{f::kDate, ControlKind::Static, "", 0, 3},
        ControlSpec{f::kChangeDate, ControlKind::PushButton, "&Datum ändern", 1, 2, 1, 2},
    },
    sharedControls(f::kShared, 2));

constexpr platform::FormTemplate kForm{"WDVJAHR", "Wiedervorlage", 0, kControls};

constexpr std::array kNumbers{intervalField(f::kInterval, followup::kP3Offset)};
constexpr KindValues kValues{.kind = RuleKind::Yearly, .numbers = kNumbers};

// The rule's day and month in the year of the current date or, when that day
// does not exist there (29 February), in the next year that has it; at the end
// of the range in the nearest year before. Looking only one year ahead would
// open a 29 February rule on the current date in most years, and OK would then
// store that date instead.
std::optional<calendar::DayNumber> dateOfRule(const calendar::Calendar& cal, int day, int month) {
    // Leap years are at most eight years apart.
    for (const int step : {1, -1}) {
        int year = cal.currentCalendarDate().year;
        for (int tries = 0; tries <= 8; ++tries) {
            if (cal.isValidDate(day, month, year)) {
                return cal.dayNumberOf(day, month, year);
            }
            if (!cal.stepYear(step, year)) {
                break;
            }
        }
    }
    return std::nullopt;
}

class YearlyDialog final : public KindDialog {
public:
    YearlyDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule)
        : KindDialog(context, rule, f::kShared, kValues) {}

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (id == f::kChangeDate && event == platform::ControlEvent::Clicked) {
            const calendar::DayNumber day =
                askDate(context().services, context().calendar, context().notices,
                        resources::loadString(kDatePrompt));
            if (day != 0) {
                m_date = day;
                showDate(c);
            }
            return;
        }
        KindDialog::command(c, id, event);
    }

protected:
    void fillOwn(platform::Controls& c, bool mine) override {
        const calendar::Calendar& cal = context().calendar;
        m_date = cal.currentDate();
        if (mine) {
            if (const auto date = dateOfRule(cal, rule().p1(), rule().p2())) {
                m_date = *date;
            }
        }
        showDate(c);
        KindDialog::fillOwn(c, mine);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        if (!KindDialog::readOwn(c, w)) {
            return false;
        }
        const calendar::CalendarDate date = context().calendar.dateOf(m_date);
        w.setP1(static_cast<std::int16_t>(date.day));
        w.setP2(static_cast<std::int16_t>(date.month));
        return true;
    }

private:
    // Day and month: the date text without its year (the last five characters).
    void showDate(platform::Controls& c) const {
        std::string text = calendar::dateText(m_date);
        text.resize(text.size() > 5 ? text.size() - 5 : 0);
        c.setText(f::kDate, text);
    }

    calendar::DayNumber m_date = 0;
};

}  // namespace

const platform::FormTemplate& yearlyFollowUpForm() {
    return kForm;
}

bool editYearlyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    YearlyDialog dialog(context, rule);
    return runKindDialog(context, kForm, dialog, rule);
}

}  // namespace ui
