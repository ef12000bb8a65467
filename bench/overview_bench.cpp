// The day overview on a book of 100 000 appointments in 20 areas, spread over
// 1 000 days (about 100 a day, 5 to 60 minutes each, no two of one area at the
// same start):
//
//   open     a new window for a day: the one query on the date index, the
//            marking, the first paint of its three controls
//   step     Tab to the next day and the repaint of the window (mean of 100)
//   repaint  the three controls painted again (mean of 1 000)
//   desktop  the grid and its strips painted by Qt on an offscreen image
//            (mean of 200), the share a real screen adds
//
// The logic paints on a canvas that only counts, so the figures are those of
// the program's own work. Output: microseconds per step and the target.

#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/caching_file_system.h"
#include "bench_support.h"
#include "book_on_disk.h"
#include "calendar/calendar.h"
#include "platform/context_help.h"
#include "platform/posix_file_system.h"
#include "platform/qt/qt_canvas.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/fake_frame.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "support/master_items.h"
#include "ui/overview/day_overview_window.h"

namespace {

namespace ap = appointments;
using bench::Clock;
using bench::micros;

constexpr int kN = 100000;
constexpr int kAreas = 20;
constexpr int kDays = 1000;
constexpr std::int32_t kFirstDay = 2451547;  // Monday 3 January 2000

class BenchServices final : public platform::Services {
public:
    platform::Answer messageBox(const platform::Message&) override { return platform::Answer::Ok; }
    void fatalExit(std::string_view) override {}
    void beep() override { ++beeps; }
    platform::Cursor setCursor(platform::Cursor c) override { return c; }
    std::optional<std::string> inputText(std::string_view, std::string_view, std::string_view,
                                         int) override {
        return std::nullopt;
    }
    int runDialog(const platform::FormTemplate&, platform::DialogProcedure&) override {
        return platform::kIdCancel;
    }
    void post(std::function<void()> work) override { work(); }
    platform::Clipboard& clipboard() override { return m_clipboard; }
    platform::HelpViewer& help() override { return m_help; }
    [[nodiscard]] platform::LocalDateTime now() const override { return {2000, 1, 3, 9, 0, 0}; }
    int beeps = 0;

private:
    support::FakeClipboard m_clipboard;
    support::FakeHelpViewer m_help;
};

class NoListener final : public ap::BookListener {
public:
    void appointmentRemoved(const ap::Appointment&) override {}
    void appointmentAdded(const ap::Appointment&) override {}
    void closeViews() override {}
};

// Measures like the recording canvas (8 by 16) and counts what is drawn.
class CountingCanvas final : public platform::Canvas {
public:
    explicit CountingCanvas(platform::Rect bounds) : m_bounds(bounds) {}
    [[nodiscard]] int textWidth(std::string_view text) const override {
        return 8 * static_cast<int>(text.size());
    }
    [[nodiscard]] int textHeight() const override { return 16; }
    [[nodiscard]] platform::Rect bounds() const override { return m_bounds; }
    void drawText(int, int, std::string_view) override { ++texts; }
    void drawInvertedText(const platform::Rect&, int, int, std::string_view) override { ++texts; }
    void drawColouredText(int, int, std::string_view, platform::Colour) override { ++texts; }
    void drawLine(int, int, int, int, platform::LineStyle) override { ++lines; }
    void drawRect(const platform::Rect&, platform::LineStyle) override {}
    void fillRect(const platform::Rect&, platform::Colour) override {}
    void frameRect(const platform::Rect&, platform::Colour) override {}
    void invertRect(const platform::Rect&) override {}
    long texts = 0;
    long lines = 0;

private:
    platform::Rect m_bounds;
};

// A whole working day and all 20 areas in view.
constexpr int kGridWidth = 121 * 8 + 1;
constexpr int kGridHeight = kAreas * 16 + 1;
constexpr int kLabelWidth = 14 * 8 + 1;

long paintWindow(support::FakeDialog& ui) {
    CountingCanvas header({0, 0, kLabelWidth + kGridWidth, 17});
    CountingCanvas names({0, 0, kLabelWidth, kGridHeight});
    CountingCanvas grid({0, 0, kGridWidth, kGridHeight});
    ui.painted(ui::kIdOverviewHeader)->paint(header);
    ui.painted(ui::kIdOverviewNames)->paint(names);
    ui.painted(ui::kIdOverviewGrid)->paint(grid);
    return header.texts + names.texts + grid.texts + grid.lines;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string dir = bench::makeTempDir("overview-bench");
    if (dir.empty()) {
        return 1;
    }
    BenchServices services;
    bench::BookOnDisk disk(services);
    master_data::AreaList areas;
    for (int i = 1; i <= kAreas; ++i) {
        areas.add(support::numberedArea(i, 1));
    }
    settings::WorkingHours hours;
    auto book = ap::AppointmentBook::openBook(services, disk.store, dir, true);
    if (!book) {
        std::fprintf(stderr, "no book\n");
        return 1;
    }
    // Written straight with their keys: the conflict check would only slow the
    // set-up, and the overview must cope with what a file holds anyway.
    std::mt19937 random(11);
    std::set<std::tuple<int, int, int>> taken;
    int stored = 0;
    while (stored < kN) {
        ap::Appointment a;
        a.area = static_cast<std::int16_t>(1 + random() % kAreas);
        a.department = 1;
        a.date = kFirstDay + static_cast<std::int32_t>(random() % kDays);
        a.start = static_cast<std::int16_t>(5 * (random() % 288));
        a.duration = static_cast<std::int16_t>(5 * (1 + random() % 12));
        if (!taken.insert({a.area, a.date, a.start}).second) {
            continue;
        }
        a.text = "Termin " + std::to_string(stored);
        if (!book->addAppointment(a)) {
            std::fprintf(stderr, "add failed\n");
            return 1;
        }
        ++stored;
    }

    support::FakeWindowSystem windows;
    support::FakeContextHelp help;
    support::FakeFrameMenu menu;
    NoListener listener;
    ui::OverviewContext context{
        services, help, menu, windows, {*book, listener, areas, disk.calendar, hours}, {}};

    // A day in the middle; the first open warms the caches as any first look
    // at the book after a start does, the second is the one measured.
    const calendar::DayNumber day = kFirstDay + kDays / 2;
    double firstOpen = 0;
    double open = 0;
    long drawn = 0;
    std::unique_ptr<ui::DayOverviewWindow> window;
    for (int round = 0; round < 2; ++round) {
        if (window) {
            windows.close(*window);
        }
        const auto started = Clock::now();
        window = ui::makeDayOverviewWindow(context, day + round);
        windows.open(*window);
        support::FakeDialog& ui = windows.dialog(*window);
        ui.resize(ui::kIdOverviewGrid, kGridWidth, kGridHeight);
        drawn = paintWindow(ui);
        (round == 0 ? firstOpen : open) = micros(started);
    }
    support::FakeDialog& ui = windows.dialog(*window);

    constexpr int kSteps = 100;
    const auto stepped = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        ui.key(ui::kIdOverviewGrid, platform::Key::Tab);
        paintWindow(ui);
    }
    const double step = micros(stepped) / kSteps;

