// The window and dialog tests' bench: the calendar of calendar/calendar_fixture.h,
// the fakes of the main frame that the windows talk to, and the fixtures of the
// editing dialogs.

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_fixture.h"
#include "platform/charset.h"
#include "support/fake_dialog.h"
#include "support/fake_frame.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "ui/calendar/calendar_notice_sink.h"
#include "ui/calendar/calendar_window.h"
#include "ui/calendar/calendar_window_context.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/window_notice_poster.h"

namespace fixture {

// Everything a calendar window needs, with the frame's parts faked.
struct WindowBench {
    support::FakeServices services;
    support::FakeWindowSystem windows;
    support::FakeContextHelp help;
    support::FakeFrameMenu menu;
    ui::WindowNoticePoster notices{services, windows};
    std::unique_ptr<calendar::Calendar> calendar = makeTestCalendar(services);
    ui::CalculationStart start;
    ui::CalendarWindowContext context{services, help, menu, notices, *calendar, start};
};

// The windows of a test are opened on the bench and closed at its end.
class WindowTest : public ::testing::Test, protected WindowBench {
protected:
    WindowTest() { setDate(*calendar, 14, 1, 2026); }
    ~WindowTest() override {
        for (auto& window : opened) {
            if (windows.isOpen(*window)) {
                windows.close(*window);
            }
        }
    }

    template <typename Window>
    Window& open(std::unique_ptr<Window> window) {
        Window& ref = *window;
        windows.open(ref);
        opened.push_back(std::move(window));
        return ref;
    }

    support::FakeDialog& ui(ui::CalendarWindow& window) { return windows.dialog(window); }

    int repaints(ui::CalendarWindow& window) { return ui(window).repaintCount(window.contentId()); }

    std::vector<std::unique_ptr<ui::CalendarWindow>> opened;
};

// ---- the editing dialogs ------------------------------------------------------

// Records what the dialogs post instead of delivering it.
class RecordingSink final : public ui::CalendarNoticeSink {
public:
    void postDateChanged(calendar::DayNumber day) override { dates.push_back(day); }
    void postStartDateChanged() override { ++starts; }
    void postCalendarEdited(const calendar::Calendar& calendar) override {
        edited.push_back(&calendar);
    }
    void postWorkingHoursChanged() override { ++hours; }
    [[nodiscard]] bool empty() const {
        return dates.empty() && starts == 0 && edited.empty() && hours == 0;
    }

    std::vector<calendar::DayNumber> dates;
    int starts = 0;
    std::vector<const calendar::Calendar*> edited;
    int hours = 0;
};

class EditingTest : public ::testing::Test {
protected:
    EditingTest() { setDate(*cal, 14, 6, 1996); }

    support::FakeServices ui;
    std::unique_ptr<calendar::Calendar> cal = makeTestCalendar(ui);
    RecordingSink sink;
};

// With three holidays: Neujahr, Ostermontag, Silvester.
class HolidayTest : public EditingTest {
protected:
    HolidayTest() {
        setHolidays(*cal, {rule("Neujahr", calendar::kFixedDate, 1),
                           rule("Ostermontag", calendar::kEasterRelative, 1),
                           rule("Silvester", calendar::kFixedDate, 365)});
        // Build the cache so that a stale one would show.
        (void)cal->holidayEntries(1, 1996);
    }

    // FTDLG: "La&ge" on the holiday at `index` (-1: the one selected on opening),
    // then OK. ABHG1 next: the kind button `checked` must be marked on opening
    // (0: not looked at), `chosen` is pressed (0: none), then OK.
    void expectRuleOf(int index, int checked, int chosen) {
        ui.expectDialog("FTDLG", [index](support::FakeDialog& d) {
            if (index >= 0) {
                d.select(ui::kIdHolidayNames, index);
            }
            d.press(ui::kIdHolidayRule);
            d.press(platform::kIdOk);
        });
        ui.expectDialog("ABHG1", [checked, chosen](support::FakeDialog& d) {
            if (checked != 0) {
                EXPECT_TRUE(d.isChecked(checked));
            }
            if (chosen != 0) {
                d.press(chosen);
            }
            d.press(platform::kIdOk);
        });
    }

    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& h : cal->holidays()) {
            list.push_back(h.name);
        }
        return list;
    }
};

}  // namespace fixture
