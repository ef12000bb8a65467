// resources/menu_table.h
//
// The main frame's menu PLANMEN, its accelerator table PLANACC and the three
// command groups that the list and overview windows switch, as data. The ids
// are the command ids the frame dispatches and the help context numbers of
// the commands' topics, so they never change.

#pragma once
#include <span>

#include "platform/frame_menu.h"
#include "platform/main_frame_window.h"

namespace resources {

// Command ids of PLANMEN.
inline constexpr int kCmdDepartments = 101;
inline constexpr int kCmdAreas = 102;
inline constexpr int kCmdWorkingDay = 103;
inline constexpr int kCmdPack = 104;
inline constexpr int kCmdNewAppointment = 105;
inline constexpr int kCmdEditAppointment = 106;
inline constexpr int kCmdChangeDate = 108;
inline constexpr int kCmdSearchText = 110;
inline constexpr int kCmdFindFreeTime = 111;
inline constexpr int kCmdPlanFile = 112;
inline constexpr int kCmdPlanList = 114;
inline constexpr int kCmdPlanPreview = 115;
inline constexpr int kCmdNewList = 116;
inline constexpr int kCmdPreviousPeriod = 117;
inline constexpr int kCmdNextPeriod = 118;
inline constexpr int kCmdPrintList = 119;
inline constexpr int kCmdPrinterSetup = 120;
inline constexpr int kCmdShowCalendar = 121;
inline constexpr int kCmdCalendarInfo = 122;
inline constexpr int kCmdCalendarCalculation = 124;
inline constexpr int kCmdEditWeekdays = 126;
inline constexpr int kCmdEditMonths = 127;
inline constexpr int kCmdEditWeekend = 128;
inline constexpr int kCmdEditHolidays = 129;
inline constexpr int kCmdSaveCalendar = 130;
inline constexpr int kCmdNewOverview = 131;
inline constexpr int kCmdPreviousDay = 132;
inline constexpr int kCmdNextDay = 133;
inline constexpr int kCmdCut = 134;
inline constexpr int kCmdCopy = 135;
inline constexpr int kCmdPaste = 136;
inline constexpr int kCmdDelete = 137;
inline constexpr int kCmdCharacterSet = 138;
inline constexpr int kCmdHelpOnHelp = 139;
inline constexpr int kCmdHelpDepartments = 140;
inline constexpr int kCmdHelpCalendar = 141;
inline constexpr int kCmdHelpEditCalendar = 142;
inline constexpr int kCmdHelpAppointments = 143;
inline constexpr int kCmdHelpFollowUp = 144;
inline constexpr int kCmdHelpPlanning = 145;
inline constexpr int kCmdHelpIndex = 146;
inline constexpr int kCmdAbout = 150;
// The program's own commands (160 up).
inline constexpr int kCmdExportIcal = 160;
inline constexpr int kCmdImportIcal = 161;
inline constexpr int kCmdReminders = 162;
inline constexpr int kCmdArrangeIcons = 24335;
inline constexpr int kCmdTile = 24336;
inline constexpr int kCmdCascade = 24337;
inline constexpr int kCmdCloseAll = 24338;
inline constexpr int kCmdExit = 24340;

// The position (from 0) of "&Fenster" in the menu bar, which lists the children.
inline constexpr int kWindowMenuPosition = 4;

// PLANMEN as a flat table (see platform::MenuItem).
std::span<const platform::MenuItem> planMenu();

// PLANACC.
std::span<const platform::Accelerator> planAccelerators();

// The command of a key with exactly these modifiers in PLANACC; 0 when none.
int acceleratorCommand(platform::Key key, platform::Modifiers modifiers);

// The ids of a group, at most eight.
std::span<const int> commandGroup(platform::CommandGroup group);

// The help keyword of the "&Hilfe" commands 140 to 145 (UTF-8); empty for any other id.
std::string_view helpKeyword(int command);

}  // namespace resources
