/*
 * Shows the days, working days and weeks between a start date and the calendar's current date. The
 * start is shared: CalculationText holds a reference to it and works the figures out anew at each
 * paint, so a change needs no more than a redraw. The window sets the start when it is still 0,
 * and its start button sets it to the current date and posts a notice.
 */
#include "ui/calendar/calculation_window.h"

#include <array>
#include <string_view>

#include "calendar/calendar_figures.h"
#include "ui/calendar/navigation.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr auto kCalcWindowControls = withNavigation(
    ControlSpec{kIdCalcText, ControlKind::Painted, "", 0, 0, 1, 2},
    std::array{ControlSpec{kIdChangeDate, ControlKind::PushButton, "Dat&um ändern", 5, 0},
               ControlSpec{kIdStartDate, ControlKind::PushButton, "&Startdatum", 5, 1}});

constexpr std::string_view kWidestLine = "MMM 88. 88. -8888 MMM 88. 88. -8888";
}  // namespace

const platform::FormTemplate& calcWindowForm() {
    static const platform::FormTemplate form{"K1CalcKal", "", kCalcWindowHelp, kCalcWindowControls};
    return form;
}

void CalculationText::paint(platform::Canvas& canvas) {
    const calendar::DayNumber start = m_start.day;
    const calendar::DayNumber current = calendar().currentDate();
    // An out-of-range start shows just the first line of calculationLines and returns before
    // dateOf and calculationFigures get to see it.
    if (!calendar::dayNumberInRange(start)) {
        canvas.drawText(2, 20, calendar::calculationLines(calendar(), start, current).front());
        return;
    }
    // Counting working days over several years walks every day of them.
    const bool longCount = calendar().dateOf(start).year != calendar().dateOf(current).year;
    const platform::Cursor before =
        longCount ? m_services.setCursor(platform::Cursor::Hourglass) : platform::Cursor::Arrow;
    const calendar::CalculationFigures figures =
        calendar::calculationFigures(calendar(), start, current);
    if (longCount) {
        m_services.setCursor(before);
    }
    const int lineHeight = canvas.textHeight() + 2;
    canvas.drawText(20, 2, calendar::calculationHeading(start, current));
    // The numbers stand right-aligned in a field of seven digits, measured in the
    // font, so that they line up in a proportional font too.
    const std::string_view prefix = "= ";
    const int numberRight = 20 + canvas.textWidth(prefix) + canvas.textWidth("8888888");
    const long values[3] = {figures.days, figures.workingDays, figures.weeks};
    for (int i = 0; i < 3; ++i) {
        // Row 1 stays empty between heading and figures: at a text height of 16 a line is 18, so
        // the rows start at 38, 56 and 74.
        const int y = 2 + (i + 2) * lineHeight;
        const std::string number = std::to_string(values[i]);
        canvas.drawText(20, y, prefix);
        canvas.drawText(numberRight - canvas.textWidth(number), y, number);
        canvas.drawText(numberRight, y, calendar::kCalculationUnits[i]);
    }
}

platform::Rect CalculationText::preferredSize(int textHeight) const {
    // No canvas is at hand to measure with, so the width is estimated at three fifths of the text
    // height per character: 35 characters at height 16 give 336, plus 24 is 360.
    const int width = static_cast<int>(kWidestLine.size()) * textHeight * 3 / 5 + 24;
    return {0, 0, width, 6 * (textHeight + 2)};
}

CalculationWindow::CalculationWindow(CalendarWindowContext& context)
    : CalendarWindow(context, calcWindowForm(), "KALCALCICON", "B)", kIdCalcText,
                     std::make_unique<CalculationText>(context.calendar, context.services,
                                                       context.calculationStart)) {
    // A start of 0 counts as not set yet. The text already holds its reference at this point and
    // sees the new value.
    if (context.calculationStart.day == 0) {
        context.calculationStart.day = context.calendar.currentDate();
    }
}

void CalculationWindow::command(platform::Controls& controls, int id,
                                platform::ControlEvent event) {
    if (id == kIdStartDate && event == platform::ControlEvent::Clicked) {
        context().calculationStart.day = calendar().currentDate();
        // Redrawing is left to startDateChanged; nothing is redrawn here directly.
        context().notices.postStartDateChanged();
        return;
    }
    CalendarWindow::command(controls, id, event);
}

std::unique_ptr<CalculationWindow> makeCalculationWindow(CalendarWindowContext& context) {
    return std::make_unique<CalculationWindow>(context);
}

}  // namespace ui
