// ERINNERDLG as the user meets it, and what command 162 writes to Kordavin.INI.

#include <gtest/gtest.h>

#include "ui/reminders/reminder_commands.h"
#include "ui/reminders/reminder_dialog.h"
#include "ui/settings/settings_fixture.h"

namespace {

using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;

// Each test queues what the user will do in the dialog, and any message box it expects, and then
// runs the reminders command, which plays that script. The outcome is read from three places: the
// rows of the list box, the settings in memory, and a fresh load of the INI file. The return value
// must also tell a confirmed dialog from a cancelled one.
class ReminderDialog : public fixture::SettingsFixture {
protected:
    ReminderDialog() {
        // The rows stand in this order, not sorted by number: row 0 is area 3 and row 1 is area 0.
        // A row index stored in place of an area number would therefore show up in the results.
        for (auto [number, name] : {std::pair<std::int16_t, const char*>{3, "Vertrieb"},
                                    {0, "Technik"},
                                    {7, "Einkauf"}}) {
            master_data::Area area;
            area.number = number;
            area.name = name;
            areas.add(area);
        }
    }
    std::vector<std::string> lines(FakeDialog& d) const {
        std::vector<std::string> out;
        for (int i = 0; i < d.controls().itemCount(ui::kReminderAreas); ++i) {
            out.push_back(d.controls().itemText(ui::kReminderAreas, i));
        }
        return out;
    }

    master_data::AreaList areas;
};

TEST_F(ReminderDialog, ShowsTheChosenAreasTogglesThemAndWritesTheConfirmed) {
    settings.reminders.minutes = 15;
    settings.reminders.areas = {0, 9};  // 9: an area no longer in the list
    services.expectDialog("ERINNERDLG", [this](FakeDialog& d) {
        EXPECT_EQ(d.controls().text(ui::kReminderMinutes), "15");
        EXPECT_EQ(lines(d),
                  (std::vector<std::string>{"[  ] Vertrieb", "[x] Technik", "[  ] Einkauf"}));
        d.doubleClick(ui::kReminderAreas, 0);  // Vertrieb on
        // The button works on the selected row, whereas a double click names its row itself.
        d.select(ui::kReminderAreas, 1);
        d.press(ui::kReminderToggle);  // Technik off
        EXPECT_EQ(lines(d),
                  (std::vector<std::string>{"[x] Vertrieb", "[  ] Technik", "[  ] Einkauf"}));
        // The selection has to survive the redrawn row, so that a second press would act on the
        // same area.
        EXPECT_EQ(d.controls().selectedIndex(ui::kReminderAreas), 1);
        d.setText(ui::kReminderMinutes, "30");
        d.press(kIdOk);
    });
    auto c = context();
    EXPECT_TRUE(ui::remindersCommand(c, areas));
    services.verify();
    // From {0, 9}, row 0 adds 3 and row 1 removes 0. Area 9 has no row that could be toggled, so
    // it must be carried over.
    const std::vector<std::int16_t> expected{3, 9};
    EXPECT_EQ(settings.reminders.areas, expected);
    EXPECT_EQ(settings.reminders.minutes, 30);
    EXPECT_EQ(onDisk().reminders, settings.reminders);

    services.expectDialog("ERINNERDLG", [](FakeDialog& d) {
        d.doubleClick(ui::kReminderAreas, 2);
        d.setText(ui::kReminderMinutes, "5");
        d.press(kIdCancel);
    });
    EXPECT_FALSE(ui::remindersCommand(c, areas));
    services.verify();
    EXPECT_EQ(settings.reminders.areas, expected);
    EXPECT_EQ(onDisk().reminders.minutes, 30);
}

TEST_F(ReminderDialog, AWrongNumberOfMinutesKeepsTheDialogOpen) {
    // Empty, one above the limit of 720, negative, split by a space, and not a number.
    for (const char* wrong : {"", "721", "-5", "1 0", "zehn"}) {
        SCOPED_TRACE(wrong);
        services.expectDialog("ERINNERDLG", [wrong](FakeDialog& d) {
            d.setText(ui::kReminderMinutes, wrong);
            d.press(kIdOk);
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.focus(), ui::kReminderMinutes);
            d.setText(ui::kReminderMinutes, "720");
            d.press(kIdOk);
        });
        // One message for two presses of OK: only the first is refused, and 720 itself is still
        // valid.
        services.expectMessage(support::MessageMatch::containing("0 bis 720", "Erinnerung"));
        auto c = context();
        EXPECT_TRUE(ui::remindersCommand(c, areas));
        services.verify();
        EXPECT_EQ(settings.reminders.minutes, 720);
    }
}

TEST_F(ReminderDialog, NoAreaToToggleBeeps) {
    master_data::AreaList none;
    services.expectDialog("ERINNERDLG", [](FakeDialog& d) {
        // With an empty list there is no row to act on, and the dialog must still be usable for
        // Cancel.
        d.press(ui::kReminderToggle);
        d.press(kIdCancel);
    });
    auto c = context();
    EXPECT_FALSE(ui::remindersCommand(c, none));
    EXPECT_EQ(services.beepCount(), 1);
}

}  // namespace
