// The day overview on a real appointment book in a temporary program
// directory: the window system and the frame's menu and help faked, stored
// changes passed on to the open overview windows as the main frame does, and
// the appointment dialog replaced by a script that records what it was given.
//
// The book's calendar has a free Sunday and a working Saturday; the areas are
// "Bereich 1" (symbol A) and "Bereich 2" (symbol B) of department 1 with the
// default working hours (weekdays 08:00 to 18:00). The recording canvas measures
// 8 pixels per character and 16 per line: a column is 8 wide, a row 16 high,
// the name strip 113 wide.

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "appointments/book_fixture.h"
#include "appointments/store_appointment.h"
#include "support/fake_frame.h"
#include "support/fake_window_system.h"
#include "support/recording_canvas.h"
#include "ui/overview/day_overview_window.h"
#include "ui/views_listener.h"

namespace fixture {

using appointments::Appointment;
using fixture::kMonday;  // Monday 2 March 1992

inline constexpr int kColumn = support::RecordingCanvas::kCharWidth;
inline constexpr int kRow = support::RecordingCanvas::kTextHeight;
inline constexpr int kLabelWidth = 14 * kColumn + 1;

class OverviewBench {
public:
    OverviewBench() = default;
    ~OverviewBench() {
        for (auto& window : m_opened) {
            if (windows.isOpen(*window)) {
                windows.close(*window);
            }
        }
    }

    // Stores through the book as the program does, so open windows hear of it.
    Appointment store(std::int32_t date, int start, int duration, int area,
                      const std::string& text) {
        Appointment a = appointmentOn(date, start, duration, area, text);
        EXPECT_TRUE(appointments::storeAppointment(storeContext, a)) << text;
        return a;
    }

    // Opens a window for the date, sizes its grid to `columns` x `rows` cells
    // (one pixel more, so that the last cell counts as on the page) and gives
    // it the focus as the window system does for a new window.
    ui::DayOverviewWindow& open(std::int32_t date, int columns = 121, int rows = 10) {
        auto window = ui::makeDayOverviewWindow(context, date);
        ui::DayOverviewWindow& ref = *window;
        m_opened.push_back(std::move(window));
        windows.open(ref);
        resize(ref, columns, rows);
        return ref;
    }

    void resize(ui::DayOverviewWindow& window, int columns, int rows) {
        gridWidth = columns * kColumn + 1;
        gridHeight = rows * kRow + 1;
        windows.dialog(window).resize(ui::kIdOverviewGrid, gridWidth, gridHeight);
    }

    support::FakeDialog& ui(ui::DayOverviewWindow& window) { return windows.dialog(window); }

    // Paints a control of the window on a canvas of the control's size in the layout.
    support::RecordingCanvas paint(ui::DayOverviewWindow& window, int id) {
        support::RecordingCanvas canvas(platform::Rect{0, 0, gridWidth, gridHeight});
        if (id == ui::kIdOverviewHeader) {
            canvas.setBounds({0, 0, kLabelWidth + gridWidth, kRow + 1});
        } else if (id == ui::kIdOverviewNames) {
            canvas.setBounds({0, 0, kLabelWidth, gridHeight});
        }
        ui(window).paint(id, canvas);
        return canvas;
    }

    // Puts the caret on the cell of a minute and a row by clicking it.
    void clickCell(ui::DayOverviewWindow& window, int minute, int row) {
        const int column = (minute - window.dayStart()) / 5 -
                           window.grid().position(platform::ScrollAxis::Horizontal);
        const int line = row - window.grid().position(platform::ScrollAxis::Vertical);
        ui(window).click(ui::kIdOverviewGrid, column * kColumn + 3, line * kRow + 5);
    }

    bool key(ui::DayOverviewWindow& window, platform::Key key, platform::Modifiers mods = {}) {
        return ui(window).key(ui::kIdOverviewGrid, key, mods);
    }

    fixture::BookFixture book;
    bool bookOpen = (book.open(), true);  // before the contexts below take the book
    support::FakeWindowSystem windows;
    support::FakeContextHelp help;
    support::FakeFrameMenu menu;
    ViewsListener views{windows};
    appointments::BookContext storeContext{*book.book, views, book.areas, book.calendar,
                                           book.hours};
    // What the appointment dialog was opened with; `answer` plays the user.
    std::vector<Appointment> edited;
    std::function<bool(Appointment&)> answer = [](Appointment&) { return false; };
    ui::OverviewContext context{book.ui, help, menu, windows, storeContext, [this](Appointment& a) {
                                    edited.push_back(a);
                                    return answer(a);
                                }};
    int gridWidth = 0;
    int gridHeight = 0;

private:
    std::vector<std::unique_ptr<ui::DayOverviewWindow>> m_opened;
};

}  // namespace fixture
