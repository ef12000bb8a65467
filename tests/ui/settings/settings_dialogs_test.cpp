// ARBEITSZEITDLG and CHARSETDLG as the user meets them, and what their
// commands write to Kordavin.INI.

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "ui/settings/charset_dialog.h"
#include "ui/settings/settings_commands.h"
#include "ui/settings/settings_fixture.h"
#include "ui/settings/working_hours_dialog.h"

namespace {

using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using support::FakeDialog;

// The working hours are typed as text and kept as minutes after midnight, and the tests follow
// them from the fields to the settings in memory and the INI file. Bad input must keep the dialog
// open and bring up its messages in a fixed order. The character set dialog is tested as a plain
// question, whose answer is a choice or nothing. This table lists the time fields in the order in
// which the dialog checks them.
constexpr int kFields[] = {ui::kWeekdayStart, ui::kWeekdayEnd,  ui::kSaturdayStart,
                           ui::kSaturdayEnd,  ui::kSundayStart, ui::kSundayEnd};
// Entry i belongs to kFields[i]. The loop over the fields takes its length from kFields alone, so
// both tables have to grow together and keep the same order.
const char* const kFieldMessages[] = {
    "Arbeitsbeginn (Werktag): ungültige Angabe!", "Arbeitsende (Werktag): ungültige Angabe!",
    "Arbeitsbeginn (Samstag): ungültige Angabe!", "Arbeitsende (Samstag): ungültige Angabe!",
    "Arbeitsbeginn (Sonntag): ungültige Angabe!", "Arbeitsende (Sonntag): ungültige Angabe!"};

using SettingsDialogs = fixture::SettingsFixture;

TEST_F(SettingsDialogs, TheHoursAreShownAndTheConfirmedOnesWritten) {
    // A value below ten minutes shows that hours and minutes are both padded to two digits.
    settings.workingHours.sundayEnd = 5;
    services.expectDialog("ARBEITSZEITDLG", [](FakeDialog& d) {
        EXPECT_EQ(d.text(ui::kWeekdayStart), "08:00");
        EXPECT_EQ(d.text(ui::kSaturdayEnd), "12:00");
        EXPECT_EQ(d.text(ui::kSundayEnd), "00:05");
        // A dot and a space are accepted between hours and minutes as well as a colon.
        d.setText(ui::kWeekdayStart, "7.30");
        d.setText(ui::kWeekdayEnd, "16 45");
        d.setText(ui::kSundayEnd, "0:00");
        d.press(kIdOk);
    });
    auto c = context();
    ui::workingHoursCommand(c);
    services.verify();
    // 7.30 gives 7 * 60 + 30 = 450 and 16 45 gives 16 * 60 + 45 = 1005. Saturday was not touched
    // and keeps 480 and 720. Sunday starts and ends at 0, so a day without any hours is valid.
    const settings::WorkingHours expected{450, 1005, 480, 720, 0, 0};
    EXPECT_EQ(settings.workingHours, expected);
    EXPECT_EQ(onDisk().workingHours, expected);

    services.expectDialog("ARBEITSZEITDLG", [](FakeDialog& d) {
        d.setText(ui::kWeekdayStart, "9:00");
        d.press(kIdCancel);
    });
    ui::workingHoursCommand(c);
    services.verify();
    EXPECT_EQ(settings.workingHours, expected);
}

TEST_F(SettingsDialogs, OffTheGridShowsTheTimeMessageThenTheFieldsOwn) {
    services.expectDialog("ARBEITSZEITDLG", [](FakeDialog& d) {
        // 8:07 is a proper time, but 7 is no multiple of 5.
        d.setText(ui::kSaturdayStart, "8:07");
        d.press(kIdOk);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(ui::kSaturdayStart), "8:07") << "the dialog again with the user's text";
        EXPECT_EQ(d.focus(), ui::kSaturdayStart);
        d.press(kIdCancel);
    });
    // Both messages belong to the one press of OK: first the reason, then the field it applies to.
    services.expectMessage({"Ungültige Zeitangabe (5-min.-Raster)!", "Achtung!", Icon::Error});
    services.expectMessage({kFieldMessages[2], "Achtung!", Icon::Warning});
    auto c = context();
    ui::workingHoursCommand(c);
    services.verify();
    // Cancel after a refused OK must not even create the file.
    EXPECT_FALSE(dir.exists("Kordavin.INI"));
}

