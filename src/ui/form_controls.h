// ui/form_controls.h
//
// The names that the form templates of the windows and dialogs are written with.

#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/forms.h"

namespace ui {

using platform::ControlKind;
using platform::ControlSpec;
using platform::FormTemplate;
using platform::kIdCancel;
using platform::kIdHelp;
using platform::kIdOk;

// The parts of a form, one after the other.
template <std::size_t... N>
constexpr std::array<ControlSpec, (N + ...)> joinControls(
    const std::array<ControlSpec, N>&... parts) {
    std::array<ControlSpec, (N + ...)> all{};
    std::size_t i = 0;
    const auto append = [&](const auto& part) {
        for (const ControlSpec& control : part) {
            all[i++] = control;
        }
    };
    (append(parts), ...);
    return all;
}

// The controls with another text for control `id`: the form of a dialog that
// differs from another only in that text.
template <std::size_t N>
constexpr std::array<ControlSpec, N> withText(std::array<ControlSpec, N> controls, int id,
                                              std::string_view text) {
    for (ControlSpec& control : controls) {
        if (control.id == id) {
            control.text = text;
        }
    }
    return controls;
}

}  // namespace ui
