// The calendar grid, information and calculation windows: titles, buttons,
// keys, notices, the minimised state, and calendar edits reaching them.

#include <gtest/gtest.h>

#include "calendar/calendar_figures.h"
#include "calendar_fixture.h"
#include "support/recording_canvas.h"
#include "ui/calendar/calculation_window.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/date_dialog.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/information_window.h"
#include "ui/calendar/name_list_dialog.h"
#include "ui/calendar/navigation.h"

namespace {

using fixture::WindowTest;
using platform::Key;
using support::RecordingCanvas;
using ui::askDate;
using ui::CalendarWindow;

TEST_F(WindowTest, TitlesNameTheFileTheTypeAndTheKind) {
    // The three kinds are opened on one context and so on one calendar: the file part of the
    // titles is the same, and the letters in brackets tell the windows apart.
    auto& grid = open(ui::makeCalendarGridWindow(context));
    auto& info = open(ui::makeInformationWindow(context));
    auto& calc = open(ui::makeCalculationWindow(context));
    // The file's name and the window's letters; the path is the title's tip.
    EXPECT_EQ(windows.title(grid), "D_KAL.DK3 (G-K)");
    EXPECT_EQ(windows.title(info), "D_KAL.DK3 (G-I)");
    EXPECT_EQ(windows.title(calc), "D_KAL.DK3 (G-B)");
    EXPECT_EQ(grid.titleTip(), "/opt/kordavin/D_KAL.DK3");
    EXPECT_EQ(calc.titleTip(), "/opt/kordavin/D_KAL.DK3");
    // Each kind has its own help topic; 54 is the one that the help mode test expects from the
    // calculation window.
    EXPECT_EQ(grid.form().helpContext, 52);
    EXPECT_EQ(info.form().helpContext, 53);
    EXPECT_EQ(calc.form().helpContext, 54);
    EXPECT_EQ(grid.iconName(), "KALICON");
}

// The calendar's path is UTF-8; title and tip are ANSI texts.
TEST_F(WindowTest, TitleAndTipShowAPathWithUmlautsInAnsi) {
    // Set before the window is opened, so the title is made from this path. Ł and ź have no ANSI
    // character and become question marks, while ó and ü survive.
    calendar->setFileName("/home/anna/Büro/Łódź.DK3");
    auto& grid = open(ui::makeCalendarGridWindow(context));
    EXPECT_EQ(grid.title(), platform::ansi("?ód?.DK3 (G-K)"));
    // The frame's title is compared with the plain UTF-8 text, whereas the window's own title
    // above is compared in its ANSI form.
    EXPECT_EQ(windows.title(grid), "?ód?.DK3 (G-K)");
    EXPECT_EQ(grid.titleTip(), platform::ansi("/home/anna/Büro/?ód?.DK3"));
}

// A button changes the calendar at once but redraws nothing itself. It posts a notice, and
// delivering that notice repaints the open windows, the one with the button included.
TEST_F(WindowTest, AButtonMovesTheDateAndEveryCalendarWindowRedrawsOnTheNotice) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    auto& info = open(ui::makeInformationWindow(context));
    const int gridBefore = repaints(grid);
    const int infoBefore = repaints(info);

    ui(grid).press(ui::kIdMonthForward);
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{14, 2, 2026}));
    // The windows redraw when the posted notice arrives, not before.
    EXPECT_EQ(repaints(info), infoBefore);
    // One notice is posted for the change, not one for each window.
    ASSERT_EQ(services.postedCount(), 1u);
    services.runPosted();
    EXPECT_EQ(repaints(grid), gridBefore + 1);
    EXPECT_EQ(repaints(info), infoBefore + 1);

    struct Press {
        int id;
        calendar::CalendarDate to;
    };
    // The presses build on each other: 14 February goes to the 15th and back, to the 21st and
    // back, then to 14 January, to 2027 and back to 2026.
    for (const Press& p :
         {Press{ui::kIdDayForward, {15, 2, 2026}}, Press{ui::kIdDayBack, {14, 2, 2026}},
          Press{ui::kIdWeekForward, {21, 2, 2026}}, Press{ui::kIdWeekBack, {14, 2, 2026}},
          Press{ui::kIdMonthBack, {14, 1, 2026}}, Press{ui::kIdYearForward, {14, 1, 2027}},
          Press{ui::kIdYearBack, {14, 1, 2026}}}) {
        ui(info).press(p.id);
        EXPECT_EQ(fixture::currentDate(*calendar), p.to) << "button " << p.id;
    }
    // One notice for each of the seven presses. The first notice is no longer counted, since it
    // was delivered above.
    EXPECT_EQ(services.postedCount(), 7u);
}

