// resources/forms_lists.h
//
// The selection dialogs of the department and area lists: ABTSEL and BERSEL share
// their controls and differ in caption and label. Static 103 is the caller's
// title, label 101 names the list, list box 102 (not sorted) holds the names,
// O&k 1 and &Abbruch 2.

#pragma once
#include "platform/forms.h"

namespace resources {

inline constexpr int kItemSelectLabel = 101;
inline constexpr int kItemSelectList = 102;
inline constexpr int kItemSelectTitle = 103;

const platform::FormTemplate& abtselForm();
const platform::FormTemplate& berselForm();

}  // namespace resources
