/*
 * Turns the outcome of a conflict check into a decision by the user. resolveConflict returns at
 * once for Free and Error; otherwise it builds the texts, runs the dialog and acts on the id of
 * the button that closed it. True means the appointment may go ahead, possibly with a changed
 * duration or as findFreeSlot left it.
 */
#include "appointments/conflict_dialog.h"

#include <array>

#include "appointments/free_slot_dialog.h"
#include "calendar/date.h"
#include "resources/string_table.h"
#include "util/time_text.h"

namespace appointments {
namespace {

using platform::ControlKind;
using platform::ControlSpec;
using Kind = ConflictOutcome::Kind;

constexpr std::array kConflictControls = {
    ControlSpec{kConflictIcon, ControlKind::Icon, "QUESTION", 0, 0, 2, 1},
    ControlSpec{kConflictAppointment, ControlKind::Static, "", 0, 1, 2, 3},
    ControlSpec{kConflictProblem, ControlKind::Static, "", 2, 1, 1, 3},
    ControlSpec{kConflictCancel, ControlKind::PushButton, "&Abbrechen", 3, 1},
    ControlSpec{kConflictFindFree, ControlKind::DefaultButton, "&Freien Termin suchen", 3, 2},
    ControlSpec{kConflictAdjust, ControlKind::PushButton, "&Dauer anpassen", 3, 3},
};

// Only reports the choice by ending the dialog with the button's id; the appointment itself is
// changed in resolveConflict after the dialog has closed.
class ConflictProcedure final : public platform::DialogProcedure {
public:
    ConflictProcedure(std::string appointment, std::string problem, bool canAdjust)
        : m_appointment(std::move(appointment)),
          m_problem(std::move(problem)),
          m_canAdjust(canAdjust) {}

    void init(platform::Controls& c) override {
        c.setText(kConflictAppointment, m_appointment);
        c.setText(kConflictProblem, m_problem);
        // Adjusting needs a gap before the next appointment, so a busy start does not offer it.
        if (!m_canAdjust) {
            c.setVisible(kConflictAdjust, false);
        }
    }
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        // The adjust id is tested again here, so hiding the button is not the only guard.
        if (id == kConflictCancel || id == kConflictFindFree ||
            (id == kConflictAdjust && m_canAdjust)) {
            c.end(id);
        }
    }

private:
    std::string m_appointment;
    std::string m_problem;
    bool m_canAdjust;
};

}  // namespace

const platform::FormTemplate& conflictForm() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const platform::FormTemplate form{"TERMANPASSEN", "Fehler!", 0, kConflictControls};
    return form;
}

bool resolveConflict(BookContext& context, Appointment& a, const ConflictOutcome& outcome) {
    switch (outcome.kind) {
        case Kind::Free:
            return true;
        // No dialog appears for a failed check; the caller just gets false.
        case Kind::Error:
            return false;
        case Kind::Busy:
        case Kind::Shorter:
            break;
    }
    const bool shorter = outcome.kind == Kind::Shorter;
    const std::string problem = shorter
                                    ? resources::loadStringWith(60, std::to_string(outcome.minutes))
                                    : resources::loadString(61);
    // The line shows the wished time, not the blocking one: 600 for 60 minutes is shown as running
    // from 600 to 660.
    const std::string line = calendar::dateText(a.date) + ", " + util::formatTime(a.start) + " - " +
                             util::formatTime(a.start + a.duration) + ": " +
                             master_data::symbolOfArea(context.areas, a.area) + " " + a.text;
    ConflictProcedure procedure(line, problem, shorter);
    const int answer = context.book.services().runDialog(conflictForm(), procedure);
    if (answer == kConflictAdjust && shorter) {
        // checkConflict gives Shorter only for a gap below the wished duration, so the value fits
        // the 16 bits.
        a.duration = static_cast<std::int16_t>(outcome.minutes);
        return true;
    }
    if (answer == kConflictFindFree) {
        return findFreeSlot(context, a);
    }
    // Reached on cancel, with the appointment unchanged.
    return false;
}

}  // namespace appointments
