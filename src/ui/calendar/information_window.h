// K1KalInfoWin: the calendar information window.
//
// The information window ("K1KalInfoWin", command 122): the six lines of
// calendar::informationLines for the current date, under which sit the navigation buttons.

#pragma once
#include <memory>

#include "platform/forms.h"
#include "ui/calendar/calendar_window.h"

namespace ui {

// K1KalInfoWin: the painted information text, the navigation buttons and
// "Dat&um ändern".
inline constexpr int kIdInfoText = 212;  // the information text (painted)
inline constexpr int kInfoWindowHelp = 53;
const platform::FormTemplate& infoWindowForm();

// The text area (id 212): as wide as the widest line the figures can make and
// seven lines high; lines are a text height + 2 apart, 2 from the left edge.
class InformationText final : public CalendarContent {
public:
    [[nodiscard]] bool wantsFocusMark() const override { return true; }
    using CalendarContent::CalendarContent;
    void paint(platform::Canvas& canvas) override;
    [[nodiscard]] platform::Rect preferredSize(int textHeight) const override;
};

class InformationWindow final : public CalendarWindow {
public:
    explicit InformationWindow(CalendarWindowContext& context);
};

// A new window for the frame to open (commands 121, 122, 124); the frame keeps
// it until it is closed.
std::unique_ptr<InformationWindow> makeInformationWindow(CalendarWindowContext& context);

}  // namespace ui
