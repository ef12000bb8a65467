/*
 * Shows a small form with three country buttons and turns the checked one into a Country.
 * chooseCountry passes the template and a CountryDialog to runDialog; the dialog object stores the
 * choice at the OK click, and chooseCountry reads it back from the same object once runDialog has
 * returned.
 */
#include "setup/country_dialog.h"

namespace setup {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

// The group box spans rows 1 to 3, one for each radio button it frames.
constexpr ControlSpec kCountryControls[] = {
    {.id = -1,
     .kind = ControlKind::Static,
     .text = "Welches Kalendarium soll voreingestellt werden?",
     .row = 0,
     .column = 0,
     .columnSpan = 2},
    {.id = -1,
     .kind = ControlKind::Group,
     .text = "Kalender:",
     .row = 1,
     .column = 0,
     .rowSpan = 3},
    {.id = kIdGermany, .kind = ControlKind::Radio, .text = "&Deutschland", .row = 1, .column = 0},
    {.id = kIdAustria, .kind = ControlKind::Radio, .text = "Ös&terreich", .row = 2, .column = 0},
    {.id = kIdSwitzerland, .kind = ControlKind::Radio, .text = "&Schweiz", .row = 3, .column = 0},
    {.id = platform::kIdOk,
     .kind = ControlKind::DefaultButton,
     .text = "O&k",
     .row = 1,
     .column = 1},
    {.id = platform::kIdCancel,
     .kind = ControlKind::PushButton,
     .text = "&Abbrechen",
     .row = 2,
     .column = 1},
};

constexpr platform::FormTemplate kCountryForm{
    .name = "KALDLG", .caption = "Voreinstellung", .helpContext = 0, .controls = kCountryControls};

class CountryDialog final : public platform::DialogProcedure {
public:
    void init(platform::Controls& controls) override { controls.setChecked(kIdGermany, true); }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            // Germany is the fallback: it is also the result when no button is checked.
            m_country = controls.isChecked(kIdAustria)       ? Country::Austria
                        : controls.isChecked(kIdSwitzerland) ? Country::Switzerland
                                                             : Country::Germany;
        }
        // The choice is stored before the base class sees the click, so it is already there if the
        // base ends the dialog.
        DialogProcedure::command(controls, id, event);
    }

    [[nodiscard]] Country country() const { return m_country; }

private:
    Country m_country = Country::Germany;
};

}  // namespace

const platform::FormTemplate& countryForm() {
    return kCountryForm;
}

std::optional<Country> chooseCountry(platform::Services& services) {
    CountryDialog dialog;
    // Any other result gives no country, so the Germany that m_country starts with never passes
    // for a choice.
    if (services.runDialog(kCountryForm, dialog) != platform::kIdOk) {
        return std::nullopt;
    }
    return dialog.country();
}

}  // namespace setup
