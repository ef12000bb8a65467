// The day overview on the desktop: opened through command 131 of the real main
// window, laid out with its strips and scroll bars, painted, and driven with
// real key and mouse events.

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "appointments/store_appointment.h"
#include "platform/posix_file_system.h"
#include "platform/qt/painted_widget.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_test.h"
#include "resources/menu_table.h"
#include "shell/application.h"
#include "shell/calendar_fixture.h"
#include "shell/commands.h"
#include "shell/core_subsystems.h"
#include "support/fake_services.h"
#include "support/master_items.h"
#include "support/temp_dir.h"
#include "ui/overview/day_overview_window.h"

namespace {

using fixture::shareNot;
using platform::qt::PaintedWidget;

class NoDirectoryChange final : public shell::WorkingDirectory {
public:
    [[nodiscard]] std::string current() const override { return "/home/anna"; }
    bool change(const std::string&) override { return true; }
};

class DayOverviewQt : public fixture::QtTest {
protected:
    void SetUp() override {
        window.setHandler(&application.frame());
        fixture::writeCalendarFile(dir.file("D_KAL.DK3"), disk, services);
        ASSERT_EQ(application.start({platform::LockState::Acquired, {}, dir.path()}),
                  shell::StartResult::Running);
        for (int i = 1; i <= 3; ++i) {
            master_data::Area area = support::numberedArea(i);
            area.normalDuration = 30;
            core.areas().add(area);
        }
        // Friday 14 June 1996, the calendar's date: 09:00-10:00 in area 2.
        appointments::Appointment a;
        a.date = core.calendar().currentDate();
        a.area = 2;
        a.start = 540;
        a.duration = 60;
        a.text = "Sitzung";
        appointments::BookContext context{core.book(), application.frame(), core.areas(),
                                          core.calendar(), core.settings().workingHours};
        ASSERT_TRUE(appointments::storeAppointment(context, a));
    }
    void TearDown() override {
        application.shutdown();
        window.setHandler(nullptr);
        window.hide();
        processEvents();
        fixture::QtTest::TearDown();
    }

    ui::DayOverviewWindow* openThroughTheMenu() {
        services.expectDialog("DATEDLG",
                              [](support::FakeDialog& dialog) { dialog.press(platform::kIdOk); });
        const auto actions = window.actions(resources::kCmdNewOverview);
        EXPECT_FALSE(actions.empty());
        if (actions.empty()) {
            return nullptr;
        }
        actions.front()->trigger();
        services.verify();
        processEvents();
        const auto children = application.frame().children();
        return children.empty() ? nullptr : dynamic_cast<ui::DayOverviewWindow*>(children.back());
    }
    PaintedWidget* painted(int id) {
        return window.documentArea().findChild<PaintedWidget*>(QString::number(id));
    }

    support::TempDir dir;
    platform::PosixFileSystem disk;
    support::FakeServices services;
    platform::qt::QtMainWindow window;
    shell::CoreSubsystems core{disk, services, dir.directory()};
    NoDirectoryChange cwd;
    shell::Application application{services, window, core, cwd};
    shell::Commands commands{services, disk, application.frame(), core};
};

TEST_F(DayOverviewQt, Command131OpensTheWindowWhichPaintsItsStripsAndGrid) {
    window.show();
    ui::DayOverviewWindow* overview = openThroughTheMenu();
    ASSERT_NE(overview, nullptr);
    QMdiSubWindow* sub = window.documentArea().activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("14. 6. 1996"));
    sub->resize(700, 260);
    processEvents();

    PaintedWidget* header = painted(ui::kIdOverviewHeader);
    PaintedWidget* names = painted(ui::kIdOverviewNames);
    PaintedWidget* grid = painted(ui::kIdOverviewGrid);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(grid, nullptr);
    const ui::OverviewMetrics& m = overview->metrics();
    ASSERT_TRUE(m.measured());
    // The strips line up with the grid to the pixel.
    const QPoint gridAt = grid->mapTo(sub, QPoint(0, 0));
    EXPECT_EQ(gridAt.x() - names->mapTo(sub, QPoint(0, 0)).x(), m.labelWidth);
    EXPECT_EQ(gridAt.y() - header->mapTo(sub, QPoint(0, 0)).y(), m.lineHeight + 1);
    EXPECT_EQ(names->mapTo(sub, QPoint(0, 0)).y(), gridAt.y());
    // The grid fills the window and scrolls by itself.
    ASSERT_NE(grid->horizontalBar(), nullptr);
    EXPECT_EQ(grid->horizontalBar()->maximum(),
              overview->grid().scrollBar(platform::ScrollAxis::Horizontal).maximum);
    EXPECT_GT(grid->horizontalBar()->maximum(), 0);
    EXPECT_EQ(overview->grid().page(platform::ScrollAxis::Horizontal),
              (grid->width() - 1) / m.columnWidth);

