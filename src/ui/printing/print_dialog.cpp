// DRUCKMEN: the dialog of the print settings.

#include "ui/printing/print_dialog.h"

#include <array>

#include "platform/context_help.h"
#include "ui/form_controls.h"
#include "util/messages.h"
#include "util/whole_number.h"

namespace ui {
namespace {

constexpr int kCaptionAttention = 40;
constexpr int kFirstMarginMessage = 2000;  // left, right, top, bottom
constexpr int kLargestMargin = 999;        // three characters

constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Group, "Ränder", 0, 0, 2, 6},
    ControlSpec{-1, ControlKind::Static, "&links:", 0, 0},
    ControlSpec{kPrintMarginLeft, ControlKind::Edit, "", 0, 1, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "mm", 0, 2},
    ControlSpec{-1, ControlKind::Static, "&rechts:", 0, 3},
    ControlSpec{kPrintMarginRight, ControlKind::Edit, "", 0, 4, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "mm", 0, 5},
    ControlSpec{-1, ControlKind::Static, "&oben:", 1, 0},
    ControlSpec{kPrintMarginTop, ControlKind::Edit, "", 1, 1, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "mm", 1, 2},
    ControlSpec{-1, ControlKind::Static, "&unten:", 1, 3},
    ControlSpec{kPrintMarginBottom, ControlKind::Edit, "", 1, 4, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "mm", 1, 5},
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
};

constexpr std::array kMarginFields = {kPrintMarginLeft, kPrintMarginRight, kPrintMarginTop,
                                      kPrintMarginBottom};

class PrintSettingsProcedure final : public platform::HelpDialog {
public:
    PrintSettingsProcedure(PrintSettingsContext& context, printing::Printer& printer)
        : HelpDialog(context.services.help(), kPrintDialogHelp),
          m_context(context),
          m_printer(printer),
          m_settings(context.settings) {
        if (m_settings.font.height != 0) {
            m_printer.applyFont(m_settings.font);
        } else {
            m_settings.font = m_printer.currentFont();
        }
    }

    void init(platform::Controls& c) override {
        const std::array values = {m_settings.marginLeft, m_settings.marginRight,
                                   m_settings.marginTop, m_settings.marginBottom};
        for (std::size_t i = 0; i < kMarginFields.size(); ++i) {
            c.setText(kMarginFields[i], std::to_string(values[i]));
        }
        c.setChecked(kPrintDepartment, m_settings.printDepartment);
        switch (m_settings.areaPrintMode) {
            case settings::AreaPrintMode::None:
                c.setChecked(kPrintNoAreas, true);
                break;
            case settings::AreaPrintMode::Symbols:
                c.setChecked(kPrintAreaSymbols, true);
                break;
            default:
                c.setChecked(kPrintAreaNames, true);
                break;
        }
        c.setFocus(kPrintMarginLeft);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event == platform::ControlEvent::Clicked) {
            switch (id) {
                case kPrintFont:
                    m_printer.chooseFont(m_settings.font);
                    return;
                case kPrintStart:
                    accept(c, PrintChoice::Print);
                    return;
                case kIdOk:
                    accept(c, PrintChoice::None);
                    return;
                case kPrintPreview:
                    accept(c, PrintChoice::Preview);
                    return;
                case kPrintPdfFile:
                    accept(c, PrintChoice::PdfFile);
                    return;
                default:
                    break;
            }
        }
        HelpDialog::command(c, id, event);
    }

    [[nodiscard]] const settings::PrintSettings& settings() const { return m_settings; }
    [[nodiscard]] PrintChoice choice() const { return m_choice; }

private:
    void accept(platform::Controls& c, PrintChoice choice) {
        settings::PrintSettings read = m_settings;
        const std::array values = {&read.marginLeft, &read.marginRight, &read.marginTop,
                                   &read.marginBottom};
        for (std::size_t i = 0; i < kMarginFields.size(); ++i) {
            const auto number = util::readWholeNumber(c.text(kMarginFields[i]));
            if (!number || *number < 0 || *number > kLargestMargin) {
                util::messageById(m_context.services, kFirstMarginMessage + static_cast<int>(i),
                                  kCaptionAttention);
                c.setFocus(kMarginFields[i]);
                return;
            }
            *values[i] = static_cast<std::int16_t>(*number);
        }
        read.printDepartment = c.isChecked(kPrintDepartment);
        read.areaPrintMode = c.isChecked(kPrintNoAreas)       ? settings::AreaPrintMode::None
                             : c.isChecked(kPrintAreaSymbols) ? settings::AreaPrintMode::Symbols
                                                              : settings::AreaPrintMode::Names;
        m_settings = read;
        m_choice = choice;
        c.end(kIdOk);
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

PrintChoice askPrintSettings(PrintSettingsContext& context, printing::Printer& printer) {
    PrintSettingsProcedure procedure(context, printer);
    if (context.services.runDialog(printSettingsForm(), procedure) != kIdOk) {
        return PrintChoice::None;
    }
    context.settings = procedure.settings();
    while (!settings::savePrintSettings(context.files, context.iniPath, context.settings)) {
        if (util::ioErrorDialog(context.services, platform::kErrWrite, context.iniPath) !=
            util::IoErrorChoice::Retry) {
            break;
        }
    }
    return procedure.choice();
}

}  // namespace ui
