// Start-up and shutdown with the real subsystems in a temporary program directory.

#include <gtest/gtest.h>

#include "shell/planner_fixture.h"

namespace {

using shell::StartResult;

// Runs the program on real files, from start() to shutdown(). A test prepares the program
// directory, queues the message boxes it expects with their answers, then checks the start result,
// the quit code and whether the book is open. Expectations must be queued before the call that
// raises the boxes, and ui.verify() settles them before the next ones are queued.
class CoreStartTest : public ::testing::Test, protected fixture::Planner {};

TEST_F(CoreStartTest, WithoutTheCalendarFileTheRunEndsWithItsMessage) {
    ui.expectMessage(support::MessageMatch::containing("nicht gefunden"));
    EXPECT_EQ(start(), StartResult::Ended);
    ui.verify();
    EXPECT_EQ(window.quitCode(), 1);
    application.shutdown();
    // The book's file appears only once a start gets as far as opening the book, so its absence
    // shows that the missing calendar stopped the start before that.
    EXPECT_FALSE(dir.exists("PLAN.TER")) << "appointment files were made for a run that ended";
    EXPECT_EQ(cwd.current(), "/home/anna");
}

TEST_F(CoreStartTest, AnUnreadableDepartmentFileIsReportedAndTheListStartsEmpty) {
    writeCalendar();
    dir.write("PLAN.ABT", "kein Listenformat");
    // Unlike a missing calendar, a bad department list is no reason to end: after the answer No
    // the run goes on with an empty list.
    ui.expectMessage(support::MessageMatch::containing("PLAN.ABT"), platform::Answer::No);
    ASSERT_EQ(start(), StartResult::Running);
    ui.verify();
    EXPECT_TRUE(core.departments().empty());
    EXPECT_TRUE(core.hasCalendar());
    EXPECT_TRUE(core.hasBook());
    // While the program runs, the working directory is the program directory; shutdown() has to
    // put the former one back.
    EXPECT_EQ(cwd.current(), dir.path());

    EXPECT_TRUE(window.requestClose());  // nothing changed: no question
    application.shutdown();
    EXPECT_FALSE(core.hasBook());
    EXPECT_TRUE(dir.exists("PLAN.TER"));
    EXPECT_EQ(cwd.current(), "/home/anna");
}

TEST_F(CoreStartTest, CancelAtTheCalendarsSaveQuestionLeavesTheBookOpen) {
    writeCalendar();
    ASSERT_EQ(start(), StartResult::Running);
    // Sets the flag directly, so the close has something to ask about without a real edit.
    core.calendar().setModified(true);
    ui.expectMessage(support::MessageMatch::containing("speichern?"), platform::Answer::Cancel);
    EXPECT_FALSE(window.requestClose());
    ui.verify();
    EXPECT_FALSE(window.closed());
    EXPECT_TRUE(core.hasBook()) << "the book was closed although the user cancelled";
    EXPECT_TRUE(core.calendar().modified());

    // Cancel left the modified flag set, so the second close asks again. No lets it go ahead, and
    // the book is closed by then, before shutdown().
    ui.expectMessage(support::MessageMatch::containing("speichern?"), platform::Answer::No);
    EXPECT_TRUE(window.requestClose());
    ui.verify();
    EXPECT_FALSE(core.hasBook());
    application.shutdown();
}

// A disk that is full when the appointment files are made: each failure is asked
// about as usual, and the run then ends with one message that says why.
class FullDiskStartTest : public CoreStartTest {};

TEST_F(FullDiskStartTest, EndsWithOneMessageNamingTheCause) {
    writeCalendar();
    files.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
    ui.expectMessage(support::MessageMatch::containing("", "Fehler beim Schreiben - Wiederholen?"),
                     platform::Answer::No);
    ui.expectMessage(support::MessageMatch::containing(
        "Die Termindatei kann nicht geöffnet werden: Fehler beim Schreiben", std::nullopt,
        platform::Icon::Error, platform::Buttons::Ok));
    EXPECT_EQ(start(), StartResult::Ended);
    ui.verify();
    // Shows that the injected write error was really reached, so the end of the run comes from it
    // and not from some other failure.
    EXPECT_TRUE(files.faultHit());
    EXPECT_EQ(window.quitCode(), 1);
    EXPECT_FALSE(core.hasBook());
    application.shutdown();
}

}  // namespace
