#include "shell/form_registry.h"

#include "appointments/conflict_dialog.h"
#include "appointments/free_slot_dialog.h"
#include "master_data/item_chooser_dialog.h"
#include "shell/about_dialog.h"
#include "ui/appointment/appointment_dialog.h"
#include "ui/appointment/wish_dialog.h"
#include "ui/calendar/calculation_window.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/date_dialog.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/holiday_rule_dialog.h"
#include "ui/calendar/information_window.h"
#include "ui/calendar/name_list_dialog.h"
#include "ui/calendar/weekend_dialog.h"
#include "ui/clipboard/duration_fit_dialog.h"
#include "ui/followup/daily_dialog.h"
#include "ui/followup/date_weekday_dialog.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/holiday_dialog.h"
#include "ui/followup/monthly_date_dialog.h"
#include "ui/followup/monthly_week_dialog.h"
#include "ui/followup/preview_dialog.h"
#include "ui/followup/weekly_dialog.h"
#include "ui/followup/yearly_dialog.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_select_dialog.h"
#include "ui/master_data/area_edit_dialog.h"
#include "ui/master_data/delete_question_dialog.h"
#include "ui/master_data/edit_warning_dialog.h"
#include "ui/master_data/list_edit_dialog.h"
#include "ui/overview/day_overview_window.h"
#include "ui/printing/print_cancel_dialog.h"
#include "ui/printing/print_dialog.h"
#include "ui/reminders/reminder_dialog.h"
#include "ui/search/search_dialog.h"
#include "ui/settings/charset_dialog.h"
#include "ui/settings/working_hours_dialog.h"

namespace shell {
namespace {

// Topics of the help file that explain dialogs without a help button of their own.
constexpr int kConflictTopic = 601;     // "Terminüberschneidung"
constexpr int kFreePeriodsTopic = 602;  // "Freie Zeiträume"
constexpr int kDateDialogTopic = 603;   // "Datumsdialog"
constexpr int kChooseItemTopic = 604;   // "Abteilung oder Bereich wählen"
// The topics of the menu commands that open the calendar's name dialogs.
constexpr int kWeekdaysTopic = 126;
constexpr int kMonthsTopic = 127;
constexpr int kWeekendTopic = 128;
// The preview is explained by the topic of its command.
constexpr int kPreviewTopic = 115;
// The warning before the lists are edited is explained by its commands' topic.
constexpr int kEditWarningTopic = 101;

constexpr RegisteredForm kForms[] = {
    // Calendar windows and dialogs.
    {ui::gridWindowForm, ui::kGridWindowHelp},
    {ui::infoWindowForm, ui::kInfoWindowHelp},
    {ui::calcWindowForm, ui::kCalcWindowHelp},
    {ui::dateDialogForm, kDateDialogTopic},
    {ui::weekdayNamesForm, kWeekdaysTopic},
    {ui::monthNamesForm, kMonthsTopic},
    {ui::weekendForm, kWeekendTopic},
    {ui::holidaysForm, ui::kHolidayDialogHelp},
    {ui::ruleKindForm, ui::kHolidayDialogHelp},
    {ui::adventRuleForm, ui::kHolidayDialogHelp},
    {ui::easterRuleForm, ui::kHolidayDialogHelp},
    {ui::dateRuleForm, ui::kHolidayDialogHelp},
    {ui::weekdayRuleForm, ui::kHolidayDialogHelp},
    {ui::leapDayRuleForm, ui::kHolidayDialogHelp},
    // Appointment lists and the planning run.
    {ui::listWindowForm, ui::kListWindowHelp},
    {ui::listSelectForm, ui::kListSelectHelp},
    {ui::previewForm, kPreviewTopic},
    // Printing.
    {ui::printSettingsForm, ui::kPrintDialogHelp},
    {ui::printCancelForm, ui::kPrintCancelHelp},
    // Entering appointments and their follow-up rules.
    {ui::appointmentForm, ui::appointment_form::kHelpContext},
    {ui::wishForm, ui::wish_form::kHelpContext},
    {ui::followUpKindForm, ui::followup_kind_form::kHelpTopic},
    {ui::dailyFollowUpForm, ui::daily_followup_form::kHelpTopic},
    {ui::monthlyDateFollowUpForm, ui::monthly_date_followup_form::kHelpTopic},
    {ui::monthlyWeekFollowUpForm, ui::monthly_week_followup_form::kHelpTopicWeek},
    {ui::monthlyWeekdayFollowUpForm, ui::monthly_week_followup_form::kHelpTopicWeekday},
    {ui::yearlyFollowUpForm, ui::yearly_followup_form::kHelpTopic},
    {ui::weeklyFollowUpForm, ui::weekly_followup_form::kHelpTopic},
    {ui::dateWeekdayFollowUpForm, ui::date_weekday_followup_form::kHelpTopic},
    {ui::holidayFollowUpForm, ui::holiday_followup_form::kHelpTopic},
    // Departments and areas; the area list's ABTLISTEDIT differs only in its
    // caption and label.
    {ui::editWarningForm, kEditWarningTopic},
    {ui::departmentListEditForm, ui::kListEditHelp},
    {ui::areaEditForm, ui::kAreaEditHelp},
    {ui::deleteDepartmentForm, ui::kDeleteQuestionHelp},
    {ui::deleteAreaForm, ui::kDeleteQuestionHelp},
    // Settings.
    {ui::workingHoursForm, ui::kWorkingHoursHelp},
    {ui::reminderForm, ui::kReminderHelp},
    {ui::charsetForm, ui::kCharsetHelp},
    // The day overview.
    {ui::dayOverviewForm, ui::kOverviewHelp},
    // The clipboard and the text search.
    {ui::durationFitForm, ui::kDurationFitHelp},
    {ui::searchForm, ui::kSearchHelp},
    // Dialogs that the engines run in the middle of an operation.
    {appointments::conflictForm, kConflictTopic},
    {appointments::termselForm, kFreePeriodsTopic},
    {appointments::zeitselForm, kFreePeriodsTopic},
    {master_data::abtselForm, kChooseItemTopic},
    {master_data::berselForm, kChooseItemTopic},
    // The shell's own.
    {aboutForm, kNoHelpTopic},
};

}  // namespace

std::span<const RegisteredForm> allForms() {
    return kForms;
}

}  // namespace shell
