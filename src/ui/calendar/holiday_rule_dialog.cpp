/*
 * Edits one holiday rule in two modal steps: RuleKindDialog picks the kind, then RuleDialog edits
 * the fields that this kind needs. The table kRuleKinds ties each kind to its radio button and
 * form, and ruleKind() looks it up for both steps. editHolidayRule hands the second dialog a copy
 * of the rule and writes it back only when both steps end with OK. Dates are stored as a day
 * number within a common year; dateOfValue and commonYearDayOfText convert in opposite directions
 * and must agree on the year they use, which commonYear supplies.
 */
#include "ui/calendar/holiday_rule_dialog.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/context_help.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kRuleKindControls = {
    ControlSpec{kIdKindAdvent, ControlKind::Radio, "Ad&vent", 0, 0},
    ControlSpec{kIdKindEaster, ControlKind::Radio, "&Ostern", 1, 0},
    ControlSpec{kIdKindDate, ControlKind::Radio, "&Datum", 2, 0},
    ControlSpec{kIdKindWeekday, ControlKind::Radio, "&Wochentag", 3, 0},
    ControlSpec{kIdKindLeapDay, ControlKind::Radio, "&Schaltjahr", 4, 0},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 0, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 1, 1},
    ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 2, 1},
};

// Every rule dialog: the holiday's name, the first and the last year, the rows of
// its kind (from row 3), then "Akti&v" and below it O&k and &Abbrechen.
template <std::size_t N>
constexpr std::array<ControlSpec, N + 8> ruleControls(int kindRows,
                                                      const std::array<ControlSpec, N>& kind) {
    // The rows follow from the number of kind rows: one puts the check box in row 4 and the
    // buttons in row 5, none puts them in rows 3 and 4.
    const int activeRow = 3 + kindRows;
    const std::array years = {
        ControlSpec{kIdRuleName, ControlKind::Static, "", 0, 0, 1, 2},
        ControlSpec{-1, ControlKind::Static, "&1. Jahr:", 1, 0},
        ControlSpec{kIdRuleFromYear, ControlKind::Edit, "", 1, 1, 1, 1, 5},
        ControlSpec{-1, ControlKind::Static, "&Letztes Jahr:", 2, 0},
        ControlSpec{kIdRuleToYear, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    };
    // The 8 is the five controls before the kind's own and the three after them. Adding a control
    // to either group means raising it here and in the return type.
    std::array<ControlSpec, N + 8> all{};
    std::size_t i = 0;
    for (const auto& control : years) {
        all[i++] = control;
    }
    for (const auto& control : kind) {
        all[i++] = control;
    }
    all[i++] = ControlSpec{kIdRuleActive, ControlKind::CheckBox, "Akti&v", activeRow, 0, 1, 2};
    all[i++] = ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", activeRow + 1, 0};
    all[i++] = ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", activeRow + 1, 1};
    return all;
}

constexpr ControlSpec kDateLabel{-1, ControlKind::Static, "&Datum (TT.MM)", 3, 0};
// Blanks and separators around the day and month are read, so " 24 / 12 " needs
// more than the six characters of "24.12.".
constexpr ControlSpec kDateValue{kIdRuleValue, ControlKind::Edit, "", 3, 1, 1, 1, 20};

// FTADV and FTOSTERN share their controls.
constexpr auto kDistanceRuleControls =
    ruleControls(1, std::array{ControlSpec{-1, ControlKind::Static, "A&bstand (Tage):", 3, 0},
                               ControlSpec{kIdRuleValue, ControlKind::Edit, "", 3, 1, 1, 1, 4}});

constexpr auto kDateRuleControls = ruleControls(1, std::array{kDateLabel, kDateValue});

constexpr auto kWeekdayRuleControls = ruleControls(
    2, std::array{kDateLabel, kDateValue, ControlSpec{-1, ControlKind::Static, "&Wochentag:", 4, 0},
                  ControlSpec{kIdRuleWeekday, ControlKind::DropDownList, "", 4, 1}});

constexpr auto kLeapDayRuleControls = ruleControls(0, std::array<ControlSpec, 0>{});

// Each kind of rule with its radio button in ABHG1 and the dialog that edits it.
struct RuleKind {
    char kind;
    int button;
    FormTemplate form;
};

// Advent first: it stands for any kind not listed, such as a new holiday's none.
constexpr std::array kRuleKinds = {
    RuleKind{calendar::kAdventRelative, kIdKindAdvent,
             FormTemplate{"FTADV", "Feiertag abhängig vom 1. Advent", 0, kDistanceRuleControls}},
    RuleKind{
        calendar::kEasterRelative, kIdKindEaster,
        FormTemplate{"FTOSTERN", "Feiertag abhängig von Ostersonntag", 0, kDistanceRuleControls}},
    RuleKind{calendar::kFixedDate, kIdKindDate,
             FormTemplate{"FTDATUM", "Feiertag an festem Datum", 0, kDateRuleControls}},
    RuleKind{
        calendar::kWeekdayOnOrAfter, kIdKindWeekday,
        FormTemplate{"FTWTAG", "Feiertag an festem Wochentag ab Datum", 0, kWeekdayRuleControls}},
    RuleKind{calendar::kLeapDay, kIdKindLeapDay,
             FormTemplate{"FTSJ", "Anzeige in Schaltjahren am Schalttag", 0, kLeapDayRuleControls}},
};

// Returns a reference into the constant table, so the forms handed out below stay valid for the
// whole run. Kind 0 matches no entry and yields the Advent one.
const RuleKind& ruleKind(char kind) {
    for (const RuleKind& entry : kRuleKinds) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    return kRuleKinds.front();
}

// The minus counts as part of a number, so a sign is kept for the parser to judge and is not
// skipped like a blank. It therefore cannot separate day and month: "24-12" is a single run.
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// A whole field as a 16-bit integer; the record holds no more.
std::optional<std::int16_t> fieldNumber(const std::string& text) {
    // Parsed as int so that a value too large for the record can be recognised: "40000" is read
    // and then refused, since 32767 is the limit. from_chars skips no blanks and stops at the
    // first foreign character, so " 12" and "12 " both fail.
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
    // With a current date in 2024 the result is 2025. A common year is needed because after
    // February a leap year numbers its days one higher: 24 December is day 358 in a common year
    // but 359 in a leap year.
    int year = calendar.currentCalendarDate().year;
    while (calendar.isLeapYear(year)) {
        if (!calendar.stepYear(1, year) && !calendar.stepYear(-1, year)) {
            break;
        }
    }
    return year;
}

// Asks for the kind only and does not touch the rule. kind() is meaningful after OK, when it is
// one of the kinds in the table.
class RuleKindDialog final : public platform::HelpDialog {
public:
    RuleKindDialog(platform::HelpViewer& viewer, char kind)
        : HelpDialog(viewer, kHolidayDialogHelp), m_kind(kind) {}

    void init(platform::Controls& controls) override {
        // A new holiday, whose kind is 0, opens with the Advent button set through the fallback in
        // ruleKind().
        controls.setChecked(ruleKind(m_kind).button, true);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            // Cleared first, so that the former kind cannot pass for a choice when no button is
            // set.
            m_kind = 0;
            for (const RuleKind& entry : kRuleKinds) {
                if (controls.isChecked(entry.button)) {
                    m_kind = entry.kind;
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

// Edits the rule it is given in place, but only in store(). Until then m_rule.kind is the former
// kind and m_kind the newly chosen one, which init() relies on to tell whether the stored value
// still fits.
class RuleDialog final : public platform::DialogProcedure {
public:
    RuleDialog(platform::Services& services, calendar::Calendar& calendar,
               calendar::HolidayRule& rule, char kind)
        : m_services(services), m_calendar(calendar), m_rule(rule), m_kind(kind) {}

    void init(platform::Controls& controls) override {
        controls.setText(kIdRuleName, m_rule.name);
        controls.setText(kIdRuleFromYear, std::to_string(m_rule.fromYear));
        controls.setText(kIdRuleToYear, std::to_string(m_rule.toYear));
        controls.setChecked(kIdRuleActive, m_rule.active);
        // The value means days of distance for some kinds and a day of the year for others. After
        // a change of kind the old number would mislead, an Easter distance of 39 appearing as 8
        // February, so the field starts from a default.
        const bool sameKind = m_rule.kind == m_kind;
        if (hasDistance()) {
            controls.setText(kIdRuleValue, sameKind ? std::to_string(m_rule.value) : "0");
        } else if (hasDate()) {
            controls.setText(kIdRuleValue, sameKind ? dateOfValue() : "1.1.");
        }
        if (m_kind == calendar::kWeekdayOnOrAfter) {
            // The names are added in the calendar's order, because store() saves the selected
            // index itself as the weekday.
            controls.clearItems(kIdRuleWeekday);
            for (const auto& name : m_calendar.weekdayNames()) {
                controls.addItem(kIdRuleWeekday, name);
            }
            const int count = controls.itemCount(kIdRuleWeekday);
            // A stored weekday beyond the list falls back to the first name; with no names at all
            // nothing is selected.
            const int weekday = sameKind && m_rule.weekday < count ? m_rule.weekday : 0;
            controls.setSelectedIndex(kIdRuleWeekday, count > 0 ? weekday : -1);
        }
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            // The fields are stored before the base class sees the OK. When store() refuses,
            // returning here keeps the dialog open with the typed text.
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
        // Only 1 to 365 are days of a common year; another stored value is shown as 1 January.
        if (m_rule.value < 1 || m_rule.value > 365) {
            return "1.1.";
        }
        const calendar::CalendarDate date =
            m_calendar.dateOfDayOfYear(m_rule.value, commonYear(m_calendar));
        char text[16];
        // Day 60 gives " 1. 3.". The padding blanks do no harm when the text is read back, since
        // commonYearDayOfText skips them.
        std::snprintf(text, sizeof text, "%2d.%2d.", date.day, date.month);
        return text;
    }

    // Checks every field first, so that a failed check changes nothing.
    bool store(platform::Controls& controls) {
        const auto from = fieldNumber(controls.text(kIdRuleFromYear));
        const auto to = fieldNumber(controls.text(kIdRuleToYear));
        if (!from || !to) {
            return false;
        }
        // A leap day rule has no value field and keeps the number it had.
        std::int16_t value = m_rule.value;
        if (hasDistance()) {
            const auto distance = fieldNumber(controls.text(kIdRuleValue));
            if (!distance) {
                return false;
            }
            value = *distance;
        } else if (hasDate()) {
            // The parser returns 1 to 365 for a valid date, so 0 is free to mean failure and the
            // result fits the 16-bit field.
            const int day =
                commonYearDayOfText(m_services, m_calendar, controls.text(kIdRuleValue));
            if (day == 0) {
                return false;
            }
            value = static_cast<std::int16_t>(day);
        }
        // All checks are passed and nothing below can refuse the input, so the rule is never left
        // half changed.
        m_rule.kind = m_kind;
        m_rule.fromYear = *from;
        m_rule.toYear = *to;
        m_rule.active = controls.isChecked(kIdRuleActive);
        m_rule.value = value;
        if (m_kind == calendar::kWeekdayOnOrAfter) {
            // No selection is -1 and is stored as 0, as the unsigned field cannot hold it. For the
            // other kinds the weekday stays as it was.
            const int weekday = controls.selectedIndex(kIdRuleWeekday);
            m_rule.weekday = static_cast<std::uint8_t>(weekday < 0 ? 0 : weekday);
        }
        return true;
    }

    platform::Services& m_services;
    calendar::Calendar& m_calendar;
    calendar::HolidayRule& m_rule;
    char m_kind;
};

}  // namespace

const platform::FormTemplate& ruleKindForm() {
    static const platform::FormTemplate form{"ABHG1", "Abhängigkeit", kHolidayDialogHelp,
                                             kRuleKindControls};
    return form;
}

// These accessors return the table's own forms, the same ones that editHolidayRule runs.
const platform::FormTemplate& adventRuleForm() {
    return ruleKind(calendar::kAdventRelative).form;
}
const platform::FormTemplate& easterRuleForm() {
    return ruleKind(calendar::kEasterRelative).form;
}
const platform::FormTemplate& dateRuleForm() {
    return ruleKind(calendar::kFixedDate).form;
}
const platform::FormTemplate& weekdayRuleForm() {
    return ruleKind(calendar::kWeekdayOnOrAfter).form;
}
const platform::FormTemplate& leapDayRuleForm() {
    return ruleKind(calendar::kLeapDay).form;
}

bool editHolidayRule(platform::Services& services, calendar::Calendar& calendar,
                     calendar::HolidayRule& rule) {
    RuleKindDialog kindDialog(services.help(), rule.kind);
    if (services.runDialog(ruleKindForm(), kindDialog) != platform::kIdOk) {
        return false;
    }
    // The kind dialog works on a copy so that Cancel leaves the rule whole.
    calendar::HolidayRule edited = rule;
    RuleDialog ruleDialog(services, calendar, edited, kindDialog.kind());
    // After OK the kind is one from the table, so this form belongs to the kind that ruleDialog
    // was built with; the two must match, or the dialog would address controls its form does not
    // have.
    if (services.runDialog(ruleKind(kindDialog.kind()).form, ruleDialog) != platform::kIdOk) {
        return false;
    }
    // The single place where the caller's rule changes, reached only after OK in both dialogs.
    rule = edited;
    return true;
}

int commonYearDayOfText(platform::Services& services, calendar::Calendar& calendar,
                        std::string_view text) {
    // Rewrites the text step by step into a full date. In a common year 2025, " 24 / 12 " becomes
    // "24 / 12 ", then "24./ 12 ", "24.12 ", "24.12" and at last "24.12.2025", which gives 358.
    std::string t(text);
    std::size_t start = 0;
    while (start < t.size() && !isNumberChar(t[start])) {
        ++start;
    }
    t.erase(0, start);
    // Nothing but blanks or separators was typed.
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
    // Whatever character followed the day becomes the dot; further characters up to the month are
    // removed, so that several separators count as one.
    t[end] = '.';
    std::size_t next = end + 1;
    while (next < t.size() && !isNumberChar(t[next])) {
        t.erase(next, 1);
    }
    // Text such as "24. " passes the length check above but has no month.
    if (next >= t.size()) {
        return 0;
    }
    // Drops a closing dot or blank, which would otherwise stand between the month and the year
    // appended below.
    while (!t.empty() && !isNumberChar(t.back())) {
        t.pop_back();
    }
    // The same year as in dateOfValue, so a date shown and stored unchanged keeps its number. It
    // also makes 29.2 an invalid date.
    const int year = commonYear(calendar);
    t += "." + std::to_string(year);

    // Parsing goes through the calendar's current date. The result has to be fetched before the
    // former date is restored, and the restoring is done for invalid text too.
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
