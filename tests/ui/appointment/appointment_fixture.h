// What the appointment and follow-up dialogs need, with the frame faked: the
// scripted services, a calendar with German names and a Saturday/Sunday
// weekend, two departments and three areas.

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appointments/appointment.h"
#include "master_data/department_list.h"
#include "master_data/item_chooser_dialog.h"
#include "platform/charset.h"
#include "support/fake_dialog.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/master_items.h"
#include "ui/appointment/appointment_dialog.h"
#include "ui/calendar/calendar_fixture.h"
#include "ui/calendar/window_notice_poster.h"
#include "ui/followup/followup_dialog.h"

namespace fixture {

using support::area;
using support::department;

// Monday 13 January 2025, the calendar's current date in these tests.
inline constexpr calendar::DayNumber kToday = 2460689;

struct DialogBench {
    DialogBench() {
        fixture::setDate(*calendar, 13, 1, 2025);
        departments.add(department("Verwaltung", 1));
        departments.add(department("Küche", 4));
        areas.add(area("Büro", 2, 1, 30));
        areas.add(area("Speisesaal", 5, 4, 90));
        areas.add(area("Keller", 7, 4, 15));
    }

    // Chooses the item at `index` in the next ABTSEL or BERSEL.
    void expectChoice(const std::string& form, int index) {
        services.expectDialog(form, [index](support::FakeDialog& d) {
            d.changeSelection(master_data::kItemSelectList, index);
            d.press(platform::kIdOk);
        });
    }

    support::FakeServices services;
    support::FakeWindowSystem windows;
    ui::WindowNoticePoster notices{services, windows};
    std::unique_ptr<calendar::Calendar> calendar = fixture::makeTestCalendar(services);
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    ui::AppointmentEditContext context{services, *calendar, notices, departments, areas};
    ui::FollowUpContext followUp{services, *calendar, notices};
};

}  // namespace fixture
