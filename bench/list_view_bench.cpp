// The desktop's view of a list of 100 000 lines, offscreen: the lines handed
// over, every line measured for the horizontal extent (as the list window does
// when it opens), the first paint, and a paint after a jump to the end.

#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/line_list.h"
#include "platform/qt/line_list_widget.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since from. The steady clock never runs backwards, so a change of the system time
// cannot spoil a measurement.
double ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform the caller has already set. It has to come before QApplication,
    // which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    constexpr int kLines = 100000;
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        // Six fields with five tabs, one for each tab stop set below. Day and month cycle through
        // 1 to 28 and 1 to 12, so the widths vary.
        lines.push_back(std::to_string(1 + i % 28) + ".\t" + std::to_string(1 + i % 12) +
                        ".\t 2005\t08:30\tA Abteilung\tTermin " + std::to_string(i) + " mit Kunde");
    }
    platform::LineList list;
    list.setTabStops({12, 24, 44, 68, 136});
    platform::qt::LineListWidget view(list, nullptr);
    view.resize(800, 600);
    view.show();
    // Handles the events of showing the still empty window before the first clock starts.
    QApplication::processEvents();

    const auto handed = Clock::now();
    // The strings are moved, so lines must not be read afterwards; the measuring below goes
    // through list.lines().
    list.setLines(std::move(lines));
    const double handOver = ms(handed);
    const auto measured = Clock::now();
    int widest = 0;
    for (const auto& line : list.lines()) {
        widest = std::max(widest, list.lineWidth(line));
    }
    list.setExtent(widest);
    const double measure = ms(measured);
    const auto painted = Clock::now();
    // grab() renders the widget at once, without waiting for the event loop, so the paint falls
    // inside the measured time.
    const QImage first = view.grab().toImage();
    const double paint = ms(painted);
    const auto jumped = Clock::now();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const QImage last = view.grab().toImage();
    const double jump = ms(jumped);

    std::printf(
        "view of %d lines: hand over %.2f ms, measure all %.2f ms, first paint %.2f ms, "
        "jump to the end and paint %.2f ms (%s)\n",
        kLines, handOver, measure, paint, jump,
        first.isNull() || last.isNull() ? "no image" : "painted");
    // The jump to the end is left out, as it is not part of opening a list.
    std::printf("opens and paints in %.1f ms (target < 500 with the query)\n",
                handOver + measure + paint);
    return 0;
}