    // Painted: the 09:00 cells of area 2 carry ink, the same cells of area 1 only
    // the lines, and the caret (the grid has the focus) stands in the first cell.
    const QImage image = grid->grab().toImage();
    const QColor background = grid->palette().color(QPalette::Base);
    const int cw = m.columnWidth;
    const int lh = m.lineHeight;
    for (int k = 12; k < 15; ++k) {  // inside the cells, clear of the lines
        SCOPED_TRACE(k);
        const QRect symbolCell(k * cw + 1, lh + 1, cw - 2, lh - 2);
        const QRect emptyCell(k * cw + 1, 1, cw - 2, lh / 2 - 2);
        EXPECT_GT(shareNot(image, symbolCell, background), 0.05);
        EXPECT_EQ(shareNot(image, emptyCell, background), 0.0);
    }
    EXPECT_TRUE(overview->grid().focused());
    const QImage headerImage = header->grab().toImage();
    EXPECT_GT(shareNot(headerImage, QRect(m.labelWidth - cw, 0, 2 * cw, lh), background), 0.0)
        << "no 08:00 label over the first line";

    // The commands of the group are on while the grid has the focus, also while
    // a menu is open (the menu takes the keyboard, not the program's focus).
    for (int id : {106, 132, 133}) {
        EXPECT_TRUE(window.isCommandEnabled(id)) << id;
    }
    fixture::QtTest::activate(*grid);
    grid->setFocus();
    processEvents();
    ASSERT_TRUE(grid->hasFocus());
    QMenu* anzeige = window.menuBar()->actions()[2]->menu();
    ASSERT_NE(anzeige, nullptr);
    anzeige->popup(QPoint(0, 0));
    processEvents();
    EXPECT_TRUE(window.isCommandEnabled(133)) << "an open menu grayed the overview's commands";
    anzeige->close();
    processEvents();
    EXPECT_TRUE(window.isCommandEnabled(133));
}

TEST_F(DayOverviewQt, KeysMouseAndTheScrollBarsReachTheGrid) {
    window.show();
    ui::DayOverviewWindow* overview = openThroughTheMenu();
    ASSERT_NE(overview, nullptr);
    window.documentArea().activeSubWindow()->resize(500, 200);
    processEvents();
    PaintedWidget* grid = painted(ui::kIdOverviewGrid);
    ASSERT_NE(grid, nullptr);
    fixture::QtTest::activate(*grid);
    grid->setFocus();
    const ui::OverviewMetrics& m = overview->metrics();

    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(overview->grid().caretX(), m.columnWidth);
    EXPECT_EQ(overview->grid().caretY(), m.lineHeight);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5 * m.columnWidth + 2, 2));
    EXPECT_EQ(overview->grid().caretX(), 5 * m.columnWidth);
    EXPECT_EQ(overview->grid().caretY(), 0);

    // Ctrl+End scrolls to the end of the day; the bar follows.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const int maximum = overview->grid().scrollBar(platform::ScrollAxis::Horizontal).maximum;
    EXPECT_EQ(grid->horizontalBar()->value(), maximum);
    // A step of the bar reaches the grid.
    grid->horizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(overview->grid().position(platform::ScrollAxis::Horizontal), maximum - 1);

    // Tab is the grid's: the next day, not the next control.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(window.documentArea().activeSubWindow()->windowTitle(),
              QStringLiteral("15. 6. 1996"));
    EXPECT_TRUE(grid->hasFocus());
    // The Saturday is free in this calendar: the whole day, a longer range.
    EXPECT_EQ(overview->dayStart(), 0);
    EXPECT_EQ(overview->dayEnd(), 1435);
    EXPECT_EQ(grid->horizontalBar()->maximum(),
              overview->grid().scrollBar(platform::ScrollAxis::Horizontal).maximum);
}

}  // namespace
