// The shared controls and the common procedure of the follow-up kind dialogs.

#include "ui/followup/followup_controls.h"

#include "util/messages.h"
#include "util/whole_number.h"

namespace ui {

namespace {
// Runs a follow-up kind dialog from its KindValues. editKind checks the calendar and gives a
// KindDialog its own copy of the rule; runKindDialog writes the result back only after OK or
// removal. In between, init fills the controls from the copy, and accept gathers the input in a
// fresh rule, with readOwn adding the kind and its own values. m_result has to be set before the
// dialog ends, because runKindDialog reads it afterwards.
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
        // Mode 0 and any value not listed open as exact, and the next OK stores them as Exact.
        default:
            break;
    }
    c.setChecked(mode, true);
    c.setText(m_ids.count, std::to_string(m_rule.count()));
    // A rule without follow-up opens as unlimited. A rule whose follow-ups are
    // used up (count 0) keeps its 0: ticking "unbegrenzt" for it would make an
    // ended rule endless at the next OK.
    c.setChecked(m_ids.unlimited, m_rule.count() < 0 || m_rule.isNone());
    // The same offset means different things in different kinds: P1 is the interval of a daily
    // rule but the day of a day-and-weekday rule. A rule of another kind must therefore not show
    // its numbers here.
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
        // Removal skips every check, so it works even while a field holds invalid input.
        m_result = followup::RecurrenceRule{};
        c.end(kIdRemoveFollowUp);
    }
}

void KindDialog::accept(platform::Controls& c) {
    // Starting from an empty rule keeps values of a former kind from lingering in the new one. A
    // refused value leaves m_rule and m_result as they were.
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
        // Read only when "unbegrenzt" is off, so whatever stands in the count field cannot block
        // an endless rule. 0 is accepted here.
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

// In a dialog of one kind otherKind defaults to kind, so the second comparison adds nothing there.
bool KindDialog::ofThisKind(const followup::RecurrenceRule& r) const {
    return r.kind() == static_cast<std::uint8_t>(m_values.kind) ||
           r.kind() == static_cast<std::uint8_t>(m_values.otherKind);
}

void KindDialog::fillOwn(platform::Controls& c, bool mine) {
    for (const NumberField& field : m_values.numbers) {
        c.setText(field.id, mine ? std::to_string(m_rule.int16At(field.offset)) : std::string());
    }
    if (m_values.weekdayList != 0) {
        fillWeekdays(c, mine ? m_rule.int16At(m_values.weekdayOffset) : 0);
    }
    if (m_values.otherKindRadio != 0) {
        // A rule of neither kind checks kindRadio, so one of the two radios is set in every case.
        const bool other = m_rule.kind() == static_cast<std::uint8_t>(m_values.otherKind);
        c.setChecked(other ? m_values.otherKindRadio : m_values.kindRadio, true);
    }
    // front() on an empty span is undefined, hence the test.
    if (!m_values.numbers.empty()) {
        c.setFocus(m_values.numbers.front().id);
    }
}

bool KindDialog::readOwn(platform::Controls& c, followup::RecurrenceRule& w) {
    const bool other = m_values.otherKindRadio != 0 && c.isChecked(m_values.otherKindRadio);
    w.setKind(other ? m_values.otherKind : m_values.kind);
    // Stops at the first refused field, so the user gets one message at a time, in the order of
    // the numbers.
    for (const NumberField& field : m_values.numbers) {
        const std::optional<int> value =
            readValue(c, field.id, field.low, field.high, field.messageId, field.zeroRefused);
        if (!value) {
            return false;
        }
        // The cast keeps the value only while low and high of the field lie within 16 bits, as 1
        // to 999 does.
        w.setInt16At(field.offset, static_cast<std::int16_t>(*value));
    }
    if (m_values.weekdayList != 0) {
        w.setInt16At(m_values.weekdayOffset,
                     static_cast<std::int16_t>(chosenIndex(c, m_values.weekdayList)));
    }
    if (m_values.storesCalendarLetter) {
        w.setCalendarLetter(static_cast<std::uint8_t>(m_context.calendar.typeLetter()));
    }
    return true;
}

std::optional<int> KindDialog::readValue(platform::Controls& c, int id, int low, int high,
                                         int messageId, bool zeroRefused) {
    const std::optional<int> value = util::readWholeNumber(c.text(id));
    // With an interval of 1 to 999, both 0 and 1000 end here with message 75. The focus goes back
    // to the field so that it can be corrected.
    if (!value || *value < low || *value > high) {
        util::messageById(m_context.services, messageId, 0);
        c.setFocus(id);
        return std::nullopt;
    }
    // Meant for ranges that span zero: with -5 to 5, a 0 passes the test above and is stopped
    // here.
    if (zeroRefused && *value == 0) {
        c.setFocus(id);
        return std::nullopt;
    }
    return value;
}

void KindDialog::fillWeekdays(platform::Controls& c, int weekday) const {
    const int id = m_values.weekdayList;
    c.clearItems(id);
    const auto& names = m_context.calendar.weekdayNames();
    for (const std::string& name : names) {
        c.addItem(id, name);
    }
    const int count = static_cast<int>(names.size());
    if (count > 0) {
        // A stored weekday outside the list falls back to the first entry: with seven names, 6 is
        // selected as it is, but 7 becomes 0.
        c.setSelectedIndex(id, weekday >= 0 && weekday < count ? weekday : 0);
    }
}

int KindDialog::chosenIndex(const platform::Controls& c, int id) {
    const int index = c.selectedIndex(id);
    return index < 0 ? 0 : index;
}

bool editKind(const FollowUpContext& context, const platform::FormTemplate& form,
              const SharedControlIds& ids, const KindValues& values,
              followup::RecurrenceRule& rule) {
    // Checked before the dialog opens, because with an empty list chosenIndex would yield 0 and OK
    // would store a weekday nobody chose.
    if (values.weekdayList != 0 && !calendarHasWeekdayNames(context)) {
        return false;
    }
    KindDialog dialog(context, rule, ids, values);
    return runKindDialog(context, form, dialog, rule);
}

bool runKindDialog(const FollowUpContext& context, const platform::FormTemplate& form,
                   KindDialog& dialog, followup::RecurrenceRule& rule) {
    const int result = context.services.runDialog(form, dialog);
    // After a cancel m_result is still an empty rule; copying it would wipe the caller's
    // follow-up.
    if (result != platform::kIdOk && result != kIdRemoveFollowUp) {
        return false;
    }
    rule = dialog.result();
    return true;
}

namespace {

// Passes `has` through and shows the warning only when it is false, so callers can return the
// result directly.
bool calendarOffers(platform::Services& services, bool has, int messageId) {
    if (!has) {
        util::attentionMessage(services, messageId, platform::Icon::Warning);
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
