// ui/followup/planning_commands.h
//
// The planning run as the planner's commands start it: "&Datei..." (112) plans
// every appointment of the book dated up to the end date asked for ("Planen
// bis wann?"), "&Liste..." (114) the marked appointments of a list window
// ("Übertragen bis wann?"). Only appointments whose rule still has follow-ups
// take part; with none, "Keine wiedervorzulegenden Termine markiert!". Each
// store goes through storeAppointment, so conflicts are asked about and open
// windows follow. A run that takes longer than about a second shows its
// progress with "&Abbrechen"; stopping keeps what was stored.

#pragma once
#include <vector>

#include "appointments/appointment.h"
#include "appointments/book_context.h"
#include "appointments/planning_run.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

struct PlanningContext {
    platform::Services& services;
    appointments::BookContext book;
    CalendarNoticeSink& notices;
};

// Command 112.
void planFromBook(PlanningContext& context);
// Command 114, with the marked appointments in display order.
void planFromList(PlanningContext& context, const std::vector<appointments::Appointment>& marked);
// Plans the records up to `end` with progress; what planFromBook and
// planFromList end in.
appointments::PlanResult runPlanning(PlanningContext& context,
                                     const std::vector<std::int32_t>& recordNumbers,
                                     calendar::DayNumber end);

}  // namespace ui
