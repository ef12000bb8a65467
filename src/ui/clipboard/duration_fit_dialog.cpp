// CLIPDAUER: the dialog of the duration fit.

#include "ui/clipboard/duration_fit_dialog.h"

#include <array>
#include <string>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"

namespace ui {
namespace {

// Asks how a pasted duration is to be fitted to the 5-minute grid. askDurationFit builds a
// procedure for one appointment and hands it with the form to askResult. In the procedure, init
// sets the starting state and accept turns the controls into a DurationFit.
constexpr std::size_t kShownText = 100;

constexpr std::array kControls = {
    ControlSpec{kFitText, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{-1, ControlKind::Static, "Achtung: Die Dauer muß in ein 5-Minuten-Raster passen!",
                1, 0, 1, 2},
    ControlSpec{-1, ControlKind::Group, "", 2, 0, 2, 2},
    ControlSpec{kFitRoundUp, ControlKind::Radio, "A&ufrunden", 2, 0, 1, 2},
    ControlSpec{kFitRoundDown, ControlKind::Radio, "A&brunden", 3, 0, 1, 2},
    ControlSpec{kFitAskEach, ControlKind::CheckBox, "Alle Termine &einzeln bestätigen", 4, 0, 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 5, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbruch", 5, 1},
};

class DurationFitProcedure final : public ResultDialog<DurationFit> {
public:
    // substr stops at the end of the text, so a text of fewer than 100 characters, even an empty
    // one, is taken whole. m_text holds a copy of its own, so init does not rely on the caller's
    // view.
    DurationFitProcedure(platform::HelpViewer& help, std::string_view text)
        : ResultDialog(help, kDurationFitHelp), m_text(text.substr(0, kShownText)) {}

    void init(platform::Controls& c) override {
        c.setText(kFitText, m_text);
        c.setChecked(kFitRoundUp, true);
        c.setChecked(kFitRoundDown, false);
        c.setChecked(kFitAskEach, false);
        c.setFocus(kFitRoundUp);
    }

private:
    std::optional<DurationFit> accept(platform::Controls& c) override {
        // Only the round-up radio is read; when it is not checked, the result means rounding down.
        return DurationFit{c.isChecked(kFitRoundUp), c.isChecked(kFitAskEach)};
    }

    std::string m_text;
};

}  // namespace

const platform::FormTemplate& durationFitForm() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::FormTemplate form{"CLIPDAUER", "Dauer anpassen", kDurationFitHelp,
                                             kControls};
    return form;
}

std::optional<DurationFit> askDurationFit(platform::Services& services, std::string_view text) {
    DurationFitProcedure procedure(services.help(), text);
    return askResult(services, durationFitForm(), procedure);
}

}  // namespace ui
