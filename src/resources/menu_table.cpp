/*
 * Holds the main menu, its shortcut keys, the command groups and the help keywords as constant
 * tables, with small lookups over them. The command id ties them together: a menu row, a shortcut,
 * a group and a keyword for the same action carry the same kCmd number. acceleratorCommand and
 * helpKeyword search from the top and return the first match, while the other public functions
 * hand out spans over the tables. Nothing changes at run time, so the spans stay valid for the
 * whole run.
 */
#include "resources/menu_table.h"

#include <array>

namespace resources {
namespace {

using platform::Accelerator;
using platform::Key;
using platform::MenuEntry;
using platform::MenuItem;
using platform::Modifiers;

// Every popup() needs an end() of its own, because the flat table has no other mark for where a
// level closes. The id is 0, as no command is behind it.
constexpr MenuItem popup(std::string_view text) {
    return {MenuEntry::Popup, 0, text};
}
constexpr MenuItem item(int id, std::string_view text) {
    return {MenuEntry::Command, id, text};
}
constexpr MenuItem separator() {
    return {MenuEntry::Separator, 0, {}};
}
// Closes the innermost open popup; after the &Planung rows two follow each other, one for &Planung
// and one for &Termine.
constexpr MenuItem end() {
    return {MenuEntry::End, 0, {}};
}

// The indentation shows the nesting of the popups.
// clang-format off
constexpr MenuItem kPlanMenu[] = {
    popup("&Datei"),
        item(kCmdDepartments, "&Abteilung..."),
        item(kCmdAreas, "B&ereich..."),
        item(kCmdWorkingDay, "Arbeits&tag einrichten..."),
        item(kCmdReminders, "E&rinnerungen..."),
        separator(),
        item(kCmdImportIcal, "&Importieren (iCalendar)..."),
        separator(),
        item(kCmdCharacterSet, "&Zeichensatz..."),
        item(kCmdPack, "&Packen"),
        separator(),
        item(kCmdExit, "&Beenden"),
    end(),
    popup("&Termine"),
        item(kCmdNewAppointment, "&Neu...\tF2"),
        item(kCmdEditAppointment, "&Bearbeiten...\tEINGABETASTE"),
        item(kCmdChangeDate, "&Datum ändern..."),
        separator(),
        item(kCmdCut, "&Ausschneiden\tUMSCHALT+ENTF"),
        item(kCmdCopy, "&Kopieren\tSTRG+EINFG"),
        item(kCmdPaste, "&Einfügen\tUMSCHALT+EINFG"),
        item(kCmdDelete, "&Löschen\tSTRG+ENTF"),
        separator(),
        item(kCmdSearchText, "&Suchen..."),
        item(kCmdFindFreeTime, "&Freien Termin suchen..."),
        separator(),
        popup("&Planung"),
            item(kCmdPlanFile, "&Datei..."),
            item(kCmdPlanList, "&Liste..."),
            separator(),
            item(kCmdPlanPreview, "&Vorschau"),
        end(),
    end(),
    popup("&Anzeige"),
        popup("&Liste"),
            item(kCmdNewList, "&Neu...\tF3"),
            item(kCmdPreviousPeriod, "&Vorhergehender Zeitraum\tUMSCHALT+TAB"),
            item(kCmdNextPeriod, "&Folgender Zeitraum\tTAB"),
            separator(),
            item(kCmdPrintList, "&Drucken..."),
            item(kCmdPrinterSetup, "Drucker&installation..."),
            separator(),
            item(kCmdExportIcal, "&Exportieren (iCalendar)..."),
        end(),
        popup("&Übersicht"),
            item(kCmdNewOverview, "&Neu...\tF4"),
            item(kCmdPreviousDay, "&Vorhergehender Tag\tUMSCHALT+TAB"),
            item(kCmdNextDay, "&Folgender Tag\tTAB"),
        end(),
    end(),
    popup("&Kalender"),
        item(kCmdShowCalendar, "&Anzeigen\tF9"),
        item(kCmdCalendarInfo, "&Info-Fenster\tSTRG+F9"),
        item(kCmdCalendarCalculation, "&Berechnungen\tUMSCHALT+F9"),
        separator(),
        popup("Ände&rn"),
            item(kCmdEditWeekdays, "&Wochentage..."),
            item(kCmdEditMonths, "&Monate..."),
            item(kCmdEditWeekend, "Wochen&ende..."),
            item(kCmdEditHolidays, "&Feiertage..."),
            item(kCmdSaveCalendar, "&Speichern\tUMSCHALT+F2"),
        end(),
    end(),
    popup("&Fenster"),
        item(kCmdTile, "&Nebeneinander\tUMSCHALT+F5"),
        item(kCmdCascade, "&Überlappend\tUMSCHALT+F4"),
        item(kCmdArrangeIcons, "&Symbole anordnen"),
        item(kCmdCloseAll, "&Alle schließen"),
    end(),
    popup("&Hilfe"),
        item(kCmdHelpIndex, "Inde&x\tF1"),
        item(kCmdHelpOnHelp, "&Hilfe zur Hilfe"),
        separator(),
        item(kCmdHelpDepartments, "&Abteilungen und Bereiche"),
        item(kCmdHelpCalendar, "&Kalender"),
        item(kCmdHelpEditCalendar, "Kalender &ändern"),
        item(kCmdHelpAppointments, "&Termine"),
        item(kCmdHelpFollowUp, "&Wiedervorlage"),
        item(kCmdHelpPlanning, "&Planung"),
        separator(),
        item(kCmdAbout, "&Info über Kordavin"),
    end(),
};
// clang-format on

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kControl{.control = true};

// The key names in the menu texts are only text; acceleratorCommand reads the binding from here,
// so the two must be changed together. Enter, Tab and Shift+Tab are named in the menu but have no
// row: Tab stands for both kCmdNextPeriod and kCmdNextDay, and a lookup by key could give only one
// of them.
constexpr Accelerator kPlanAccelerators[] = {
    {Key::F2, kNone, kCmdNewAppointment},  {Key::Delete, kShift, kCmdCut},
    {Key::Insert, kControl, kCmdCopy},     {Key::Insert, kShift, kCmdPaste},
    {Key::Delete, kControl, kCmdDelete},   {Key::F3, kNone, kCmdNewList},
    {Key::F4, kNone, kCmdNewOverview},     {Key::F9, kNone, kCmdShowCalendar},
    {Key::F9, kControl, kCmdCalendarInfo}, {Key::F9, kShift, kCmdCalendarCalculation},
    {Key::F2, kShift, kCmdSaveCalendar},   {Key::F5, kShift, kCmdTile},
    {Key::F4, kShift, kCmdCascade},        {Key::F1, kNone, kCmdHelpIndex},
};

constexpr int kListGroup[] = {kCmdEditAppointment, kCmdChangeDate, kCmdPrintList, kCmdPlanList,
                              kCmdPlanPreview,     kCmdCut,        kCmdCopy,      kCmdDelete,
                              kCmdExportIcal};
// kCmdEditAppointment is in kListGroup too, so a change of its state through one group also shows
// in the other.
constexpr int kOverviewGroup[] = {kCmdEditAppointment, kCmdPreviousDay, kCmdNextDay};
// Kept apart from kListGroup, the two period commands can be switched without touching the other
// list commands.
constexpr int kListPeriodGroup[] = {kCmdNextPeriod, kCmdPreviousPeriod};

struct Keyword {
    int command;
    std::string_view text;
};
constexpr Keyword kKeywords[] = {
    {kCmdHelpDepartments, "Abteilung"},        {kCmdHelpCalendar, "Kalenderfenster"},
    {kCmdHelpEditCalendar, "Kalender ändern"}, {kCmdHelpAppointments, "Termine eingeben"},
    {kCmdHelpFollowUp, "Wiedervorlage"},       {kCmdHelpPlanning, "Planung"},
};

// All three flags must agree, so Ctrl+Shift+F9 does not pass for Ctrl+F9 or Shift+F9.
bool sameModifiers(Modifiers a, Modifiers b) {
    return a.shift == b.shift && a.control == b.control && a.alt == b.alt;
}

}  // namespace

// The top-level popups count from 0, &Datei, to 5, &Hilfe, which gives &Fenster the 4 of
// kWindowMenuPosition; a popup added or removed before it needs that constant changed.
std::span<const MenuItem> planMenu() {
    return kPlanMenu;
}

std::span<const Accelerator> planAccelerators() {
    return kPlanAccelerators;
}

int acceleratorCommand(Key key, Modifiers modifiers) {
    for (const auto& accelerator : kPlanAccelerators) {
        // F9 with Shift passes over the rows for plain F9 and Ctrl+F9 and gives
        // kCmdCalendarCalculation, 124.
        if (accelerator.key == key && sameModifiers(accelerator.modifiers, modifiers)) {
            return accelerator.command;
        }
    }
    // 0 can stand for no match because no command id is 0.
    return 0;
}

std::span<const int> commandGroup(platform::CommandGroup group) {
    using platform::CommandGroup;
    switch (group) {
        case CommandGroup::List:
            return kListGroup;
        case CommandGroup::Overview:
            return kOverviewGroup;
        case CommandGroup::ListPeriod:
            return kListPeriodGroup;
    }
    // Reached only by a value that is none of the three cases; a new group needs a case of its own
    // or it comes out empty.
    return {};
}

std::string_view helpKeyword(int command) {
    for (const auto& keyword : kKeywords) {
        if (keyword.command == command) {
            return keyword.text;
        }
    }
    // kCmdHelpOnHelp and kCmdHelpIndex end here too, as they have no keyword row.
    return {};
}

}  // namespace resources
