// LISTSELDLG: the choice of a new appointment list ("Liste anzeigen", help 51):
// all appointments, one department or one area; a day, a week, a month or all
// dates; the date the period lies around. It starts from the remembered
// request and, with "O&k", leaves the choice there for the next time.

#pragma once
#include "appointments/list_period.h"
#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace calendar {
class Calendar;
}

namespace ui {

inline constexpr int kListSelectHelp = 51;
inline constexpr int kListSelectAll = 101;
inline constexpr int kListSelectDepartment = 102;
inline constexpr int kListSelectArea = 103;
inline constexpr int kListSelectDay = 104;
inline constexpr int kListSelectWeek = 105;
inline constexpr int kListSelectMonth = 106;
inline constexpr int kListSelectWhole = 107;
inline constexpr int kListSelectItems = 108;
inline constexpr int kListSelectDateButton = 109;
inline constexpr int kListSelectDateText = 110;

const platform::FormTemplate& listSelectForm();

struct ListSelectContext {
    platform::Services& services;
    calendar::Calendar& calendar;
    CalendarNoticeSink& notices;
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
};

// True after "O&k" (the request holds the choice); false after Cancel (it is
// unchanged).
bool chooseList(ListSelectContext& context, appointments::ListRequest& request);

}  // namespace ui
