// DRUCKMEN: the dialog of the print settings.

#include "ui/printing/print_dialog.h"

#include <array>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"
#include "ui/settings/settings_file.h"
#include "util/whole_number.h"

namespace ui {
namespace {

// Base number passed to readEntries for the margin messages; the order named here is that of
// kMarginFields.
constexpr int kFirstMarginMessage = 2000;  // left, right, top, bottom
constexpr int kLargestMargin = 999;        // three characters

// One margin: its name, the field of three digits and "mm".
constexpr std::array<ControlSpec, 3> marginField(int row, int column, std::string_view name,
                                                 int id) {
    // A margin takes three neighbouring columns, so two fit in a row, starting at columns 0 and 3.
    // The labels carry the id -1, as only the edit field is read back.
    return {
        ControlSpec{-1, ControlKind::Static, name, row, column},
        ControlSpec{id, ControlKind::Edit, "", row, column + 1, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "mm", row, column + 2},
    };
}

constexpr auto kControls = joinControls(
    std::array{ControlSpec{-1, ControlKind::Group, "Ränder", 0, 0, 2, 6}},
    marginField(0, 0, "&links:", kPrintMarginLeft),
    marginField(0, 3, "&rechts:", kPrintMarginRight), marginField(1, 0, "&oben:", kPrintMarginTop),
    marginField(1, 3, "&unten:", kPrintMarginBottom),
    std::array{
        ControlSpec{kPrintDepartment, ControlKind::CheckBox, "&Abteilung drucken", 2, 0, 1, 6},
        ControlSpec{-1, ControlKind::Group, "&Bereiche", 3, 0, 3, 6},
        ControlSpec{kPrintNoAreas, ControlKind::Radio, "Keine Bereiche drucken", 3, 0, 1, 6},
        ControlSpec{kPrintAreaNames, ControlKind::Radio, "Bereiche drucken", 4, 0, 1, 6},
        ControlSpec{kPrintAreaSymbols, ControlKind::Radio, "Bereiche als Symbol", 5, 0, 1, 6},
        ControlSpec{kPrintStart, ControlKind::DefaultButton, "&Drucken", 6, 0, 1, 2},
        ControlSpec{kIdOk, ControlKind::PushButton, "O&k", 6, 2, 1, 2},
        ControlSpec{kPrintFont, ControlKind::PushButton, "&Schrift", 6, 4, 1, 2},
        ControlSpec{kPrintPreview, ControlKind::PushButton, "&Vorschau", 7, 0, 1, 2},
        ControlSpec{kPrintPdfFile, ControlKind::PushButton, "&PDF-Datei...", 7, 2, 1, 2},
        ControlSpec{kIdCancel, ControlKind::PushButton, "Abbruch", 8, 0, 1, 2},
        ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 8, 2, 1, 2},
    });

// The order has to match marginsOf, because ids and values are paired by position when the fields
// are filled and read.
constexpr std::array kMarginFields = {kPrintMarginLeft, kPrintMarginRight, kPrintMarginTop,
                                      kPrintMarginBottom};

// The buttons that take the entries and close the dialog, with what each asks for.
struct ChoiceButton {
    int id;
    PrintChoice choice;
};
// kIdOk stands here with None: the entries are taken and saved like with the other buttons, but
// nothing is asked for afterwards.
constexpr std::array kChoiceButtons = {
    ChoiceButton{kPrintStart, PrintChoice::Print},
    ChoiceButton{kIdOk, PrintChoice::None},
    ChoiceButton{kPrintPreview, PrintChoice::Preview},
    ChoiceButton{kPrintPdfFile, PrintChoice::PdfFile},
};

// The pointers lead into s itself, so readEntries can write through them; s has to outlive the
// array.
std::array<std::int16_t*, 4> marginsOf(settings::PrintSettings& s) {
    return {&s.marginLeft, &s.marginRight, &s.marginTop, &s.marginBottom};
}

// Accepts 0 to 999 with both ends included; -1, 1000 or text that gives no number yields nothing.
std::optional<int> margin(const std::string& text) {
    const auto number = util::readWholeNumber(text);
    if (!number || *number < 0 || *number > kLargestMargin) {
        return std::nullopt;
    }
    return number;
}

// Works on its own copy of the settings, so the context's settings stay unchanged until
// askPrintSettings receives a result.
class PrintSettingsProcedure final : public ResultDialog<settings::PrintSettings> {
public:
    PrintSettingsProcedure(PrintSettingsContext& context, printing::Printer& printer)
        : ResultDialog(context.services.help(), kPrintDialogHelp),
          m_context(context),
          m_printer(printer),
          m_settings(context.settings) {
        // A font height of 0 counts as no stored font: the printer's current font is then taken
        // into the copy. Otherwise the stored font is set on the printer, before the dialog opens.
        if (m_settings.font.height != 0) {
            m_printer.applyFont(m_settings.font);
        } else {
            m_settings.font = m_printer.currentFont();
        }
    }

