// ui/form_controls.h
//
// The names that the form templates of the windows and dialogs are written with.

#pragma once
#include "platform/forms.h"

namespace ui {

using platform::ControlKind;
using platform::ControlSpec;
using platform::FormTemplate;
using platform::kIdCancel;
using platform::kIdHelp;
using platform::kIdOk;

}  // namespace ui