    constexpr int kRepaints = 1000;
    const auto repainted = Clock::now();
    for (int i = 0; i < kRepaints; ++i) {
        paintWindow(ui);
    }
    const double repaint = micros(repainted) / kRepaints;

    // The same controls painted by Qt.
    QImage image(kLabelWidth + kGridWidth, kGridHeight + 17,
                 QImage::Format_ARGB32_Premultiplied);  // as a widget's backing store
    constexpr int kDesktopPaints = 200;
    const auto desktopStarted = Clock::now();
    for (int i = 0; i < kDesktopPaints; ++i) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        platform::qt::QtCanvas header(painter, QRect(0, 0, image.width(), 17), QPalette());
        ui.painted(ui::kIdOverviewHeader)->paint(header);
        painter.translate(0, 17);
        platform::qt::QtCanvas names(painter, QRect(0, 0, kLabelWidth, kGridHeight), QPalette());
        ui.painted(ui::kIdOverviewNames)->paint(names);
        painter.translate(kLabelWidth, 0);
        platform::qt::QtCanvas grid(painter, QRect(0, 0, kGridWidth, kGridHeight), QPalette());
        ui.painted(ui::kIdOverviewGrid)->paint(grid);
    }
    const double desktop = micros(desktopStarted) / kDesktopPaints;

    long marked = 0;
    for (const auto& row : window->grid().rows()) {
        for (const auto b : row.bytes) {
            marked += b != 0 ? 1 : 0;
        }
    }
    windows.close(*window);
    book->closeBook(false);
    std::filesystem::remove_all(dir);

    std::printf("book of %d appointments, %d areas, %d days\n", kN, kAreas, kDays);
    std::printf(
        "open and paint one day (%ld drawing calls): %.0f us, first after start %.0f us "
        "(target < 5000)\n",
        drawn, open, firstOpen);
    std::printf("step to the next day and repaint: %.0f us per step over %d days (target < 5000)\n",
                step, kSteps);
    std::printf("repaint: %.1f us\n", repaint);
    std::printf("desktop paint of the window (Qt, offscreen): %.0f us\n", desktop);
    std::printf("cells marked on the last day: %ld; beeps: %d\n", marked, services.beeps);
    return 0;
}
