// shell/form_registry.h
//
// Every form of the program, windows and dialogs alike, with the help topic that
// explains it to the user. The shell is the lowest layer that sees every form
// (the about box is its own), so the list lives here; a new window or dialog adds
// one line to form_registry.cpp, and the help-file tests then demand a topic for it.

#pragma once
#include <span>

#include "platform/forms.h"

namespace shell {

// A form that the help file does not explain (the about box).
inline constexpr int kNoHelpTopic = -1;

struct RegisteredForm {
    const platform::FormTemplate& (*form)();
    // The topic that describes the form: its own help context where it has one,
    // else the topic the help index leads to; kNoHelpTopic where there is none.
    int topic;
};

std::span<const RegisteredForm> allForms();

}  // namespace shell
