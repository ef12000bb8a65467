// LISTSELDLG: the choice of a new appointment list.
#include "ui/list/list_select_dialog.h"

#include <array>

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "platform/charset.h"
#include "platform/context_help.h"
#include "ui/calendar/date_dialog.h"

namespace ui {
namespace {

namespace ap = appointments;
using platform::ControlKind;
using platform::ControlSpec;

constexpr std::array kListSelectControls = {
    ControlSpec{-1, ControlKind::Group, "Liste", 0, 0, 4, 1},
    ControlSpec{kListSelectAll, ControlKind::Radio, "&Gesamt", 0, 0},
    ControlSpec{kListSelectDepartment, ControlKind::Radio, "&Abteilung", 1, 0},
    ControlSpec{kListSelectArea, ControlKind::Radio, "&Bereich", 2, 0},
    ControlSpec{-1, ControlKind::Group, "Zeitraum", 0, 1, 4, 2},
    ControlSpec{kListSelectDay, ControlKind::Radio, "&Tag", 0, 1},
    ControlSpec{kListSelectWeek, ControlKind::Radio, "&Woche", 1, 1},
    ControlSpec{kListSelectMonth, ControlKind::Radio, "&Monat", 2, 1},
    ControlSpec{kListSelectWhole, ControlKind::Radio, "G&esamt", 3, 1},
    ControlSpec{kListSelectItems, ControlKind::DropDownList, "", 4, 0, 1, 3},
    ControlSpec{kListSelectDateButton, ControlKind::PushButton, "&Datum", 5, 0},
    ControlSpec{kListSelectDateText, ControlKind::Static, "", 5, 1, 1, 2},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 6, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 6, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 6, 2},
};

// The position in this array is the numeric value of ListKind, which init uses as the index. The
// order must follow the enum, not the order on the form.
constexpr std::array kListKindRadios = {kListSelectDepartment, kListSelectArea, kListSelectAll};
// Read in both directions: init turns a PeriodKind into its radio, and accept casts the position
// of the checked radio back. Position 1, for example, is the week in both.
constexpr std::array kPeriodRadios = {kListSelectDay, kListSelectWeek, kListSelectMonth,
                                      kListSelectWhole};

template <class List>
int positionOf(const List& list, std::int16_t number) {
    // Gives the position, not the number, because the drop-down list is selected by line. The
    // first match wins; -1 means that no item has the number.
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemAt(i)->number == number) {
            return i;
        }
    }
    return -1;
}

// Works on its own copy of the date and writes the request only in accept, so leaving by Cancel
// keeps the remembered request as it was. The department and area lists must not change while it
// runs, because lines of the drop-down list are translated back into list positions.
class ListSelectProcedure final : public platform::HelpDialog {
public:
    ListSelectProcedure(ListSelectContext& context, ap::ListRequest& request)
        : HelpDialog(context.services.help(), kListSelectHelp),
          m_context(context),
          m_request(request) {}