// On the last day of the range neither a day nor a year forward is possible. As the date stays,
// there is nothing to tell the windows, and no notice may be posted.
TEST_F(WindowTest, AButtonThatCannotMovePostsNothing) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    fixture::setDate(*calendar, 31, 12, 2399);
    ui(grid).press(ui::kIdDayForward);
    ui(grid).press(ui::kIdYearForward);
    EXPECT_EQ(services.postedCount(), 0u);
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{31, 12, 2399}));
}

TEST_F(WindowTest, KeysInTheContentPostTheNoticeAndOthersGoToTheFrame) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    fixture::setDate(*calendar, 31, 3, 2026);
    // Ctrl+Left is a month step, so 31 March ends at 28 February. The window posts the notice for
    // the change that the grid reports.
    EXPECT_TRUE(ui(grid).key(ui::kIdGrid, Key::Left, {false, true, false}));
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{28, 2, 2026}));
    EXPECT_EQ(services.postedCount(), 1u);

    // Sent straight to the content, F1 is refused and goes no further. Sent through the frame it
    // reaches the help, so the list below holds it once.
    EXPECT_FALSE(ui(grid).key(ui::kIdGrid, Key::F1));
    EXPECT_TRUE(windows.sendKey(grid, Key::F1));
    windows.sendKey(grid, Key::Tab);
    EXPECT_EQ(help.passedKeys, (std::vector<Key>{Key::F1, Key::Tab}));
}

TEST_F(WindowTest, TheHolidayListFollowsTheMonth) {
    fixture::setHolidays(*calendar, {fixture::rule("Neujahr", calendar::kFixedDate, 1),
                                     fixture::rule("Tag der Arbeit", calendar::kFixedDate, 121)});
    auto& grid = open(ui::makeCalendarGridWindow(context));
    // The list is filled as soon as the window is open, without a notice.
    EXPECT_EQ(ui(grid).items(ui::kIdHolidayList), std::vector<std::string>{" 1. 1.: Neujahr"});
    ui(grid).press(ui::kIdMonthForward);
    services.runPosted();
    EXPECT_TRUE(ui(grid).items(ui::kIdHolidayList).empty());
    // Setting the date directly posts nothing, so the button is needed: its step from 30 April to
    // 1 May posts the notice that refreshes the list. 1 May is day 31 + 28 + 31 + 30 + 1 = 121 of
    // 2026.
    fixture::setDate(*calendar, 30, 4, 2026);
    ui(grid).press(ui::kIdDayForward);
    services.runPosted();
    EXPECT_EQ(ui(grid).items(ui::kIdHolidayList),
              std::vector<std::string>{" 1. 5.: Tag der Arbeit"});
}

// A typed date is read whole, however long its month name: cut to the length of
// the proposal it would become another date or none.
TEST_F(WindowTest, DateEntryReadsALongDateWhole) {
    struct Case {
        const char* typed;
        calendar::CalendarDate date;
    };
    // The proposal 5.3.1992 has 8 characters. Cut to that length, 28.2.2024 would become 28.2.202,
    // a different year, and 15.September 2025 would lose its year altogether.
    const Case cases[] = {
        {"15.September 2025", {15, 9, 2025}},
        {"7. Juni 2025", {7, 6, 2025}},
        {"1. Dezember 2030", {1, 12, 2030}},
        {"28.2.2024", {28, 2, 2024}},
    };
    for (const bool grid : {false, true}) {
        // The cast gives both branches the base type, so one reference can stand for either kind
        // of window.
        ui::CalendarWindow& window =
            grid ? static_cast<ui::CalendarWindow&>(open(ui::makeCalendarGridWindow(context)))
                 : open(ui::makeCalculationWindow(context));
        for (const Case& c : cases) {
            // Goes back to the same short proposal for each case; otherwise the date typed in the
            // case before would be proposed.
            fixture::setDate(*calendar, 5, 3, 1992);
            services.expectInput("Datum ändern", std::string(c.typed));
            ui(window).press(ui::kIdChangeDate);
            EXPECT_EQ(fixture::currentDate(*calendar), c.date) << c.typed;
        }
    }
    services.verify();
}

