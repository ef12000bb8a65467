// The controls the eight follow-up kind dialogs (WDVTAG ... WDVFT) share, and the
// procedure they have in common.
//
// Every kind dialog has a group of four radio buttons for what happens on a free
// day ("Anzeigen" 0, "Werktag davor" -1, "Werktag danach" 1, "&Überspringen" 2),
// a count field ("An&zahl:", 0 to 999), a box "unbegrenzt" (count -1), and the
// buttons "O&k", "&Abbrechen" and "K&eine Wiedervorlage". The ids differ per
// template; the texts of the holiday radios differ only in their access keys.
//
// At "O&k" a working copy starts as 17 zero bytes and is filled in this order:
// the holiday mode, the kind, the count (its message 74 when invalid), then the
// dialog's own values, each checked in turn. A failed check shows its message
// (a warning box without a caption of its own) and the dialog stays open with
// the values as typed; a day or week of 0 is refused without a message. When
// every value passes, the working copy replaces the rule.

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"
#include "ui/form_controls.h"

namespace ui {

// "K&eine Wiedervorlage", the kind dialogs' button that removes the rule.
inline constexpr int kIdRemoveFollowUp = 3;

// The resource strings of the checks.
inline constexpr int kMessageCount = 74;     // count 0..999
inline constexpr int kMessageInterval = 75;  // every interval 1..999
inline constexpr int kMessageDay = 76;       // day -31..-1, 1..31 (kind 9: 1..31)
inline constexpr int kMessageWeek = 77;      // week -5..-1, 1..5
inline constexpr int kMessageDistance = 79;  // distance from the holiday -99..99

// The texts with their access keys; each template picks keys its own controls
// leave free.
struct SharedControlTexts {
    std::string_view exact = "Anzei&gen";
    std::string_view before = "Werktag da&vor";
    std::string_view after = "Werktag da&nach";
    std::string_view unlimited = "&unbegrenzt";
};

inline constexpr std::size_t kSharedControlCount = 12;

// The shared controls laid out from `row` on: the holiday group over columns 0
// and 1 (four rows), count and "unbegrenzt" beside it in columns 2 and 3, and
// the three buttons in the row below the group. They follow the dialog's own
// controls in the template, so the Tab order runs through the own values first.
constexpr std::array<platform::ControlSpec, kSharedControlCount> sharedControls(
    const SharedControlIds& ids, int row, const SharedControlTexts& texts = {}) {
    return {{
        ControlSpec{-1, ControlKind::Group, "An freien Tagen", row, 0, 4, 2},
        ControlSpec{ids.exact, ControlKind::Radio, texts.exact, row, 0, 1, 2},
        ControlSpec{ids.before, ControlKind::Radio, texts.before, row + 1, 0, 1, 2},
        ControlSpec{ids.after, ControlKind::Radio, texts.after, row + 2, 0, 1, 2},
        ControlSpec{ids.skip, ControlKind::Radio, "&Überspringen", row + 3, 0, 1, 2},
        // A group of its own ends the radio set of the holiday group.
        ControlSpec{-1, ControlKind::Group, "Wie oft", row, 2, 2, 2},
        ControlSpec{-1, ControlKind::Static, "An&zahl:", row, 2},
        ControlSpec{ids.count, ControlKind::Edit, "", row, 3, 1, 1, 3},
        ControlSpec{ids.unlimited, ControlKind::CheckBox, texts.unlimited, row + 1, 2, 1, 2},
        ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", row + 4, 0},
        ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbrechen", row + 4, 1},
        ControlSpec{kIdRemoveFollowUp, ControlKind::PushButton, "K&eine Wiedervorlage", row + 4, 2,
                    1, 2},
    }};
}

// "A&lle" and the edit field of the interval (3 characters) that open the first
// row of the kinds that repeat every n days, weeks, months or years.
constexpr std::array<platform::ControlSpec, 2> intervalControls(int id) {
    return {{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{id, ControlKind::Edit, "", 0, 1, 1, 1, 3},
    }};
}

// "A&lle" n "Monate a&m" k ".": the first row of the monthly kinds by date and by
// the k-th weekday; the field of k holds `dayLimit` characters.
constexpr std::array<platform::ControlSpec, 5> monthsOnControls(int intervalId, int dayId,
                                                                int dayLimit) {
    return joinControls(intervalControls(intervalId),
                        std::array{
                            ControlSpec{-1, ControlKind::Static, "Monate a&m", 0, 2},
                            ControlSpec{dayId, ControlKind::Edit, "", 0, 3, 1, 1, dayLimit},
                            ControlSpec{-1, ControlKind::Static, ".", 0, 4},
                        });
}

// An edit field of a kind dialog and its check (KindDialog::readValue).
struct NumberField {
    int id;
    std::size_t offset;  // where the rule keeps the value (followup::kP1Offset ...)
    int low;
    int high;
    int messageId;
    bool zeroRefused = false;
};

// The interval of the kinds that repeat every n days, weeks, months or years.
constexpr NumberField intervalField(int id, std::size_t offset = followup::kP1Offset) {
    return {id, offset, 1, 999, kMessageInterval};
}

// What a kind dialog edits besides the shared controls.
struct KindValues {
    followup::RuleKind kind;
    std::span<const NumberField> numbers;  // checked in this order; the first takes the focus
    int weekdayList = 0;                   // a drop-down list of the weekday names; 0: none
    std::size_t weekdayOffset = followup::kP2Offset;
    // A dialog that serves two kinds chooses between them with two radio buttons.
    followup::RuleKind otherKind = kind;
    int kindRadio = 0;
    int otherKindRadio = 0;             // 0: the dialog has one kind
    bool storesCalendarLetter = false;  // OK sets the loaded calendar's type letter
};

// The procedure of a kind dialog: fills its values when the rule is of its kind
// and reads them into the working copy at OK. A dialog with more to do derives
// and calls these from its own fillOwn and readOwn.
class KindDialog : public platform::DialogProcedure {
public:
    KindDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule,
               const SharedControlIds& ids, const KindValues& values)
        : m_context(context), m_rule(rule), m_ids(ids), m_values(values) {}

