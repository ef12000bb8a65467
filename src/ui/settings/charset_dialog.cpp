// CHARSETDLG: the dialog of the character set.

#include "ui/settings/charset_dialog.h"

#include <array>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"

namespace ui {
namespace {

// The two radio buttons lie inside the group's rows, 3 and 4, and the buttons follow in row 5.
constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "Windows und DOS verwenden unterschiedliche Zeichensätze.",
                0, 0, 1, 3},
    ControlSpec{-1, ControlKind::Static,
                "Um Kompatibilität mit der DOS-Version von Kordavin herzustellen, werden Ihre "
                "Termine im ASCII-Zeichensatz gespeichert, weshalb Ihnen nicht der volle "
                "ANSI-Zeichensatz zur Verfügung steht.",
                1, 0, 1, 3},
    ControlSpec{-1, ControlKind::Static,
                "Wenn Sie nicht mit Kordavin für DOS arbeiten, können Sie den ANSI-Zeichensatz "
                "verwenden.",
                2, 0, 1, 3},
    ControlSpec{-1, ControlKind::Group, "Zeichensatz", 3, 0, 2, 3},
    ControlSpec{kCharsetAscii, ControlKind::Radio, "A&SCII", 3, 0, 1, 3},
    ControlSpec{kCharsetAnsi, ControlKind::Radio, "A&NSI", 4, 0, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 5, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 5, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 5, 2},
};

// The result is true for ASCII.
class CharsetProcedure final : public ResultDialog<bool> {
public:
    // The flag is the set in use when the dialog opens. It only decides the opening state; the
    // answer is read from the radio buttons.
    CharsetProcedure(platform::HelpViewer& help, bool ascii)
        : ResultDialog(help, kCharsetHelp), m_ascii(ascii) {}

    void init(platform::Controls& c) override {
        // Both buttons are set from the one flag, so exactly one is checked at the start, and the
        // focus goes to that one.
        c.setChecked(kCharsetAscii, m_ascii);
        c.setChecked(kCharsetAnsi, !m_ascii);
        c.setFocus(m_ascii ? kCharsetAscii : kCharsetAnsi);
    }

private:
    // Reading the ASCII button is enough, as ANSI is the only alternative. The optional is always
    // filled here, so O&k always ends the dialog.
    std::optional<bool> accept(platform::Controls& c) override {
        return c.isChecked(kCharsetAscii);
    }

    bool m_ascii;
};

}  // namespace

const platform::FormTemplate& charsetForm() {
    static const platform::FormTemplate form{"CHARSETDLG", "Zeichensatz", kCharsetHelp, kControls};
    return form;
}

// The answer has three states: nullopt for a cancelled dialog, true for ASCII and false for ANSI.
// Callers must test for a value before they read it, since a filled optional holding false still
// counts as an answer.
std::optional<bool> askCharacterSet(platform::Services& services, bool asciiStorage) {
    CharsetProcedure procedure(services.help(), asciiStorage);
    return askResult(services, charsetForm(), procedure);
}

}  // namespace ui