TEST_F(WindowTest, DateEntryOffersTheDateWithoutBlanksAndPostsAValidDate) {
    auto& info = open(ui::makeInformationWindow(context));
    fixture::setDate(*calendar, 5, 3, 1992);
    // The answer has to be queued before the press, because the button asks for the date while the
    // press is still running.
    services.expectInput("Datum ändern", std::string("24.12.1999"));
    ui(info).press(ui::kIdChangeDate);
    ASSERT_EQ(services.inputs().size(), 1u);
    // The proposal has no padding, unlike the calculation text, which writes a date as 20. 1.
    // 2026.
    EXPECT_EQ(services.inputs()[0].text, "5.3.1992");
    EXPECT_EQ(services.inputs()[0].prompt, "Neues Datum:");
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{24, 12, 1999}));
    EXPECT_EQ(services.postedCount(), 1u);

    // February has no 31st, so the entry ends in a message. The date stays at 24.12.1999 and the
    // count of notices stays at 1.
    services.expectInput("Datum ändern", std::string("31.2.1999"));
    services.expectMessage({"Datum ungültig!"});
    ui(info).press(ui::kIdChangeDate);
    // No value stands for a cancelled entry: it changes nothing and, unlike a wrong date, shows no
    // message.
    services.expectInput("Datum ändern", std::nullopt);
    ui(info).press(ui::kIdChangeDate);
    EXPECT_EQ(fixture::currentDate(*calendar), (calendar::CalendarDate{24, 12, 1999}));
    EXPECT_EQ(services.postedCount(), 1u);
    services.verify();
}

TEST_F(WindowTest, InHelpModeTheDayAndMonthButtonsAndDateEntryShowTheTopic) {
    auto& calc = open(ui::makeCalculationWindow(context));
    const calendar::DayNumber before = calendar->currentDate();
    for (const int id : {ui::kIdDayBack, ui::kIdDayForward, ui::kIdMonthBack, ui::kIdMonthForward,
                         ui::kIdChangeDate}) {
        // Help mode lasts for one press: the button shows the topic instead of acting and switches
        // the mode off, so it has to be set again for each button.
        help.mode = true;
        ui(calc).press(id);
        EXPECT_FALSE(help.mode) << "button " << id;
    }
    // Five entries of 54, one for each button, all the calculation window's own topic.
    EXPECT_EQ(help.shown, std::vector<int>(5, 54));
    EXPECT_EQ(calendar->currentDate(), before);
    EXPECT_EQ(services.postedCount(), 0u);
}

TEST_F(WindowTest, AMinimisedWindowDoesNotRedrawAndReportsToTheIconSwitch) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    auto& info = open(ui::makeInformationWindow(context));
    windows.setMinimised(info, true);
    const int before = repaints(info);
    ui(grid).press(ui::kIdDayForward);
    // Delivers the notice to both windows. The minimised one must not paint, so its count stays
    // the same until it is restored.
    services.runPosted();
    EXPECT_EQ(repaints(info), before);
    windows.setMinimised(info, false);
    EXPECT_EQ(repaints(info), before + 1);  // catches up when restored
    windows.setMinimised(grid, true);
    windows.close(grid);
    // True stands for minimising and false for the end of that state. Closing a window that is
    // still minimised reports false too, which gives the last entry.
    EXPECT_EQ(menu.switches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowTest, NoticesOutsideTheRangeOrForAnotherCalendarAreIgnored) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    const calendar::DayNumber before = calendar->currentDate();
    const int painted = repaints(grid);
    // Day 0 and the day after the last one lie just outside the valid range on either side.
    // Neither may change the calendar or cause a repaint.
    grid.dateChanged(0);
    grid.dateChanged(calendar::kLastDayNumber + 1);
    // Made the same way as the window's calendar but a separate object, so the window must tell
    // calendars apart by identity and not by content.
    auto other = fixture::makeTestCalendar(services);
    grid.calendarEdited(*other);
    EXPECT_EQ(calendar->currentDate(), before);
    EXPECT_EQ(repaints(grid), painted);
    EXPECT_TRUE(grid.showsCalendar(*calendar));
    EXPECT_FALSE(grid.showsCalendar(*other));
    EXPECT_EQ(notices.windowShowing(*calendar), &grid);
    EXPECT_EQ(notices.windowShowing(*other), nullptr);
}

