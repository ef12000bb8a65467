// SEEKTXTDLG: the dialog of the text search.

#include "ui/search/search_dialog.h"

#include <array>

#include "platform/context_help.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "&Zu suchender Text:", 0, 0, 1, 3},
    ControlSpec{kSearchText, ControlKind::Edit, "", 1, 0, 1, 3, kSearchTextLimit},
    ControlSpec{kSearchCase, ControlKind::CheckBox, "&Groß- und Kleinschreibung unterscheiden", 2,
                0, 1, 3},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 3, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 3, 1},
    ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 3, 2},
};

class SearchProcedure final : public platform::HelpDialog {
public:
    explicit SearchProcedure(platform::HelpViewer& help) : HelpDialog(help, kSearchHelp) {}

    void init(platform::Controls& c) override {
        c.setText(kSearchText, "");
        c.setChecked(kSearchCase, false);
        c.setFocus(kSearchText);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (id == kIdOk && event == platform::ControlEvent::Clicked) {
            m_request.text = c.text(kSearchText);
            m_request.ignoreCase = !c.isChecked(kSearchCase);
        }
        HelpDialog::command(c, id, event);
    }

    [[nodiscard]] const SearchRequest& request() const { return m_request; }

private:
    SearchRequest m_request;
};

}  // namespace

const platform::FormTemplate& searchForm() {
    static const platform::FormTemplate form{"SEEKTXTDLG", "Text suchen", kSearchHelp, kControls};
    return form;
}

std::optional<SearchRequest> askSearchText(platform::Services& services) {
    SearchProcedure procedure(services.help());
    if (services.runDialog(searchForm(), procedure) != kIdOk) {
        return std::nullopt;
    }
    return procedure.request();
}

}  // namespace ui
