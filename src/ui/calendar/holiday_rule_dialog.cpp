#include "ui/calendar/holiday_rule_dialog.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/context_help.h"
#include "ui/calendar/calendar_forms.h"

namespace ui {

namespace ids = ui::calendar_forms;

namespace {

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// A whole field as a 16-bit integer; the record holds no more.
std::optional<std::int16_t> fieldNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// The year used to read and show "TT.MM": the first common year from the year
// of the current date on (or back, at the end of the range).
int commonYear(const calendar::Calendar& calendar) {
    int year = calendar.currentCalendarDate().year;
    while (calendar.isLeapYear(year)) {
        if (!calendar.stepYear(1, year) && !calendar.stepYear(-1, year)) {
            break;
        }
    }
    return year;
}

int kindButton(char kind) {
    switch (kind) {
        case calendar::kEasterRelative:
            return ids::kIdKindEaster;
        case calendar::kFixedDate:
            return ids::kIdKindDate;
        case calendar::kWeekdayOnOrAfter:
            return ids::kIdKindWeekday;
        case calendar::kLeapDay:
            return ids::kIdKindLeapDay;
        default:  // Advent, and a new holiday without a kind
            return ids::kIdKindAdvent;
    }
}

class RuleKindDialog final : public platform::HelpDialog {
public:
    RuleKindDialog(platform::HelpViewer& viewer, char kind)
        : HelpDialog(viewer, ids::kHolidayDialogHelp), m_kind(kind) {}

    void init(platform::Controls& controls) override {
        controls.setChecked(kindButton(m_kind), true);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            m_kind = 0;
            constexpr std::pair<int, char> kKinds[] = {
                {ids::kIdKindAdvent, calendar::kAdventRelative},
                {ids::kIdKindEaster, calendar::kEasterRelative},
                {ids::kIdKindDate, calendar::kFixedDate},
                {ids::kIdKindWeekday, calendar::kWeekdayOnOrAfter},
                {ids::kIdKindLeapDay, calendar::kLeapDay},
            };
            for (const auto& [button, kind] : kKinds) {
                if (controls.isChecked(button)) {
                    m_kind = kind;
                }
            }
            if (m_kind == 0) {
                return;  // nothing chosen: the dialog stays
            }
        }
        HelpDialog::command(controls, id, event);
    }

    [[nodiscard]] char kind() const { return m_kind; }

private:
    char m_kind;
};

class RuleDialog final : public platform::DialogProcedure {
public:
    RuleDialog(platform::Services& services, calendar::Calendar& calendar,
               calendar::HolidayRule& rule, char kind)
        : m_services(services), m_calendar(calendar), m_rule(rule), m_kind(kind) {}

    void init(platform::Controls& controls) override {
        controls.setText(ids::kIdRuleName, m_rule.name);
        controls.setText(ids::kIdRuleFromYear, std::to_string(m_rule.fromYear));
        controls.setText(ids::kIdRuleToYear, std::to_string(m_rule.toYear));
        controls.setChecked(ids::kIdRuleActive, m_rule.active);
        const bool sameKind = m_rule.kind == m_kind;
        if (hasDistance()) {
            controls.setText(ids::kIdRuleValue, sameKind ? std::to_string(m_rule.value) : "0");
        } else if (hasDate()) {
            controls.setText(ids::kIdRuleValue, sameKind ? dateOfValue() : "1.1.");
        }
        if (m_kind == calendar::kWeekdayOnOrAfter) {
            controls.clearItems(ids::kIdRuleWeekday);
            for (const auto& name : m_calendar.weekdayNames()) {
                controls.addItem(ids::kIdRuleWeekday, name);
            }
            const int count = controls.itemCount(ids::kIdRuleWeekday);
            const int weekday = sameKind && m_rule.weekday < count ? m_rule.weekday : 0;
            controls.setSelectedIndex(ids::kIdRuleWeekday, count > 0 ? weekday : -1);
        }
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            if (!store(controls)) {
                m_services.beep();
                return;
            }
        }
        DialogProcedure::command(controls, id, event);
    }

private:
    [[nodiscard]] bool hasDistance() const {
        return m_kind == calendar::kAdventRelative || m_kind == calendar::kEasterRelative;
    }
    [[nodiscard]] bool hasDate() const {
        return m_kind == calendar::kFixedDate || m_kind == calendar::kWeekdayOnOrAfter;
    }

