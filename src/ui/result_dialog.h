// ui/result_dialog.h
//
// The dialogs that give their caller one value. O&k reads it from the controls
// (accept), and the dialog ends with O&k only when accept gave one: a refused
// entry has told the user why and left the dialog open with what was typed.
// "Abbruch" and "&Hilfe" act as in every dialog. Also the reading of edit
// fields that such a dialog checks in order, each with its own message.

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/context_help.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "util/messages.h"

namespace ui {

// The caption of the messages that refuse an entry ("Achtung!").
inline constexpr int kEntryCaption = 40;

template <class Result>
class ResultDialog : public platform::HelpDialog {
public:
    using HelpDialog::HelpDialog;

    // Procedures with buttons of their own handle those and pass the rest on here.
    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (id == platform::kIdOk && event == platform::ControlEvent::Clicked) {
            (void)take(c);
            return;
        }
        HelpDialog::command(c, id, event);
    }

    // What O&k took; nullopt until the dialog has ended with it.
    [[nodiscard]] const std::optional<Result>& result() const { return m_result; }

protected:
    // The value of the entries, or nullopt once one of them has been refused.
    virtual std::optional<Result> accept(platform::Controls& c) = 0;

    // What O&k does, for other buttons that end the dialog the same way: true
    // when the entries were taken and the dialog ended with O&k.
    bool take(platform::Controls& c) {
        std::optional<Result> read = accept(c);
        if (!read) {
            return false;
        }
        m_result = std::move(read);
        c.end(platform::kIdOk);
        return true;
    }

private:
    std::optional<Result> m_result;
};

// Runs the dialog: the value that its O&k took, nullopt when it ended otherwise.
template <class Result>
std::optional<Result> askResult(platform::Services& services, const platform::FormTemplate& form,
                                ResultDialog<Result>& procedure) {
    if (services.runDialog(form, procedure) != platform::kIdOk) {
        return std::nullopt;
    }
    return procedure.result();
}

// Refuses the entry of `field`: the message `textId` (warning icon) and the
// focus on the field, where the user corrects it.
inline void refuseEntry(platform::Services& services, platform::Controls& c, int field, int textId,
                        int captionId = kEntryCaption) {
    util::messageById(services, textId, captionId);
    c.setFocus(field);
}

// Shows each value in its field, as `format` writes it.
template <std::size_t N, class Format>
void showEntries(platform::Controls& c, const std::array<int, N>& fields,
                 const std::array<std::int16_t*, N>& values, Format format) {
    for (std::size_t i = 0; i < N; ++i) {
        c.setText(fields[i], format(*values[i]));
    }
}

// Reads the fields in their order into `values` with `read` (the field's text
// to its value, nullopt for a wrong entry). The first wrong one is refused with
// the message firstMessage + its place among the fields, and false is returned;
// the values before it have been written then.
template <std::size_t N, class Read>
bool readEntries(platform::Services& services, platform::Controls& c,
                 const std::array<int, N>& fields, const std::array<std::int16_t*, N>& values,
                 int firstMessage, Read read) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<int> value = read(c.text(fields[i]));
        if (!value) {
            refuseEntry(services, c, fields[i], firstMessage + static_cast<int>(i));
            return false;
        }
        *values[i] = static_cast<std::int16_t>(*value);
    }
    return true;
}

}  // namespace ui
