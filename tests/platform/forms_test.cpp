// Radio sets of a form template: the radios between two group boxes.

#include "platform/forms.h"

#include <gtest/gtest.h>

namespace {

using platform::ControlKind;
using platform::ControlSpec;

TEST(FormRadioSets, RadiosBetweenTwoGroupBoxesFormOneSet) {
    const ControlSpec controls[] = {
        {10, ControlKind::Radio, "&Tag"},
        {-1, ControlKind::Static, "oder"},  // does not end the set
        {11, ControlKind::Radio, "&Woche"},
        {-1, ControlKind::Group, "Liste"},
        {12, ControlKind::CheckBox, "&Alle"},
        {-1, ControlKind::Group, "Leer"},   // a group without radios numbers nothing
        {-1, ControlKind::Radio, "&Eins"},  // a label nobody addresses still belongs
        {13, ControlKind::Radio, "&Zwei"},
        {-1, ControlKind::Group, "Zeitraum"},
        {14, ControlKind::Radio, "&Monat"},
    };
    const platform::FormTemplate form{"TEST", "Test", 0, controls};
    EXPECT_EQ(platform::radioSets(form), (std::vector<int>{0, -1, 0, -1, -1, -1, 1, 1, -1, 2}));
    EXPECT_TRUE(platform::radioSets({"LEER", "", 0, {}}).empty());
}

}  // namespace
