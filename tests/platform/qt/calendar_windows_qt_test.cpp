// The calendar windows and the date dialog as the desktop builds and paints them.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>

#include "calendar/calendar_figures.h"
#include "platform/posix_file_system.h"
#include "platform/qt/painted_widget.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_test.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window_system.h"
#include "resources/desktop_texts.h"
#include "support/fake_frame.h"
#include "support/german_names.h"
#include "ui/calendar/calculation_window.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/date_dialog.h"
#include "ui/calendar/information_window.h"
#include "ui/calendar/window_notice_poster.h"

namespace {

using fixture::shareOf;
using ui::CalendarGrid;

std::unique_ptr<calendar::Calendar> germanCalendar(const platform::Clock& clock) {
    auto cal = support::germanCalendarWithNewYear(clock);
    cal->setFileName("/opt/kordavin/D_KAL.DK3");
    cal->setCurrentDate(14, 1, 2026);
    return cal;
}

// The date dialog's grid is private to it; a grid of the same calendar painted
// at the widget's size and font has the same cells.
void paintLike(const QWidget& widget, CalendarGrid& grid) {
    QImage scratch(widget.size(), QImage::Format_ARGB32);
    QPainter painter(&scratch);
    painter.setFont(widget.font());
    platform::qt::QtCanvas canvas(painter, scratch.rect(), widget.palette());
    grid.paint(canvas);
}

// The cell of a day as the grid laid it out in its last paint.
QRect cellOf(const CalendarGrid& grid, int day) {
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 6; ++row) {
            if (grid.layout().dayAt(column, row) == day) {
                const int top = grid.firstRowTop() + row * grid.cellHeight() + 1;
                return QRect((column - 1) * grid.cellWidth() + 2, top + 1, grid.cellWidth() - 3,
                             grid.cellHeight() - 3);
            }
        }
    }
    return {};
}

// The grid shows the day inverted and its neighbours not.
void expectPaintedInverted(QWidget& gridWidget, const CalendarGrid& grid, int day) {
    const QImage image = gridWidget.grab().toImage();
    ASSERT_GT(grid.cellWidth(), 0) << "the grid was not painted";
    const QColor highlight = gridWidget.palette().color(QPalette::Highlight);
    EXPECT_GT(shareOf(image, cellOf(grid, day), highlight), 0.5);
    EXPECT_EQ(shareOf(image, cellOf(grid, day - 1), highlight), 0.0);
    EXPECT_EQ(shareOf(image, cellOf(grid, day + 1), highlight), 0.0);
}

// The grid shows the current day (14) inverted, and the week fits the widget.
void expectCurrentDayInverted(QWidget& gridWidget, const CalendarGrid& grid) {
    expectPaintedInverted(gridWidget, grid, 14);
    // The whole week fits the widget.
    EXPECT_LE(7 * grid.cellWidth(), gridWidget.width());
}

class CalendarWindowsQt : public fixture::QtTest {
protected:
    void SetUp() override {
        area.resize(900, 700);
        area.show();
    }
    void TearDown() override {
        for (platform::DocumentWindow* w : windows.windows()) {
            windows.close(*w);
        }
        area.hide();
        fixture::QtTest::TearDown();
    }

    platform::qt::PaintedWidget* paintedIn(platform::DocumentWindow& window, int id) {
        QMdiSubWindow* sub = windows.subWindow(window);
        return sub == nullptr ? nullptr
                              : sub->findChild<platform::qt::PaintedWidget*>(QString::number(id));
    }

    // Every line must fit the text area at the font it is painted with.
    void expectLinesFit(QWidget& widget, const std::vector<std::string>& lines) {
        const QFontMetrics metrics(widget.font());
        for (const auto& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(platform::qt::toQString(line)) + 2, widget.width())
                << line;
        }
        EXPECT_GE(widget.height(), static_cast<int>(lines.size()) * metrics.height());
    }

    platform::PosixFileSystem files;
    platform::qt::QtServices services{files, "/nonexistent/Kordavin.HLP",
                                      resources::desktopTexts()};
    QMdiArea area;
    platform::qt::QtWindowSystem windows{area};
    support::FakeContextHelp help;
    support::FakeFrameMenu menu;
    ui::WindowNoticePoster notices{services, windows};
    std::unique_ptr<calendar::Calendar> cal = germanCalendar(services);
    ui::CalculationStart start;
    ui::CalendarWindowContext context{services, help, menu, notices, *cal, start};
};

// Each calendar window opens with the keyboard in its grid or text.
TEST_F(CalendarWindowsQt, EachWindowOpensWithTheKeyboardInItsContent) {
    std::vector<std::unique_ptr<ui::CalendarWindow>> opened;
    opened.push_back(ui::makeCalendarGridWindow(context));
    opened.push_back(ui::makeInformationWindow(context));
    opened.push_back(ui::makeCalculationWindow(context));
    for (auto& window : opened) {
        windows.open(*window);
        processEvents();
        auto* content = paintedIn(*window, window->contentId());
        ASSERT_NE(content, nullptr) << window->title();
        EXPECT_EQ(windows.subWindow(*window)->focusWidget(), content) << window->title();
    }
    for (auto& window : opened) {
        windows.close(*window);
    }
    processEvents();
}