    // The rule's day of a common year as " d. m." (24 December: "24.12.").
    [[nodiscard]] std::string dateOfValue() const {
        if (m_rule.value < 1 || m_rule.value > 365) {
            return "1.1.";
        }
        const calendar::CalendarDate date =
            m_calendar.dateOfDayOfYear(m_rule.value, commonYear(m_calendar));
        char text[16];
        std::snprintf(text, sizeof text, "%2d.%2d.", date.day, date.month);
        return text;
    }

    // Checks every field first, so that a failed check changes nothing.
    bool store(platform::Controls& controls) {
        const auto from = fieldNumber(controls.text(ids::kIdRuleFromYear));
        const auto to = fieldNumber(controls.text(ids::kIdRuleToYear));
        if (!from || !to) {
            return false;
        }
        std::int16_t value = m_rule.value;
        if (hasDistance()) {
            const auto distance = fieldNumber(controls.text(ids::kIdRuleValue));
            if (!distance) {
                return false;
            }
            value = *distance;
        } else if (hasDate()) {
            const int day =
                commonYearDayOfText(m_services, m_calendar, controls.text(ids::kIdRuleValue));
            if (day == 0) {
                return false;
            }
            value = static_cast<std::int16_t>(day);
        }
        m_rule.kind = m_kind;
        m_rule.fromYear = *from;
        m_rule.toYear = *to;
        m_rule.active = controls.isChecked(ids::kIdRuleActive);
        m_rule.value = value;
        if (m_kind == calendar::kWeekdayOnOrAfter) {
            const int weekday = controls.selectedIndex(ids::kIdRuleWeekday);
            m_rule.weekday = static_cast<std::uint8_t>(weekday < 0 ? 0 : weekday);
        }
        return true;
    }

    platform::Services& m_services;
    calendar::Calendar& m_calendar;
    calendar::HolidayRule& m_rule;
    char m_kind;
};

const platform::FormTemplate& ruleForm(char kind) {
    switch (kind) {
        case calendar::kEasterRelative:
            return ids::easterRuleForm();
        case calendar::kFixedDate:
            return ids::dateRuleForm();
        case calendar::kWeekdayOnOrAfter:
            return ids::weekdayRuleForm();
        case calendar::kLeapDay:
            return ids::leapDayRuleForm();
        default:
            return ids::adventRuleForm();
    }
}

}  // namespace

bool editHolidayRule(platform::Services& services, calendar::Calendar& calendar,
                     calendar::HolidayRule& rule) {
    RuleKindDialog kindDialog(services.help(), rule.kind);
    if (services.runDialog(ids::ruleKindForm(), kindDialog) != platform::kIdOk) {
        return false;
    }
    // The kind dialog works on a copy so that Cancel leaves the rule whole.
    calendar::HolidayRule edited = rule;
    RuleDialog ruleDialog(services, calendar, edited, kindDialog.kind());
    if (services.runDialog(ruleForm(kindDialog.kind()), ruleDialog) != platform::kIdOk) {
        return false;
    }
    rule = edited;
    return true;
}

int commonYearDayOfText(platform::Services& services, calendar::Calendar& calendar,
                        std::string_view text) {
    std::string t(text);
    std::size_t start = 0;
    while (start < t.size() && !isNumberChar(t[start])) {
        ++start;
    }
    t.erase(0, start);
    if (t.empty()) {
        return 0;
    }
    std::size_t end = 0;
    while (end < t.size() && isNumberChar(t[end])) {
        ++end;
    }
    // The separator and at least one more character must follow the day.
    if (t.size() - end <= 1) {
        return 0;
    }
    t[end] = '.';
    std::size_t next = end + 1;
    while (next < t.size() && !isNumberChar(t[next])) {
        t.erase(next, 1);
    }
    if (next >= t.size()) {
        return 0;
    }
    while (!t.empty() && !isNumberChar(t.back())) {
        t.pop_back();
    }
    const int year = commonYear(calendar);
    t += "." + std::to_string(year);

    const calendar::DayNumber before = calendar.currentDate();
    const bool valid = calendar.parseDate(t, services);
    const calendar::CalendarDate date = calendar.currentCalendarDate();
    calendar.setCurrentDayNumber(before);
    if (!valid) {
        return 0;
    }
    return calendar.dayOfYear(date.day, date.month, date.year);
}

}  // namespace ui
