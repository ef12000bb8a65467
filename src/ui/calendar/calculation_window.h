// K1CalcKal: the calendar calculation window.
//
// The calculation window ("K1CalcKal", command 124): days, working days and weeks
// between the shared calculation start date and the current date, with the
// extra button "&Startdatum" that makes the current date the start of every
// calculation window. The first calculation window of the run sets the start
// to the current date.

#pragma once
#include <memory>

#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_window.h"

namespace ui {

// K1CalcKal: the painted calculation text, the navigation buttons,
// "Dat&um ändern" and "&Startdatum".
inline constexpr int kIdCalcText = 213;   // the calculation text (painted)
inline constexpr int kIdStartDate = 214;  // "&Startdatum", calculation window only
inline constexpr int kCalcWindowHelp = 54;
const platform::FormTemplate& calcWindowForm();

// The text area (id 213): the rows of calendar::calculationLines, 20 from the left edge.
class CalculationText final : public CalendarContent {
public:
    [[nodiscard]] bool wantsFocusMark() const override { return true; }
    CalculationText(calendar::Calendar& calendar, platform::Services& services,
                    const CalculationStart& start)
        : CalendarContent(calendar), m_services(services), m_start(start) {}
    void paint(platform::Canvas& canvas) override;
    [[nodiscard]] platform::Rect preferredSize(int textHeight) const override;

private:
    platform::Services& m_services;
    const CalculationStart& m_start;
};

class CalculationWindow final : public CalendarWindow {
public:
    explicit CalculationWindow(CalendarWindowContext& context);

    void command(platform::Controls& controls, int id, platform::ControlEvent event) override;
    void startDateChanged() override { redrawContent(); }
};

// A new window for the frame to open (commands 121, 122, 124); the frame keeps
// it until it is closed.
std::unique_ptr<CalculationWindow> makeCalculationWindow(CalendarWindowContext& context);

}  // namespace ui
