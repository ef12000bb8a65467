// The shared controls and the common procedure of the follow-up kind dialogs.

#include "ui/followup/followup_controls.h"

#include "resources/string_table.h"
#include "util/whole_number.h"

namespace ui {

namespace {
constexpr int kCaptionAttention = 40;
constexpr int kMessageNoWeekdayNames = 1400;
constexpr int kMessageNoHolidays = 1401;
}  // namespace

void KindDialog::init(platform::Controls& c) {
    int mode = m_ids.exact;
    switch (m_rule.holidayMode()) {
        case -1:
            mode = m_ids.before;
            break;
        case 1:
            mode = m_ids.after;
            break;
        case 2:
            mode = m_ids.skip;
            break;
        default:
            break;
    }
    c.setChecked(mode, true);
    c.setText(m_ids.count, std::to_string(m_rule.count()));
    // A rule without follow-up opens as unlimited. A rule whose follow-ups are
    // used up (count 0) keeps its 0: ticking "unbegrenzt" for it would make an
    // ended rule endless at the next OK.
    c.setChecked(m_ids.unlimited, m_rule.count() < 0 || m_rule.isNone());
    fillOwn(c, ofThisKind(m_rule));
}

void KindDialog::command(platform::Controls& c, int id, platform::ControlEvent event) {
    if (event != platform::ControlEvent::Clicked) {
        return;
    }
    if (id == platform::kIdOk) {
        accept(c);
    } else if (id == platform::kIdCancel) {
        c.end(platform::kIdCancel);
    } else if (id == kIdRemoveFollowUp) {
        m_result = followup::RecurrenceRule{};
        c.end(kIdRemoveFollowUp);
    }
}

void KindDialog::accept(platform::Controls& c) {
    followup::RecurrenceRule working;
    if (c.isChecked(m_ids.before)) {
        working.setHolidayMode(followup::HolidayMode::WorkingDayBefore);
    } else if (c.isChecked(m_ids.after)) {
        working.setHolidayMode(followup::HolidayMode::WorkingDayAfter);
    } else if (c.isChecked(m_ids.skip)) {
        working.setHolidayMode(followup::HolidayMode::Skip);
    } else {
        working.setHolidayMode(followup::HolidayMode::Exact);
    }
    if (c.isChecked(m_ids.unlimited)) {
        working.setCount(-1);
    } else {
        const std::optional<int> count = readValue(c, m_ids.count, 0, 999, kMessageCount);
        if (!count) {
            return;
        }
        working.setCount(static_cast<std::int16_t>(*count));
    }
    if (!readOwn(c, working)) {
        return;
    }
    m_result = working;
    c.end(platform::kIdOk);
}

std::optional<int> KindDialog::readValue(platform::Controls& c, int id, int low, int high,
                                         int messageId, bool zeroRefused) {
    const std::optional<int> value = util::readWholeNumber(c.text(id));
    if (!value || *value < low || *value > high) {
        showFollowUpMessage(m_context.services, messageId);
        c.setFocus(id);
        return std::nullopt;
    }
    if (zeroRefused && *value == 0) {
        c.setFocus(id);
        return std::nullopt;
    }
    return value;
}

void KindDialog::fillWeekdays(platform::Controls& c, int id, int weekday) const {
    c.clearItems(id);
    const auto& names = m_context.calendar.weekdayNames();
    for (const std::string& name : names) {
        c.addItem(id, name);
    }
    const int count = static_cast<int>(names.size());
    if (count > 0) {
        c.setSelectedIndex(id, weekday >= 0 && weekday < count ? weekday : 0);
    }
}

int KindDialog::chosenIndex(const platform::Controls& c, int id) {
    const int index = c.selectedIndex(id);
    return index < 0 ? 0 : index;
}

namespace {

class NumberAndWeekdayDialog final : public KindDialog {
public:
    NumberAndWeekdayDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule,
                           const SharedControlIds& ids, const NumberAndWeekday& values)
        : KindDialog(context, rule, ids, values.kind), m_values(values) {}

protected:
    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(kIdNumber, mine ? std::to_string(rule().p1()) : std::string());
        fillWeekdays(c, kIdWeekdayList, mine ? rule().p2() : 0);
        c.setFocus(kIdNumber);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(m_values.kind);
        const auto number =
            readValue(c, kIdNumber, m_values.low, m_values.high, m_values.messageId);
        if (!number) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*number));
        w.setP2(static_cast<std::int16_t>(chosenIndex(c, kIdWeekdayList)));
        return true;
    }

private:
    NumberAndWeekday m_values;
};

}  // namespace

bool editNumberAndWeekday(const FollowUpContext& context, const platform::FormTemplate& form,
                          const SharedControlIds& ids, const NumberAndWeekday& values,
                          followup::RecurrenceRule& rule) {
    if (!calendarHasWeekdayNames(context)) {
        return false;
    }
    NumberAndWeekdayDialog dialog(context, rule, ids, values);
    return runKindDialog(context, form, dialog, rule);
}

bool runKindDialog(const FollowUpContext& context, const platform::FormTemplate& form,
                   KindDialog& dialog, followup::RecurrenceRule& rule) {
    const int result = context.services.runDialog(form, dialog);
    if (result != platform::kIdOk && result != kIdRemoveFollowUp) {
        return false;
    }
    rule = dialog.result();
    return true;
}

void showFollowUpMessage(platform::Services& services, int messageId) {
    services.messageBox(
        {resources::loadString(messageId), "", platform::Icon::Warning, platform::Buttons::Ok});
}

namespace {

bool calendarOffers(platform::Services& services, bool has, int messageId) {
    if (!has) {
        services.messageBox({resources::loadString(messageId),
                             resources::loadString(kCaptionAttention), platform::Icon::Warning,
                             platform::Buttons::Ok});
    }
    return has;
}

}  // namespace

bool calendarHasWeekdayNames(const FollowUpContext& context) {
    return calendarOffers(context.services, !context.calendar.weekdayNames().empty(),
                          kMessageNoWeekdayNames);
}

bool calendarHasHolidays(const FollowUpContext& context) {
    return calendarOffers(context.services, !context.calendar.holidays().empty(),
                          kMessageNoHolidays);
}

}  // namespace ui
