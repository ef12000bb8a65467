/*
 * Lets the user pick a free start for an appointment through one or two list dialogs. findFreeSlot
 * has the free periods collected, shows them as lines and, when the start can still move within
 * the chosen period, offers the possible starts in a second list. Both dialogs run on the same
 * procedure, which hands back only the position of the chosen line, so the lines must stand in the
 * same order as the data they were made from. The appointment is written after the last confirmed
 * choice.
 */
#include "appointments/free_slot_dialog.h"

#include "appointments/free_slot_search.h"

#include <array>
#include <new>

#include "calendar/date.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace appointments {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kTermselControls = {
    ControlSpec{-1, ControlKind::Static, "&Freie Zeiträume:", 0, 0, 1, 2},
    ControlSpec{kTermselList, ControlKind::ListBox, "", 1, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 7, 1},
};

constexpr std::array kZeitselControls = {
    ControlSpec{-1, ControlKind::Static, "&Zeiten am", 0, 0},
    ControlSpec{kZeitselDate, ControlKind::Static, "", 0, 1},
    ControlSpec{kZeitselList, ControlKind::ListBox, "", 1, 0, 6, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 7, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 7, 1},
};

// A list of lines; the first is selected at the start, a double click confirms
// like O&k. The chosen position is kept.
class ChoiceProcedure final : public platform::DialogProcedure {
public:
    ChoiceProcedure(int listId, std::vector<std::string> lines, int textId = 0,
                    std::string text = {})
        : m_listId(listId), m_lines(std::move(lines)), m_textId(textId), m_text(std::move(text)) {}

    void init(platform::Controls& c) override {
        // Text id 0 means the form has no static to fill: TERMSEL passes none, ZEITSEL passes the
        // one for the date.
        if (m_textId != 0) {
            c.setText(m_textId, m_text);
        }
        c.clearItems(m_listId);
        for (const auto& line : m_lines) {
            c.addItem(m_listId, line);
        }
        if (!m_lines.empty()) {
            c.setSelectedIndex(m_listId, 0);
        }
    }
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        const bool confirm = (id == platform::kIdOk && event == platform::ControlEvent::Clicked) ||
                             (id == m_listId && event == platform::ControlEvent::DoubleClicked);
        if (confirm) {
            // A negative index means no line is selected; the dialog then stays open, so O&k ends
            // it only with a usable position.
            m_chosen = c.selectedIndex(m_listId);
            if (m_chosen >= 0) {
                c.end(platform::kIdOk);
            }
        } else if (id == platform::kIdCancel && event == platform::ControlEvent::Clicked) {
            c.end(platform::kIdCancel);
        }
    }
    [[nodiscard]] int chosen() const { return m_chosen; }

private:
    int m_listId;
    std::vector<std::string> m_lines;
    int m_textId;
    std::string m_text;
    // Stays -1 until a choice is confirmed, which is why the callers test it before using it as an
    // index.
    int m_chosen = -1;
};

}  // namespace

const platform::FormTemplate& termselForm() {
    static const platform::FormTemplate form{"TERMSEL", "Termin auswählen", 0, kTermselControls};
    return form;
}

const platform::FormTemplate& zeitselForm() {
    static const platform::FormTemplate form{"ZEITSEL", "Zeit auswählen", 0, kZeitselControls};
    return form;
}

bool findFreeSlot(BookContext& context, Appointment& a) {
    std::vector<FreePeriod> periods;
    // False means the search itself failed. A search that worked but found nothing returns true
    // with an empty list, and only that case gets message 59.
    if (!collectFreePeriods(context, a, periods)) {
        return false;
    }
    platform::Services& services = context.book.services();
    if (periods.empty()) {
        util::attentionMessage(services, 59, platform::Icon::Warning);
        return false;
    }
    std::vector<std::string> lines;
    lines.reserve(periods.size());
    for (const auto& p : periods) {
        lines.push_back(freePeriodLine(context.calendar, p));
    }
    ChoiceProcedure periodChoice(kTermselList, std::move(lines));
    if (services.runDialog(termselForm(), periodChoice) != platform::kIdOk ||
        periodChoice.chosen() < 0) {
        return false;
    }
    // One line was added for each period in order, so the list position is also the index into
    // periods.
    const FreePeriod& k = periods[static_cast<std::size_t>(periodChoice.chosen())];
    int start = k.earliestStart;
    // With a range of 0 the appointment just fits and has a single possible start, so the second
    // dialog is left out.
    if (k.startRange > 0) {
        std::vector<std::string> times;
        // The upper end is included: earliestStart 480 with startRange 10 offers 480, 485 and 490,
        // while a range of 12 offers the same three.
        for (int t = 0; t <= k.startRange; t += 5) {
            times.push_back(util::formatTime(k.earliestStart + t));
        }
        ChoiceProcedure timeChoice(kZeitselList, std::move(times), kZeitselDate,
                                   calendar::dateText(k.date));
        if (services.runDialog(zeitselForm(), timeChoice) != platform::kIdOk ||
            timeChoice.chosen() < 0) {
            return false;
        }
        // Reverses the 5-minute steps of the loop above, so both must use the same step: position
        // 2 from 480 gives 490.
        start = k.earliestStart + 5 * timeChoice.chosen();
    }
    // Date and start change together and only here; each earlier return leaves the appointment as
    // it was.
    a.date = k.date;
    a.start = static_cast<std::int16_t>(start);
    return true;
}

}  // namespace appointments