TEST_F(WindowTest, ANoticeForAClosedWindowIsNotDelivered) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    auto& info = open(ui::makeInformationWindow(context));
    // Posts the notice while both windows are still open; the grid window goes away before it is
    // delivered.
    ui(info).press(ui::kIdDayForward);
    windows.close(grid);
    // The grid window was opened first, so it is the first element. From here on the reference to
    // it is dangling and must not be used.
    opened.erase(opened.begin());  // the frame destroys a closed window
    const int before = repaints(info);
    services.runPosted();  // must not reach the destroyed grid window
    EXPECT_EQ(repaints(info), before + 1);
}

TEST_F(WindowTest, TheStartDateIsSharedByAllCalculationWindows) {
    auto& first = open(ui::makeCalculationWindow(context));
    // The first calculation window takes the calendar's current date, 14 January, as the shared
    // start.
    EXPECT_EQ(start.day, calendar::dayNumberOf(14, 1, 2026));
    fixture::setDate(*calendar, 20, 1, 2026);
    auto& second = open(ui::makeCalculationWindow(context));
    auto& info = open(ui::makeInformationWindow(context));
    EXPECT_EQ(start.day, calendar::dayNumberOf(14, 1, 2026));  // only the first sets it

    const int firstBefore = repaints(first);
    const int secondBefore = repaints(second);
    const int infoBefore = repaints(info);
    // Makes the current date, 20 January, the start for both calculation windows. The notice
    // repaints these two and leaves out the information window, whose count stays as it was.
    ui(second).press(ui::kIdStartDate);
    EXPECT_EQ(start.day, calendar::dayNumberOf(20, 1, 2026));
    services.runPosted();
    EXPECT_EQ(repaints(first), firstBefore + 1);
    EXPECT_EQ(repaints(second), secondBefore + 1);
    EXPECT_EQ(repaints(info), infoBefore);

    RecordingCanvas canvas;
    ui(first).paint(ui::kIdCalcText, canvas);
    // The text lines are 18 pixels apart from y = 2, so the number of days stands at 2 + 2 * 18 =
    // 38. Start and current date are the same day, which counts as 0 days.
    EXPECT_EQ(canvas.textsAt(20, 2), std::vector<std::string>{"20. 1. 2026 - 20. 1. 2026"});
    EXPECT_EQ(canvas.textsInRow(2 + 2 * 18), (std::vector<std::string>{"= ", "0", " Tag(e)"}));
}

TEST_F(WindowTest, TheCalculationTextShowsAnInvalidStartAndTheHourglassAcrossYears) {
    auto& calc = open(ui::makeCalculationWindow(context));
    // Day 0 is outside the valid range. The message must then be the single text, with no figures
    // worked out from such a start.
    start.day = 0;
    RecordingCanvas invalid;
    ui(calc).paint(ui::kIdCalcText, invalid);
    EXPECT_EQ(invalid.textsAt(2, 20), std::vector<std::string>{"Datum ungültig!"});
    EXPECT_EQ(invalid.texts().size(), 1u);

    start.day = calendar::dayNumberOf(30, 12, 1999);
    fixture::setDate(*calendar, 3, 1, 2000);
    RecordingCanvas across;
    ui(calc).paint(ui::kIdCalcText, across);
    // The history holds exactly one change to the hourglass and back, so painting the invalid
    // start above did not touch the cursor.
    EXPECT_EQ(services.cursorHistory(), (std::vector<platform::Cursor>{platform::Cursor::Hourglass,
                                                                       platform::Cursor::Arrow}));
    // The dates are four days apart with a weekend, 1 and 2 January 2000, between them, which
    // leaves 2 working days.
    EXPECT_EQ(across.textsInRow(2 + 3 * 18), (std::vector<std::string>{"= ", "2", " Werktag(e)"}));
}

