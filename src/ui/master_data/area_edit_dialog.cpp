// BEREICHEDIT: the dialog of editItem for areas.

#include "ui/master_data/area_edit_dialog.h"

#include <array>
#include <charconv>

#include "ui/form_controls.h"
#include "ui/master_data/item_name_check.h"
#include "ui/result_dialog.h"

namespace ui {
namespace {

// Message numbers for refuseEntry, one for each check in accept.
constexpr int kNoName = 50;
constexpr int kAreaExists = 54;
constexpr int kBadDuration = 57;

constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "&Name:", 0, 0},
    ControlSpec{kAreaName, ControlKind::Edit, "", 0, 1, 1, 3, 255},
    ControlSpec{-1, ControlKind::Static, "Normale &Dauer:", 1, 0},
    ControlSpec{kAreaDuration, ControlKind::Edit, "", 1, 1, 1, 1, 4},
    ControlSpec{-1, ControlKind::Static, "min.", 1, 2},
    ControlSpec{-1, ControlKind::Static, "&Abteilung zuordnen:", 2, 0},
    ControlSpec{kAreaDepartment, ControlKind::DropDownList, "", 2, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "&Symbol:", 3, 0},
    ControlSpec{kAreaSymbol, ControlKind::DropDownList, "", 3, 1, 1, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 4, 1},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 4, 2},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 4, 3},
};

// A whole number of minutes, blanks around it allowed.
std::optional<int> wholeMinutes(std::string_view text) {
    // Only blanks are stripped; a tab stays in the text and makes the number invalid.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well, or "30x" would pass as 30. Blank text, a leading plus sign
    // and a value too large for int are refused too. A minus sign gets through here and fails at
    // the lower limit in accept.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Shows the caller's area and collects the entries in a copy. The area is held by reference and is
// not written here; editItem assigns the result once the dialog is over.
class AreaEditProcedure final : public ResultDialog<master_data::Area> {
public:
    AreaEditProcedure(platform::Services& services, const master_data::AreaList& areas,
                      const master_data::DepartmentList& departments, const master_data::Area& area)
        : ResultDialog(services.help(), kAreaEditHelp),
          m_services(services),
          m_areas(areas),
          m_departments(departments),
          m_area(area) {}

    void init(platform::Controls& c) override {
        c.setText(kAreaName, m_area.name);
        c.setText(kAreaDuration, std::to_string(m_area.normalDuration));
        c.clearItems(kAreaDepartment);
        // Stays -1, which means no selection, when no department has the area's number. The test
        // for a negative value keeps the first match if a number occurs twice.
        int chosen = -1;
        for (int i = 0; i < m_departments.count(); ++i) {
            const master_data::Department& d = *m_departments.itemAt(i);
            c.addItem(kAreaDepartment, d.name);
            if (chosen < 0 && d.number == m_area.department) {
                chosen = i;
            }
        }
        c.setSelectedIndex(kAreaDepartment, chosen);
        c.clearItems(kAreaSymbol);
        for (int code = 1; code <= 255; ++code) {
            c.addItem(kAreaSymbol, symbolLine(code));
        }
        // Symbol 0 has no line to select, so nothing is chosen.
        c.setSelectedIndex(kAreaSymbol, m_area.symbol >= 1 ? m_area.symbol - 1 : -1);
        c.setFocus(kAreaName);
    }

private:
    // An empty result refuses the entries after refuseEntry has been given the control and the
    // message. The checks stop at the first failure, so one attempt brings one message.
    std::optional<master_data::Area> accept(platform::Controls& c) override {
        const std::optional<int> duration = wholeMinutes(c.text(kAreaDuration));
        // The missing value is tested first because the other tests read it. 45 passes, 47 fails
        // on the grid with a remainder of 2, and 0 fails the lower limit although it is on the
        // grid.
        if (!duration || *duration < 5 || *duration > 1440 || *duration % 5 != 0) {
            refuseEntry(m_services, c, kAreaDuration, kBadDuration);
            return std::nullopt;
        }
        const std::string name = c.text(kAreaName).substr(0, 255);
        if (name.empty()) {
            refuseEntry(m_services, c, kAreaName, kNoName);
            return std::nullopt;
        }
        // The area's own number goes along so that an area can keep its name.
        if (nameTakenByAnother(m_areas, m_area.number, name)) {
            refuseEntry(m_services, c, kAreaName, kAreaExists);
            return std::nullopt;
        }
        // Starting from the old area keeps what the form does not show, such as the number, and
        // also the department or symbol when no line is selected.
        master_data::Area read = m_area;
        read.name = name;
        // The limits checked above make the narrowing lossless: at most 1440 arrives here.
        read.normalDuration = static_cast<std::int16_t>(*duration);
        // The first department of the chosen name, as the list shows names.
        const int line = c.selectedIndex(kAreaDepartment);
        // Goes by the text of the line, not its position. If departments 4 and 9 have the same
        // name and 4 comes first, either line gives 4.
        if (line >= 0 && line < c.itemCount(kAreaDepartment)) {
            const std::string chosen = c.itemText(kAreaDepartment, line);
            for (const auto& d : m_departments.items()) {
                if (d.name == chosen) {
                    read.department = d.number;
                    break;
                }
            }
        }
        const int symbol = c.selectedIndex(kAreaSymbol);
        if (symbol >= 0 && symbol < 255) {
            read.symbol = static_cast<std::uint8_t>(symbol + 1);
        }
        return read;
    }

    platform::Services& m_services;
    const master_data::AreaList& m_areas;
    const master_data::DepartmentList& m_departments;
    const master_data::Area& m_area;
};

}  // namespace

const platform::FormTemplate& areaEditForm() {
    static const platform::FormTemplate form{"BEREICHEDIT", "Bereich editieren", kAreaEditHelp,
                                             kControls};
    return form;
}

std::string symbolLine(int code) {
    std::string line = " ";
    // The code is added as a single byte, so how it looks depends on the character set in use.
    // Code 65 gives " A  (#65)".
    line += static_cast<char>(code);
    line += "  (#" + std::to_string(code) + ")";
    return line;
}

bool editItem(platform::Services& services, const master_data::AreaList& areas,
              const master_data::DepartmentList& departments, master_data::Area& area) {
    AreaEditProcedure procedure(services, areas, departments, area);
    const std::optional<master_data::Area> edited = askResult(services, areaEditForm(), procedure);
    if (!edited) {
        return false;
    }
    // Assigned only after the dialog has ended, because the procedure reads this same object while
    // it runs.
    area = *edited;
    return true;
}

}  // namespace ui
