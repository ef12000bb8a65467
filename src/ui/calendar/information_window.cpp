/*
 * Builds the information window from a painted text area, the shared navigation buttons and the
 * change-date button. The window class adds no behaviour of its own: its constructor hands the
 * form and a new InformationText to CalendarWindow. The text is computed from the calendar on each
 * paint, so no copy can go stale.
 */
#include "ui/calendar/information_window.h"

#include <array>
#include <string_view>

#include "calendar/calendar_figures.h"
#include "ui/calendar/navigation.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr auto kInfoWindowControls = withNavigation(
    ControlSpec{kIdInfoText, ControlKind::Painted, "", 0, 0, 1, 2}, std::array{kChangeDateFullRow});

// The widest line the window is made for.
constexpr std::string_view kWidestLine = "88. Wmmmm  mmmm mmmmmmmmmm  M: 88 MM: 88";
}  // namespace

const platform::FormTemplate& infoWindowForm() {
    static const platform::FormTemplate form{"K1KalInfoWin", "", kInfoWindowHelp,
                                             kInfoWindowControls};
    return form;
}

void InformationText::paint(platform::Canvas& canvas) {
    // The same spacing as in preferredSize; change both together or the lines no longer fit the
    // area.
    const int lineHeight = canvas.textHeight() + 2;
    const auto lines = calendar::informationLines(calendar(), calendar().currentDate());
    int y = 0;
    for (const auto& line : lines) {
        canvas.drawText(2, y, line);
        y += lineHeight;
    }
}

// The widest line has 40 characters, so a text height of 16 gives 40 * 16 * 3 / 5 + 4 = 388 wide
// and 7 * 18 = 126 high. Multiplying first matters: 3 / 5 alone is 0 in integers.
platform::Rect InformationText::preferredSize(int textHeight) const {
    // About three fifths of the text height per character in a proportional font.
    const int width = static_cast<int>(kWidestLine.size()) * textHeight * 3 / 5 + 4;
    return {0, 0, width, 7 * (textHeight + 2)};
}

InformationWindow::InformationWindow(CalendarWindowContext& context)
    : CalendarWindow(context, infoWindowForm(), "KalInfoIcon", "I)", kIdInfoText,
                     std::make_unique<InformationText>(context.calendar)) {}

std::unique_ptr<InformationWindow> makeInformationWindow(CalendarWindowContext& context) {
    return std::make_unique<InformationWindow>(context);
}

}  // namespace ui