TEST_F(WindowTest, TheCalculationFiguresLineUpAtTheRightOfASevenDigitField) {
    auto& calc = open(ui::makeCalculationWindow(context));
    start.day = calendar::dayNumberOf(1, 1, 2000);
    fixture::setDate(*calendar, 10, 1, 2026);
    RecordingCanvas canvas;
    ui(calc).paint(ui::kIdCalcText, canvas);
    // 20 from the left, "= " (16), seven digits (56): the numbers end at 92.
    const int right = 20 + 16 + 56;
    std::vector<std::string> numbers;
    for (int row = 2; row <= 4; ++row) {
        const auto texts = canvas.textsInRow(2 + row * 18);
        // Each row is drawn as three texts: the equals sign, the number and the unit. The
        // assertion guards the access to the second one below.
        ASSERT_EQ(texts.size(), 3u);
        const auto number = canvas.findText(texts[1]);
        ASSERT_TRUE(number.has_value());
        // A number is placed by its length: 9506 has four digits of 8 pixels and so starts at 60
        // to end at 92.
        EXPECT_EQ(number->x + RecordingCanvas::kCharWidth * static_cast<int>(texts[1].size()),
                  right);
        // The unit starts exactly where the number ends; the gap between them is the blank at the
        // start of the unit's text.
        EXPECT_EQ(canvas.textsAt(right, 2 + row * 18).size(), 1u);
        numbers.push_back(texts[1]);
    }
    // The same figures as the text form.
    const auto lines = calendar::calculationLines(*calendar, start.day, calendar->currentDate());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(lines[i + 2].find(" " + numbers[i] + " "), std::string::npos) << lines[i + 2];
    }
    // 26 years of 365 days are 9490; 7 leap days from 2000 to 2024 and 9 days in January 2026 make
    // 9506.
    EXPECT_EQ(numbers[0], "9506");
}

TEST_F(WindowTest, TheInformationTextDrawsSixLinesFromTheTop) {
    auto& info = open(ui::makeInformationWindow(context));
    fixture::setDate(*calendar, 1, 1, 2000);
    RecordingCanvas canvas;
    ui(info).paint(ui::kIdInfoText, canvas);
    ASSERT_EQ(canvas.texts().size(), 6u);
    // Unlike the calculation text, which starts at y = 2, these lines start at 0 and run down to 5
    // * 18 = 90.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(canvas.texts()[i].x, 2);
        EXPECT_EQ(canvas.texts()[i].y, static_cast<int>(i) * 18);
    }
    // 2451545 is the known Julian day number of 1 January 2000, so the last line checks the day
    // count against a fixed point outside the program.
    EXPECT_EQ(canvas.texts()[5].utf8(), " Jul. Tag: 2451545   Jul. Jahr: 6712");
}

TEST_F(WindowTest, EditedHolidaysReachTheOpenGridWindow) {
    fixture::setHolidays(*calendar, {fixture::rule("Neujahr", calendar::kFixedDate, 1)});
    auto& grid = open(ui::makeCalendarGridWindow(context));
    // The script for the dialog and the answer for the input box must both be in place before the
    // edit starts, since the edit button opens the box while the dialog is still running.
    services.expectDialog("FTDLG", [](support::FakeDialog& d) {
        d.press(ui::kIdHolidayEdit);
        d.press(platform::kIdOk);
    });
    services.expectInput("Feiertage ändern", std::string("Neujahrstag"));
    ui::editHolidays(services, *calendar, notices);
    services.verify();
    // The edit is finished, but the open window still shows the old name: the list changes when
    // the posted notice is delivered.
    EXPECT_EQ(ui(grid).items(ui::kIdHolidayList), std::vector<std::string>{" 1. 1.: Neujahr"});
    services.runPosted();
    EXPECT_EQ(ui(grid).items(ui::kIdHolidayList), std::vector<std::string>{" 1. 1.: Neujahrstag"});
}

TEST_F(WindowTest, RenamedWeekdaysReachTheOpenWindows) {
    auto& grid = open(ui::makeCalendarGridWindow(context));
    services.expectDialog("WTDLG", [](support::FakeDialog& d) {
        // List entries count from 0 for Monday, so 3 is Thursday.
        d.doubleClick(ui::kIdNameList, 3);
        d.press(platform::kIdOk);
    });
    services.expectInput("Wochentage ändern", std::string("Dienstag"));  // for Donnerstag
    ui::editWeekdayNames(services, *calendar, notices);
    // Counted after the edit and before the delivery, so the difference is the repaint caused by
    // the notice alone.
    const int before = repaints(grid);
    services.runPosted();
    EXPECT_EQ(repaints(grid), before + 1);
    RecordingCanvas canvas;
    ui(grid).paint(ui::kIdGrid, canvas);
    // The header is row 0 of the grid, with its texts at 11 + 1 = 12.
    const auto header = canvas.textsInRow(12);
    ASSERT_EQ(header.size(), 7u);
    // The header shows the first two letters of a name, so Thursday's column, index 3, now reads
    // like Tuesday's. A fixed set of short names would still show Do.
    EXPECT_EQ(header[3], "Di");
}

}  // namespace