    void init(platform::Controls& controls) override {
        // Date 0 stands for a request without a date yet; the dialog then starts from today.
        m_date =
            m_request.date != 0 ? m_request.date : calendar::todayDayNumber(m_context.services);
        controls.setText(kListSelectDateText, calendar::dateText(m_date));
        controls.setChecked(kListKindRadios[static_cast<std::size_t>(m_request.listKind)], true);
        controls.setChecked(kPeriodRadios[static_cast<std::size_t>(m_request.periodKind)], true);
        // Must follow the setting of the radios, since fillItems looks at them to choose between
        // departments and areas.
        fillItems(controls);
    }

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override {
        // A changed line in the drop-down list needs no handling here, because accept reads the
        // selection when O&k is clicked.
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        switch (id) {
            case kListSelectAll:
            case kListSelectDepartment:
            case kListSelectArea:
                // The three radios share one path: fillItems goes by the radio that is checked,
                // not by the id of the click.
                fillItems(controls);
                return;
            case kListSelectDateButton: {
                const calendar::DayNumber chosen =
                    askDate(m_context.services, m_context.calendar, m_context.notices,
                            platform::ansi("Gewünschtes Datum:"));
                // 0 means that the date dialog gave no date; the earlier date and its text then
                // stay.
                if (chosen != 0) {
                    m_date = chosen;
                    controls.setText(kListSelectDateText, calendar::dateText(m_date));
                }
                return;
            }
            case platform::kIdOk:
                // The choice is read before the dialog is ended, while the controls still hold it.
                accept(controls);
                controls.end(platform::kIdOk);
                return;
            default:
                // Cancel, help and the remaining ids are left to the base class.
                HelpDialog::command(controls, id, event);
                return;
        }
    }

private:
    void fillItems(platform::Controls& controls) {
        // Clearing comes first, so the list stays empty for "Gesamt" and never mixes departments
        // with areas.
        controls.clearItems(kListSelectItems);
        if (controls.isChecked(kListSelectDepartment)) {
            fill(controls, m_context.departments, ap::ListKind::Department);
        } else if (controls.isChecked(kListSelectArea)) {
            fill(controls, m_context.areas, ap::ListKind::Area);
        }
    }

    template <class List>
    void fill(platform::Controls& controls, const List& list, ap::ListKind kind) {
        // Items go in by list order, so that line n stands for item n; the selection below and
        // chosenNumber both depend on this.
        for (const auto& item : list.items()) {
            controls.addItem(kListSelectItems, item.name);
        }
        if (list.empty()) {
            return;
        }
        int at = m_request.listKind == kind ? positionOf(list, m_request.number) : 0;
        if (at < 0) {
            at = 0;  // the remembered one is gone
        }
        controls.setSelectedIndex(kListSelectItems, at);
    }

    template <class List>
    std::int16_t chosenNumber(const platform::Controls& controls, const List& list) const {
        const auto* item = list.itemAt(controls.selectedIndex(kListSelectItems));
        // Without an item at the selected line, as with an empty list, the number becomes -1,
        // which differs from the 0 that accept stores for all appointments.
        return item != nullptr ? item->number : std::int16_t{-1};
    }

    void accept(const platform::Controls& controls) {
        if (controls.isChecked(kListSelectDepartment)) {
            m_request.listKind = ap::ListKind::Department;
            m_request.number = chosenNumber(controls, m_context.departments);
        } else if (controls.isChecked(kListSelectArea)) {
            m_request.listKind = ap::ListKind::Area;
            m_request.number = chosenNumber(controls, m_context.areas);
        } else {
            // The number is reset too, so that none from an earlier department or area is left in
            // the request.
            m_request.listKind = ap::ListKind::All;
            m_request.number = 0;
        }
        // The loop index is the period kind itself. If no radio were checked, the earlier kind
        // would remain.
        for (std::size_t i = 0; i < kPeriodRadios.size(); ++i) {
            if (controls.isChecked(kPeriodRadios[i])) {
                m_request.periodKind = static_cast<ap::PeriodKind>(i);
            }
        }
        m_request.date = m_date;
    }

    ListSelectContext& m_context;
    ap::ListRequest& m_request;
    calendar::DayNumber m_date = 0;
};

}  // namespace

const platform::FormTemplate& listSelectForm() {
    // Built at the first call and shared by later ones, so the returned reference stays valid.
    static const platform::FormTemplate form{"LISTSELDLG", "Liste anzeigen", kListSelectHelp,
                                             kListSelectControls};
    return form;
}

bool chooseList(ListSelectContext& context, ap::ListRequest& request) {
    ListSelectProcedure procedure(context, request);
    // Any result but O&k counts as a refusal; accept has not run then.
    return context.services.runDialog(listSelectForm(), procedure) == platform::kIdOk;
}

}  // namespace ui