    void init(platform::Controls& c) final;
    void command(platform::Controls& c, int id, platform::ControlEvent event) override;

    // The rule after OK (the working copy) or "K&eine Wiedervorlage" (17 zeros).
    [[nodiscard]] const followup::RecurrenceRule& result() const { return m_result; }

protected:
    // Fills the dialog's own controls; `ofThisKind` tells whether the rule
    // belongs to this dialog (else value fields stay empty, lists at their first
    // entry).
    virtual void fillOwn(platform::Controls& c, bool ofThisKind);
    // Whether the rule belongs to this dialog: by default, when it is of its kinds.
    [[nodiscard]] virtual bool ofThisKind(const followup::RecurrenceRule& rule) const;
    // Sets the kind and the own values of the working copy, whose holiday mode and
    // count are set already; false when a value was refused (its message, if it
    // has one, has been shown).
    virtual bool readOwn(platform::Controls& c, followup::RecurrenceRule& working);

    [[nodiscard]] const FollowUpContext& context() const { return m_context; }
    [[nodiscard]] const followup::RecurrenceRule& rule() const { return m_rule; }

    // The position of the entry chosen in a drop-down list (0 when nothing is chosen).
    [[nodiscard]] static int chosenIndex(const platform::Controls& c, int id);

private:
    void accept(platform::Controls& c);
    // A whole number in [low, high] from an edit field; otherwise the message
    // `messageId` (a warning box with the system's caption) and nullopt. With
    // `zeroRefused`, 0 passes the range but is refused without a message.
    std::optional<int> readValue(platform::Controls& c, int id, int low, int high, int messageId,
                                 bool zeroRefused = false);
    void fillWeekdays(platform::Controls& c, int weekday) const;

    const FollowUpContext& m_context;
    followup::RecurrenceRule m_rule;
    SharedControlIds m_ids;
    KindValues m_values;
    followup::RecurrenceRule m_result;
};

// Runs the plain kind dialog on `form`. One with a weekday list opens only when
// the calendar has weekday names (else their message). True when the rule was
// changed.
bool editKind(const FollowUpContext& context, const platform::FormTemplate& form,
              const SharedControlIds& ids, const KindValues& values,
              followup::RecurrenceRule& rule);

// Runs a kind dialog. True when it changed the rule (OK with valid values, or
// "K&eine Wiedervorlage"), which then holds the result; false on cancel.
bool runKindDialog(const FollowUpContext& context, const platform::FormTemplate& form,
                   KindDialog& dialog, followup::RecurrenceRule& rule);

// A calendar without weekday names or holidays has nothing to choose from; the
// dialogs that list them say so instead of opening. True when the calendar has
// them; otherwise the message (1400, 1401) was shown.
bool calendarHasWeekdayNames(const FollowUpContext& context);
bool calendarHasHolidays(const FollowUpContext& context);

}  // namespace ui