// An empty field would be "no time", which no day can start or end with: each
// field is refused with its own message, and only with it.
TEST_F(SettingsDialogs, AnEmptyFieldIsRefusedWithItsOwnMessage) {
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFieldMessages[i]);
        const int field = kFields[i];
        services.expectDialog("ARBEITSZEITDLG", [field](FakeDialog& d) {
            d.setText(field, "");
            d.press(kIdOk);
            d.press(kIdCancel);
        });
        // An empty text does not bring up the message about the time grid first.
        services.expectMessage({kFieldMessages[i], "Achtung!", Icon::Warning});
        auto c = context();
        ui::workingHoursCommand(c);
        services.verify();
    }
    // None of the refused rounds may have changed the settings on the way.
    EXPECT_EQ(settings.workingHours, settings::WorkingHours{});
}

TEST_F(SettingsDialogs, TheFirstBadFieldIsTheOneNamed) {
    services.expectDialog("ARBEITSZEITDLG", [](FakeDialog& d) {
        // Sunday is filled in first, yet the end of the weekday is reported first: the order of
        // the fields decides, not the order of typing.
        d.setText(ui::kSundayStart, "25:00");
        d.setText(ui::kWeekdayEnd, "x");
        d.press(kIdOk);
        d.setText(ui::kWeekdayEnd, "18:00");
        d.press(kIdOk);
        d.setText(ui::kSundayStart, "10:00");
        d.press(kIdOk);
    });
    // Each refused OK stops at one field and shows two messages. The first press names field 1,
    // the second field 4, and the third finds nothing wrong.
    services.expectMessage(support::MessageMatch("Ungültige Zeitangabe (5-min.-Raster)!"));
    services.expectMessage({kFieldMessages[1], "Achtung!", Icon::Warning});
    services.expectMessage(support::MessageMatch("Ungültige Zeitangabe (5-min.-Raster)!"));
    services.expectMessage({kFieldMessages[4], "Achtung!", Icon::Warning});
    auto c = context();
    ui::workingHoursCommand(c);
    services.verify();
    EXPECT_EQ(onDisk().workingHours.sundayStart, 600);
}

TEST_F(SettingsDialogs, TheCharacterSetDialogShowsTheSettingAndGivesTheChoice) {
    struct Case {
        bool ascii;
        int press;  // the radio the user clicks, 0: none
        std::optional<bool> result;
    };
    // The first two cases confirm the setting as shown, the last two switch to the other radio
    // button.
    const Case cases[] = {{true, 0, true},
                          {false, 0, false},
                          {true, ui::kCharsetAnsi, false},
                          {false, ui::kCharsetAscii, true}};
    for (const auto& k : cases) {
        services.expectDialog("CHARSETDLG", [&k](FakeDialog& d) {
            EXPECT_EQ(d.isChecked(ui::kCharsetAscii), k.ascii);
            EXPECT_EQ(d.isChecked(ui::kCharsetAnsi), !k.ascii);
            if (k.press != 0) {
                d.check(k.press, true);
            }
            // Help must neither close the dialog nor change the choice, and it adds one help
            // request per case.
            d.press(platform::kIdHelp);
            d.press(kIdOk);
        });
        EXPECT_EQ(ui::askCharacterSet(services, k.ascii), k.result);
        services.verify();
    }
    EXPECT_EQ(services.helpRequests().size(), std::size(cases));
    EXPECT_EQ(services.helpRequests().front(), "context 504");
    services.expectDialog("CHARSETDLG", [](FakeDialog& d) {
        d.check(ui::kCharsetAnsi, true);
        d.press(kIdCancel);
    });
    // Cancel gives no value at all, neither the setting passed in nor the radio button just
    // clicked, so the caller can tell it from an answer.
    EXPECT_EQ(ui::askCharacterSet(services, true), std::nullopt);
}

}  // namespace
