// shell/subsystems.h
//
// The global state of a run as the application object builds and releases it:
// the calendar, the settings, the department and area lists, the record store's
// page cache and the appointment book. The application calls these steps in the
// fixed order of start-up and shutdown (shell/application.h); CoreSubsystems
// (shell/core_subsystems.h) owns the real objects, tests replace it to check the
// order and the failures.

#pragma once
#include <string>

namespace shell {

class Subsystems {
public:
    virtual ~Subsystems() = default;

    // Loads the calendar definition D_KAL.DK3; the calendar shows its own error
    // messages. False when no calendar results.
    virtual bool loadCalendar() = 0;
    // Reads Kordavin.INI from the program directory.
    virtual void loadSettings() = 0;
    // Reads PLAN.ABT and PLAN.BER; a file that is missing or cannot be read gives
    // an empty list (the error having been shown).
    virtual void loadLists() = 0;
    // False when the page cache could not be had (its message was shown).
    virtual bool initPageCache() = 0;
    // Opens (or creates) the appointment files. False when the user gave up.
    virtual bool openBook() = 0;

    [[nodiscard]] virtual bool hasCalendar() const = 0;
    [[nodiscard]] virtual bool hasBook() const = 0;

    // Shutdown step 1: when the calendar was changed, asks whether to save it.
    // False when the user cancelled.
    virtual bool askSaveCalendar() = 0;
    // Shutdown step 2: closes the book, asking whether to keep the run's changes
    // when there were any. False when the user cancelled; the book stays usable.
    virtual bool closeBookAsking() = 0;
    // The end of the run: the area and department lists, then the calendar, then
    // the book (closed without asking if still open) are released.
    virtual void release() = 0;
};

}  // namespace shell