TEST_F(CalendarWindowsQt, TheGridWindowPaintsTheCurrentDayInvertedAndListsTheHolidays) {
    auto window = ui::makeCalendarGridWindow(context);
    windows.open(*window);
    processEvents();
    EXPECT_EQ(windows.subWindow(*window)->windowTitle(), QStringLiteral("D_KAL.DK3 (G-K)"));
    auto* grid = paintedIn(*window, ui::kIdGrid);
    ASSERT_NE(grid, nullptr);
    // The grid has the keyboard from the start, so the arrows work at once.
    EXPECT_EQ(windows.subWindow(*window)->focusWidget(), grid);
    expectCurrentDayInverted(*grid, window->grid());
    auto* list =
        windows.subWindow(*window)->findChild<QListWidget*>(QString::number(ui::kIdHolidayList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(" 1. 1.: Neujahr"));

    // A click on the painted cell of the 20th selects that day.
    const QRect twentieth = cellOf(window->grid(), 20);
    QTest::mouseClick(grid, Qt::LeftButton, {}, twentieth.center());
    processEvents();
    EXPECT_EQ(cal->currentCalendarDate(), (calendar::CalendarDate{20, 1, 2026}));
    expectPaintedInverted(*grid, window->grid(), 20);
    cal->setCurrentDate(14, 1, 2026);

    // A key in the grid goes round through the posted notice and repaints.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    processEvents();
    EXPECT_EQ(cal->currentCalendarDate(), (calendar::CalendarDate{15, 1, 2026}));
    windows.close(*window);
}

TEST_F(CalendarWindowsQt, TheGridControlEndsWithTheBorderItDraws) {
    // A control taller than the grid showed a blank strip under the border.
    auto window = ui::makeCalendarGridWindow(context);
    windows.open(*window);
    processEvents();
    auto* grid = paintedIn(*window, ui::kIdGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->height(), grid->sizeHint().height()) << "the layout stretched the grid";
    const QImage image = grid->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The top left corner lies above the border and left of the title.
    const QColor background = image.pixelColor(0, 0);
    const QRect bottomRow(0, image.height() - 1, image.width(), 1);
    const QRect rightColumn(image.width() - 1, grid->height() / 2, 1, grid->height() / 2);
    EXPECT_LT(shareOf(image, bottomRow, background), 0.1);
    EXPECT_LT(shareOf(image, rightColumn, background), 0.1);
    windows.close(*window);
}

TEST_F(CalendarWindowsQt, TheTextWindowsPaintLinesThatFit) {
    auto info = ui::makeInformationWindow(context);
    auto calc = ui::makeCalculationWindow(context);
    windows.open(*info);
    windows.open(*calc);
    processEvents();
    auto* infoText = paintedIn(*info, ui::kIdInfoText);
    auto* calcText = paintedIn(*calc, ui::kIdCalcText);
    ASSERT_NE(infoText, nullptr);
    ASSERT_NE(calcText, nullptr);
    // The widest information lines come with a holiday name and a full moon text.
    cal->setCurrentDate(1, 1, 2000);
    expectLinesFit(*infoText, calendar::informationLines(*cal, cal->currentDate()));
    start.day = calendar::dayNumberOf(1, 1, 1582);
    cal->setCurrentDate(31, 12, 2399);
    expectLinesFit(*calcText, calendar::calculationLines(*cal, start.day, cal->currentDate()));
    // Something was painted in the text colour.
    const QImage image = infoText->grab().toImage();
    const QColor text = infoText->palette().color(QPalette::Text);
    EXPECT_GT(shareOf(image, image.rect(), text), 0.0);
    windows.close(*calc);
    windows.close(*info);
}

TEST_F(CalendarWindowsQt, TheDateDialogShowsTheGridAndTakesKeysAndEnter) {
    fixture::whenModalShown([this](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Planen bis wann?"));
        auto* grid = dialog.findChild<platform::qt::PaintedWidget*>(QString::number(ui::kIdGrid));
        ASSERT_NE(grid, nullptr);
        grid->repaint();
        // The dialog's grid is its own control; reach it through the widget.
        QTest::keyClick(grid, Qt::Key_Down);  // 21 January
        QTest::keyClick(grid, Qt::Key_Up);    // back to 14
        EXPECT_EQ(cal->currentCalendarDate(), (calendar::CalendarDate{14, 1, 2026}));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    const calendar::DayNumber chosen = ui::askDate(services, *cal, notices, "Planen bis wann?");
    EXPECT_EQ(chosen, calendar::dayNumberOf(15, 1, 2026));
    processEvents();
    EXPECT_EQ(cal->currentCalendarDate(), (calendar::CalendarDate{14, 1, 2026}));
}

TEST_F(CalendarWindowsQt, TheDateDialogPaintsTheCurrentDayInverted) {
    fixture::whenModalShown([this](QWidget& dialog) {
        auto* widget = dialog.findChild<platform::qt::PaintedWidget*>(QString::number(ui::kIdGrid));
        ASSERT_NE(widget, nullptr);
        const QImage shown = widget->grab().toImage();
        CalendarGrid probe(*cal);
        paintLike(*widget, probe);
        const QColor highlight = widget->palette().color(QPalette::Highlight);
        EXPECT_GT(shareOf(shown, cellOf(probe, 14), highlight), 0.5);
        EXPECT_EQ(shareOf(shown, cellOf(probe, 20), highlight), 0.0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::askDate(services, *cal, notices, "Datum"), 0);

    // A double click on a day takes it.
    fixture::whenModalShown([this](QWidget& dialog) {
        auto* widget = dialog.findChild<platform::qt::PaintedWidget*>(QString::number(ui::kIdGrid));
        ASSERT_NE(widget, nullptr);
        (void)widget->grab();
        CalendarGrid probe(*cal);
        paintLike(*widget, probe);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, cellOf(probe, 27).center());
    });
    EXPECT_EQ(ui::askDate(services, *cal, notices, "Datum"), calendar::dayNumberOf(27, 1, 2026));
}

}  // namespace
