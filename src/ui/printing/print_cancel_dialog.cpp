// PrintDlgBox: the cancel window while a list prints.

#include "ui/printing/print_cancel_dialog.h"

#include <array>
#include <string>

#include "ui/form_controls.h"
#include "ui/text_procedure.h"

namespace ui {
namespace {

constexpr std::array kControls = {
    ControlSpec{kPrintCancelTitle, ControlKind::Static, "Cancel Printing", 0, 0, 1, 3},
    ControlSpec{kIdCancel, ControlKind::DefaultButton, "&Abbrechen", 1, 1},
};

// The procedure lives as long as its window.
class PrintCancelWindow final : public platform::CancelWindow {
public:
    // m_window is made with a reference to m_procedure, so m_procedure has to stay declared first:
    // it is then built before the window and destroyed after it.
    PrintCancelWindow(platform::PrinterSystem& system, std::string_view title)
        : m_procedure(kPrintCancelTitle, std::string(title)),
          m_window(system.showCancelWindow(printCancelForm(), m_procedure)) {}
    [[nodiscard]] bool open() const { return m_window != nullptr; }
    // Uses m_window unchecked and so needs open() to be true; the opener below hands out no other
    // object.
    [[nodiscard]] bool cancelRequested() override { return m_window->cancelRequested(); }

private:
    TextProcedure m_procedure;
    std::unique_ptr<platform::CancelWindow> m_window;
};

}  // namespace

const platform::FormTemplate& printCancelForm() {
    static const platform::FormTemplate form{"PrintDlgBox", "Drucke . . .", kPrintCancelHelp,
                                             kControls};
    return form;
}

printing::CancelWindowOpener printCancelWindowOpener(platform::PrinterSystem& system) {
    // The opener holds only a reference, so the printer system has to outlive it.
    return [&system](std::string_view title) -> std::unique_ptr<platform::CancelWindow> {
        auto window = std::make_unique<PrintCancelWindow>(system, title);
        // A window that could not be shown becomes a null result, not an object without a window
        // behind it.
        if (!window->open()) {
            return nullptr;
        }
        return window;
    };
}

}  // namespace ui
