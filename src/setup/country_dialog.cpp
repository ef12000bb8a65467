#include "setup/country_dialog.h"

#include "resources/string_table.h"
#include "setup/setup_strings.h"

namespace setup {
namespace {

class CountryDialog final : public platform::DialogProcedure {
public:
    void init(platform::Controls& controls) override { controls.setChecked(kIdGermany, true); }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            m_country = controls.isChecked(kIdAustria)       ? Country::Austria
                        : controls.isChecked(kIdSwitzerland) ? Country::Switzerland
                                                             : Country::Germany;
        }
        DialogProcedure::command(controls, id, event);
    }

    [[nodiscard]] Country country() const { return m_country; }

private:
    Country m_country = Country::Germany;
};

}  // namespace

const platform::FormTemplate& countryForm() {
    // Made on first use, from the texts of the string table.
    using platform::ControlKind;
    using platform::ControlSpec;
    using resources::utf8String;
    static const ControlSpec controls[] = {
        {.id = -1,
         .kind = ControlKind::Static,
         .text = utf8String(strings::kCountryQuestion),
         .row = 0,
         .column = 0,
         .columnSpan = 2},
        {.id = -1,
         .kind = ControlKind::Group,
         .text = utf8String(strings::kCountryGroup),
         .row = 1,
         .column = 0,
         .rowSpan = 3},
        {.id = kIdGermany,
         .kind = ControlKind::Radio,
         .text = utf8String(strings::kGermany),
         .row = 1,
         .column = 0},
        {.id = kIdAustria,
         .kind = ControlKind::Radio,
         .text = utf8String(strings::kAustria),
         .row = 2,
         .column = 0},
        {.id = kIdSwitzerland,
         .kind = ControlKind::Radio,
         .text = utf8String(strings::kSwitzerland),
         .row = 3,
         .column = 0},
        {.id = platform::kIdOk,
         .kind = ControlKind::DefaultButton,
         .text = utf8String(strings::kOkButton),
         .row = 1,
         .column = 1},
        {.id = platform::kIdCancel,
         .kind = ControlKind::PushButton,
         .text = utf8String(strings::kCancelButton),
         .row = 2,
         .column = 1},
    };
    static const platform::FormTemplate form{.name = "KALDLG",
                                             .caption = utf8String(strings::kCountryCaption),
                                             .helpContext = 0,
                                             .controls = controls};
    return form;
}

std::optional<Country> chooseCountry(platform::Services& services) {
    CountryDialog dialog;
    if (services.runDialog(countryForm(), dialog) != platform::kIdOk) {
        return std::nullopt;
    }
    return dialog.country();
}

}  // namespace setup
