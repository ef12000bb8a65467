// ERINNERDLG: the dialog of the reminders.

#include "ui/reminders/reminder_dialog.h"

#include <algorithm>
#include <array>

#include "ui/form_controls.h"
#include "ui/result_dialog.h"

namespace ui {
namespace {

constexpr int kMinutesMessage = 4703;
constexpr int kCaptionString = 4702;

// The id -1 marks labels that the procedure does not address.
constexpr std::array kControls = {
    ControlSpec{-1, ControlKind::Static, "&Minuten vorher:", 0, 0},
    ControlSpec{kReminderMinutes, ControlKind::Edit, "", 0, 1, 1, 1, 3},
    ControlSpec{-1, ControlKind::Static, "&Bereiche mit Erinnerung:", 1, 0, 1, 3},
    ControlSpec{kReminderAreas, ControlKind::ListBox, "", 2, 0, 4, 3},
    ControlSpec{kReminderToggle, ControlKind::PushButton, "&Wählen", 2, 3},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 6, 0},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "Abbruch", 6, 1},
    ControlSpec{platform::kIdHelp, ControlKind::PushButton, "&Hilfe", 6, 2},
};

// Edits a private copy of the settings, so "Abbruch" leaves the caller's value as it was. Two
// rules hold the class together: m_settings.areas is sorted by number, and the list box shows the
// areas in the order of m_areas, so that an index in one is an index in the other. The services
// and the area list are held by reference and must outlive the dialog.
class ReminderProcedure final : public ResultDialog<settings::ReminderSettings> {
public:
    ReminderProcedure(platform::Services& services, const master_data::AreaList& areas,
                      const settings::ReminderSettings& current)
        : ResultDialog(services.help(), kReminderHelp),
          m_services(services),
          m_areas(areas),
          m_settings(current) {}

    void init(platform::Controls& c) override {
        c.setText(kReminderMinutes, std::to_string(m_settings.minutes));
        for (const master_data::Area& area : m_areas.items()) {
            c.addItem(kReminderAreas, line(area));
        }
        // Selects the first area so that "&Wählen" has a target at once; an empty list stays
        // without a selection.
        if (m_areas.count() > 0) {
            c.setSelectedIndex(kReminderAreas, 0);
        }
        c.setFocus(kReminderMinutes);
    }

    // Handles the two ways to toggle an area and leaves all other events to the base, whose O&k
    // calls accept.
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if ((id == kReminderToggle && event == platform::ControlEvent::Clicked) ||
            (id == kReminderAreas && event == platform::ControlEvent::DoubleClicked)) {
            toggle(c);
            return;
        }
        ResultDialog::command(c, id, event);
    }

private:
    // The binary search gives right answers only while the areas are sorted ascending.
    [[nodiscard]] bool chosen(std::int16_t number) const {
        return std::binary_search(m_settings.areas.begin(), m_settings.areas.end(), number);
    }
    [[nodiscard]] std::string line(const master_data::Area& area) const {
        return (chosen(area.number) ? "[x] " : "[  ] ") + area.name;
    }

    void toggle(platform::Controls& c) {
        const int index = c.selectedIndex(kReminderAreas);
        // Without a usable selection, as with an empty area list, there is nothing to toggle: a
        // beep, and no change.
        if (index < 0 || index >= m_areas.count()) {
            m_services.beep();
            return;
        }
        const master_data::Area& area = m_areas.items()[static_cast<std::size_t>(index)];
        auto& list = m_settings.areas;
        if (chosen(area.number)) {
            // chosen() has just found the number, so find cannot return end(), which erase must
            // not be given.
            list.erase(std::find(list.begin(), list.end(), area.number));
        } else {
            // Inserts at the sorted place to keep the binary search valid: 7 added to 2, 5, 9
            // gives 2, 5, 7, 9.
            list.insert(std::upper_bound(list.begin(), list.end(), area.number), area.number);
        }
        // The mark is part of the item's text, so the item is replaced at the same index.
        // Selecting it again lets the next toggle act on the same area.
        c.removeItem(kReminderAreas, index);
        c.insertItem(kReminderAreas, index, line(area));
        c.setSelectedIndex(kReminderAreas, index);
    }

    // Reads the minutes digit by digit: "720" passes through 7 and 72 to 720. Signs, blanks and
    // letters are refused, and an empty field is refused rather than read as 0.
    std::optional<settings::ReminderSettings> accept(platform::Controls& c) override {
        const std::string text = c.text(kReminderMinutes);
        int minutes = 0;
        bool valid = !text.empty() && text.size() <= 3;
        for (char ch : text) {
            if (ch < '0' || ch > '9') {
                valid = false;
                break;
            }
            minutes = minutes * 10 + (ch - '0');
        }
        if (!valid || minutes > settings::ReminderSettings::kMaxMinutes) {
            refuseEntry(m_services, c, kReminderMinutes, kMinutesMessage, kCaptionString);
            return std::nullopt;
        }
        // Starting from the copy carries the toggled areas along, including chosen numbers that
        // the list no longer shows.
        settings::ReminderSettings read = m_settings;
        // A valid entry has at most three digits, so the value fits into 16 bits.
        read.minutes = static_cast<std::int16_t>(minutes);
        return read;
    }

    platform::Services& m_services;
    const master_data::AreaList& m_areas;
    settings::ReminderSettings m_settings;
};

}  // namespace

// The form is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const platform::FormTemplate& reminderForm() {
    static const platform::FormTemplate form{"ERINNERDLG", "Erinnerungen", kReminderHelp,
                                             kControls};
    return form;
}

std::optional<settings::ReminderSettings> askReminders(platform::Services& services,
                                                       const master_data::AreaList& areas,
                                                       const settings::ReminderSettings& current) {
    ReminderProcedure procedure(services, areas, current);
    return askResult(services, reminderForm(), procedure);
}

}  // namespace ui