    void init(platform::Controls& c) override {
        showEntries(c, kMarginFields, marginsOf(m_settings),
                    [](int value) { return std::to_string(value); });
        c.setChecked(kPrintDepartment, m_settings.printDepartment);
        switch (m_settings.areaPrintMode) {
            case settings::AreaPrintMode::None:
                c.setChecked(kPrintNoAreas, true);
                break;
            case settings::AreaPrintMode::Symbols:
                c.setChecked(kPrintAreaSymbols, true);
                break;
            // Any other mode is shown as names, matching the fallback in accept.
            default:
                c.setChecked(kPrintAreaNames, true);
                break;
        }
        c.setFocus(kPrintMarginLeft);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event == platform::ControlEvent::Clicked) {
            if (id == kPrintFont) {
                // The font goes straight into m_settings and the dialog stays open; accept starts
                // from that copy, which is how the choice reaches the result.
                m_printer.chooseFont(m_settings.font);
                return;
            }
            for (const ChoiceButton& button : kChoiceButtons) {
                if (button.id == id) {
                    // The choice is recorded only when the entries were taken. After a bad margin
                    // it stays None and the click ends here, without reaching the base class.
                    if (take(c)) {
                        m_choice = button.choice;
                    }
                    return;
                }
            }
        }
        // Whatever is not handled above, such as the cancel and help buttons, is left to the base
        // class.
        ResultDialog::command(c, id, event);
    }

    [[nodiscard]] PrintChoice choice() const { return m_choice; }

private:
    std::optional<settings::PrintSettings> accept(platform::Controls& c) override {
        // Starts from m_settings and not from an empty value, so that the font, which has no field
        // to read, is carried along. A margin that fails drops this copy, and m_settings keeps its
        // values.
        settings::PrintSettings read = m_settings;
        if (!readEntries(m_context.services, c, kMarginFields, marginsOf(read), kFirstMarginMessage,
                         margin)) {
            return std::nullopt;
        }
        read.printDepartment = c.isChecked(kPrintDepartment);
        // Names is the fallback when neither of the other two buttons is checked.
        read.areaPrintMode = c.isChecked(kPrintNoAreas)       ? settings::AreaPrintMode::None
                             : c.isChecked(kPrintAreaSymbols) ? settings::AreaPrintMode::Symbols
                                                              : settings::AreaPrintMode::Names;
        return read;
    }

    PrintSettingsContext& m_context;
    printing::Printer& m_printer;
    settings::PrintSettings m_settings;
    PrintChoice m_choice = PrintChoice::None;
};

}  // namespace

const platform::FormTemplate& printSettingsForm() {
    static const platform::FormTemplate form{"DRUCKMEN", "Drucken . . .", kPrintDialogHelp,
                                             kControls};
    return form;
}

// Runs the dialog and, if it gave a result, stores it in the context, writes it to the ini file
// and returns the button's choice. None comes back both after a cancel and after "O&k"; only the
// latter has changed the settings.
PrintChoice askPrintSettings(PrintSettingsContext& context, printing::Printer& printer) {
    PrintSettingsProcedure procedure(context, printer);
    const std::optional<settings::PrintSettings> read =
        askResult(context.services, printSettingsForm(), procedure);
    if (!read) {
        return PrintChoice::None;
    }
    // Has to come before the write, because the lambda saves context.settings and not the dialog's
    // result.
    context.settings = *read;
    writeSettings(context.services, context.iniPath, [&] {
        return settings::savePrintSettings(context.files, context.iniPath, context.settings);
    });
    return procedure.choice();
}

}  // namespace ui
