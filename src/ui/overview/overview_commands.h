// ui/overview/overview_commands.h
//
// The day overview's menu wiring. Command 131 "&Neu...\tF4" of "&Anzeige" >
// "&Übersicht" asks for the date ("Datum:") and makes a window for it; the
// frame opens and owns it. The group 106 "&Bearbeiten...", 132 "&Vorhergehender
// Tag" and 133 "&Folgender Tag" is carried out by the active overview window
// (DayOverviewWindow::menuCommand), which switches the group on while its grid
// has the focus.

#pragma once
#include <memory>

#include "ui/calendar/calendar_notice_sink.h"
#include "ui/overview/day_overview_window.h"

namespace ui {

// The window for the date the user picked, or nothing when the user cancelled.
std::unique_ptr<DayOverviewWindow> newDayOverviewCommand(OverviewContext& context,
                                                         CalendarNoticeSink& notices);

}  // namespace ui
