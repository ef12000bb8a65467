// The installer's dialogs KALDLG and LASTDLG: their fixed words, control by
// control, in template order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "setup/country_dialog.h"
#include "setup/last_dialog.h"

namespace {

using platform::ControlKind;

// Holds a reference and views, not copies, so the forms and words must outlive the cases. The
// words here are literals.
struct FormCase {
    const platform::FormTemplate& form;
    std::string_view caption;
    std::vector<std::pair<ControlKind, std::string_view>> controls;  // in template order
};

TEST(SetupDialogs, ShowTheirWordsControlByControl) {
    // Texts are compared raw: the "&" that marks the access key is part of them, so moving it to
    // another letter fails the test. The second form has no caption, hence the empty string.
    const FormCase cases[] = {
        {setup::countryForm(),
         "Voreinstellung",
         {{ControlKind::Static, "Welches Kalendarium soll voreingestellt werden?"},
          {ControlKind::Group, "Kalender:"},
          {ControlKind::Radio, "&Deutschland"},
          {ControlKind::Radio, "Ös&terreich"},
          {ControlKind::Radio, "&Schweiz"},
          {ControlKind::DefaultButton, "O&k"},
          {ControlKind::PushButton, "&Abbrechen"}}},
        {setup::lastForm(),
         "",
         {{ControlKind::Icon, "APPICON"},
          {ControlKind::Static, "Das war's schon!"},
          {ControlKind::Static, "Die Installation von Kordavin ist abgeschlossen!"},
          {ControlKind::Static, "Die Dokumentation KORDAVIN.HTM liegt im HTML-Format vor."},
          {ControlKind::Static,
           "Kordavin unterstützt die Windows-Hilfe-Funktion. Bitte machen Sie Gebrauch davon;"},
          {ControlKind::Static,
           "außerhalb von Dialogfenstern steht Ihnen Hilfe über F1 oder UMSCHALT+F1 zur "
           "Verfügung!"},
          {ControlKind::DefaultButton, "O&k"}}},
    };
    for (const FormCase& c : cases) {
        // Names the form in a failure, since both cases run through the same lines.
        SCOPED_TRACE(std::string(c.form.name));
        EXPECT_EQ(c.form.caption, c.caption);
        // The controls are collected first and compared as whole lists, so a missing, extra or
        // swapped control fails as well as a changed word. Only kind and text are taken from each
        // control.
        std::vector<std::pair<ControlKind, std::string_view>> shown;
        for (const platform::ControlSpec& control : c.form.controls) {
            shown.emplace_back(control.kind, control.text);
        }
        EXPECT_EQ(shown, c.controls);
    }
}

}  // namespace
