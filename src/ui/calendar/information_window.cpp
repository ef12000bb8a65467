#include "ui/calendar/information_window.h"

#include <string_view>

#include "calendar/calendar_figures.h"
#include "ui/calendar/calendar_forms.h"

namespace ui {

namespace ids = ui::calendar_forms;

namespace {
// The widest line the window is made for.
constexpr std::string_view kWidestLine = "88. Wmmmm  mmmm mmmmmmmmmm  M: 88 MM: 88";
}  // namespace

void InformationText::paint(platform::Canvas& canvas) {
    const int lineHeight = canvas.textHeight() + 2;
    const auto lines = calendar::informationLines(calendar(), calendar().currentDate());
    int y = 0;
    for (const auto& line : lines) {
        canvas.drawText(2, y, line);
        y += lineHeight;
    }
}

platform::Rect InformationText::preferredSize(int textHeight) const {
    // About three fifths of the text height per character in a proportional font.
    const int width = static_cast<int>(kWidestLine.size()) * textHeight * 3 / 5 + 4;
    return {0, 0, width, 7 * (textHeight + 2)};
}

InformationWindow::InformationWindow(CalendarWindowContext& context)
    : CalendarWindow(context, ids::infoWindowForm(), "KalInfoIcon", "I)", ids::kIdInfoText,
                     std::make_unique<InformationText>(context.calendar)) {}

std::unique_ptr<InformationWindow> makeInformationWindow(CalendarWindowContext& context) {
    return std::make_unique<InformationWindow>(context);
}

}  // namespace ui
