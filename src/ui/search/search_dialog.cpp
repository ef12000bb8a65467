// SEEKTXTDLG: the dialog of the text search.

#include "ui/search/search_dialog.h"

#include <array>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"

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

// Adds only the opening state and the reading of the controls; O&k, "&Abbrechen" and "&Hilfe" are
// left to the base classes.
class SearchProcedure final : public ResultDialog<SearchRequest> {
public:
    explicit SearchProcedure(platform::HelpViewer& help) : ResultDialog(help, kSearchHelp) {}

    void init(platform::Controls& c) override {
        c.setText(kSearchText, "");
        c.setChecked(kSearchCase, false);
        c.setFocus(kSearchText);
    }

private:
    // Never refuses, so O&k ends the dialog even with an empty text; searchTextCommand sorts that
    // case out.
    std::optional<SearchRequest> accept(platform::Controls& c) override {
        // The box asks for case to be distinguished while the request says whether to ignore it,
        // hence the negation: a cleared box gives ignoreCase true.
        return SearchRequest{c.text(kSearchText), !c.isChecked(kSearchCase)};
    }
};

}  // namespace

const platform::FormTemplate& searchForm() {
    static const platform::FormTemplate form{"SEEKTXTDLG", "Text suchen", kSearchHelp, kControls};
    return form;
}

// The procedure lives on the stack for the run of the dialog; askResult returns a copy of its
// result.
std::optional<SearchRequest> askSearchText(platform::Services& services) {
    SearchProcedure procedure(services.help());
    return askResult(services, searchForm(), procedure);
}

}  // namespace ui
