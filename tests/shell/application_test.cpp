// Start-up and shutdown of the application object: the order of the steps, the
// failures that end the run, the questions at the end and the directory.

#include <gtest/gtest.h>

#include <memory>

#include "shell/application.h"
#include "shell/fake_main_frame_window.h"
#include "shell/test_windows.h"
#include "support/fake_services.h"

namespace {

using Log = std::vector<std::string>;
using shell::StartResult;

// The subsystems as a script: each step is logged, and a test says which fail or
// how the user answers the questions at the end.
class ScriptedSubsystems final : public shell::Subsystems {
public:
    // Keeps a reference to the test's log. FakeDirectory writes to the same one, so the directory
    // changes appear in their place among the steps.
    explicit ScriptedSubsystems(Log& log) : m_log(log) {}

    // Everything succeeds unless a test clears a flag, which it must do before the step runs.
    bool calendarLoads = true;
    bool cacheAvailable = true;
    bool bookOpens = true;
    bool calendarQuestionAgrees = true;
    bool bookQuestionAgrees = true;

    bool loadCalendar() override {
        m_log.push_back("calendar");
        // Remembered apart from the flag: hasCalendar() tells what has been loaded, not what would
        // load.
        m_calendar = calendarLoads;
        return calendarLoads;
    }
    void loadSettings() override { m_log.push_back("settings"); }
    void loadLists() override { m_log.push_back("lists"); }
    bool initPageCache() override {
        m_log.push_back("page cache");
        return cacheAvailable;
    }
    bool openBook() override {
        m_log.push_back("book");
        m_book = bookOpens;
        return bookOpens;
    }
    [[nodiscard]] bool hasCalendar() const override { return m_calendar; }
    [[nodiscard]] bool hasBook() const override { return m_book; }
    bool askSaveCalendar() override {
        m_log.push_back("calendar question");
        return calendarQuestionAgrees;
    }
    bool closeBookAsking() override {
        m_log.push_back("book question");
        // The book counts as closed only when the user agrees. After a cancel hasBook() stays
        // true, which the cancel tests rely on.
        if (bookQuestionAgrees) {
            m_book = false;
        }
        return bookQuestionAgrees;
    }
    void release() override { m_log.push_back("release"); }

private:
    Log& m_log;
    bool m_calendar = false;
    bool m_book = false;
};

// Only remembers the directory, so the test process itself stays where it is. Each change is
// logged and always succeeds.
class FakeDirectory final : public shell::WorkingDirectory {
public:
    explicit FakeDirectory(Log& log) : m_log(log) {}
    [[nodiscard]] std::string current() const override { return m_current; }
    bool change(const std::string& directory) override {
        m_log.push_back("cd " + directory);
        m_current = directory;
        return true;
    }
    // The directory the run starts from and has to return to at shutdown.
    std::string m_current = "/home/anna/briefe";

private:
    Log& m_log;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The application knows the window from its constructor, but the window needs the frame as its
    // handler before choose() and requestClose() can reach it.
    ApplicationTest() { window.setHandler(application.frame()); }

    // The program directory is given with a slash at the end, yet the log expects "cd
    // /opt/kordavin". The failure cases further down pass it without one and expect the same step.
    StartResult start(std::vector<std::string> arguments = {},
                      platform::LockState lock = platform::LockState::Acquired) {
        return application.start({lock, std::move(arguments), "/opt/kordavin/"});
    }

    Log log;
    support::FakeServices ui;
    fixture::FakeMainFrameWindow window;
    // Declared after the log and before the application, since members are built in this order and
    // each one refers to those above it.
    ScriptedSubsystems subsystems{log};
    FakeDirectory directory{log};
    shell::Application application{ui, window, subsystems, directory};
};

TEST_F(ApplicationTest, StartsInTheFixedOrder) {
    EXPECT_EQ(start(), StartResult::Running);
    // The calendar is loaded before the directory changes, the rest after it. The inner
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(log,
              (Log{"calendar", "cd /opt/kordavin", "settings", "lists", "page cache", "book"}));
    EXPECT_EQ(window.shows(), 1);
    EXPECT_FALSE(window.accelerators().empty());
    EXPECT_FALSE(window.isCommandEnabled(106));
    // The former directory has to be read before the change, or it would name the program
    // directory.
    EXPECT_EQ(application.formerDirectory(), "/home/anna/briefe");
    EXPECT_FALSE(window.quitCode().has_value());
}

// Only a lock another process holds is a second copy; a directory that is
// missing or read-only is named with what to do, and nothing else happens.
TEST_F(ApplicationTest, ALockNotTakenShowsItsCauseAndDoesNothingElse) {
    struct Case {
        platform::LockState state;
        const char* message;
    };
    const Case cases[] = {
        {platform::LockState::Busy, "Diese Anwendung darf nur einmal gestartet werden!"},
        {platform::LockState::MissingDirectory,
         "Das Programmverzeichnis /opt/kordavin/ gibt es nicht. Bitte starten Sie Kordavin aus "
         "dem Verzeichnis, in dem es eingerichtet ist."},
        {platform::LockState::NotWritable,
         "Kordavin darf im Programmverzeichnis /opt/kordavin/ nicht schreiben, dort werden aber "
         "die Termine gespeichert. Bitte geben Sie das Verzeichnis zum Schreiben frei oder "
         "richten Sie Kordavin in einem Verzeichnis ein, in dem Sie schreiben dürfen."},
        {platform::LockState::Failed,
         "Im Programmverzeichnis /opt/kordavin/ kann die Sperrdatei .kordavin.lock nicht angelegt "
         "werden. Bitte prüfen Sie das Verzeichnis und den freien Platz auf dem Datenträger."},
    };
    for (const Case& c : cases) {
        // New services and a new window for each case, so a message expected in one cannot satisfy
        // another. Subsystems and log are shared, because no case may add a step.
        support::FakeServices services;
        fixture::FakeMainFrameWindow frame;
        shell::Application app{services, frame, subsystems, directory};
        services.expectFatal(c.message);
        // Refused is kept apart from Ended: here no step has run, while an ended run has at least
        // tried the calendar.
        EXPECT_EQ(app.start({c.state, {}, "/opt/kordavin/"}), StartResult::Refused);
        services.verify();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(frame.shows(), 0);
    }
}

TEST_F(ApplicationTest, WithoutACalendarTheRunEndsBeforeAnyFileIsTouched) {
    subsystems.calendarLoads = false;
    EXPECT_EQ(start(), StartResult::Ended);
    // A failed start leaves exit code 1 with the window; after a successful one there is no code
    // yet.
    EXPECT_EQ(window.quitCode(), 1);
    EXPECT_EQ(log, Log{"calendar"});
    // Shutdown releases the subsystems even after a failed start, but goes back to the former
    // directory only if the start had left it.
    application.shutdown();
    EXPECT_EQ(log, (Log{"calendar", "release"})) << "the directory was changed back without cause";
}

TEST_F(ApplicationTest, FailuresOfTheCacheOrTheBookEndTheRun) {
    struct Case {
        const char* name;
        bool cache;
        bool book;
        Log steps;
    };
    // The steps stop at the one that fails: without a page cache the book is not tried, so "book"
    // is missing from the first list.
    const Case cases[] = {
        {"no page cache",
         false,
         true,
         {"calendar", "cd /opt/kordavin", "settings", "lists", "page cache"}},
        {"no book",
         true,
         false,
         {"calendar", "cd /opt/kordavin", "settings", "lists", "page cache", "book"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own log, declared before the fakes that refer to it.
        Log steps;
        support::FakeServices services;
        fixture::FakeMainFrameWindow frameWindow;
        ScriptedSubsystems scripted(steps);
        scripted.cacheAvailable = c.cache;
        scripted.bookOpens = c.book;
        FakeDirectory cwd(steps);
        shell::Application app(services, frameWindow, scripted, cwd);
        EXPECT_EQ(app.start({platform::LockState::Acquired, {}, "/opt/kordavin"}),
                  StartResult::Ended);
        EXPECT_EQ(frameWindow.quitCode(), 1);
        // Compared before shutdown(), which adds steps of its own to the log.
        EXPECT_EQ(steps, c.steps);
        app.shutdown();
        EXPECT_EQ(cwd.current(), "/home/anna/briefe");
    }
}

TEST_F(ApplicationTest, ThePlanTerArgumentOpensAListInAnyDirectoryAndLetterCase) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool opens;
    };
    // Only the first argument counts, and of it only the file name after the last slash, in any
    // letter case. So "/home/anna/daten/plan.ter" opens the list, while "liste" followed by
    // "PLAN.TER" does not.
    const Case cases[] = {
        {"upper case in the program directory", {"PLAN.TER"}, true},
        {"lower case in another directory", {"/home/anna/daten/plan.ter"}, true},
        {"mixed case", {"Plan.Ter"}, true},
        {"another file", {"/home/anna/plan.abt"}, false},
        {"only the second argument", {"liste", "PLAN.TER"}, false},
        {"no argument", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::namesAppointmentFile(c.arguments), c.opens);
    }

    EXPECT_EQ(start({"/tmp/Plan.ter"}), StartResult::Running);
    int lists = 0;
    // The handler is set after start() and still gets the command, because start() only posts it.
    // It runs in runPosted(), and exactly once.
    application.frame().setHandler(116, [&] { ++lists; });
    ui.runPosted();
    EXPECT_EQ(lists, 1);
}

TEST_F(ApplicationTest, CancelAtTheCalendarQuestionKeepsEverythingOpen) {
    start();
    // Drops the steps of the start, so that the log holds only what the closing does.
    log.clear();
    // The frame takes ownership of the window. The reference is kept to check below that this same
    // child is still open.
    auto& calendar = application.frame().openChild(std::make_unique<fixture::TestCalendarWindow>(
        application.frame().contextHelp(), log, "Kalender"));
    // A cancel at the first question must stop the closing there: no book question, no closing
    // child and no request to quit the help.
    subsystems.calendarQuestionAgrees = false;
    window.choose(24340);
    EXPECT_FALSE(window.closed());
    EXPECT_EQ(log, Log{"calendar question"}) << "the book was touched";
    EXPECT_TRUE(subsystems.hasBook());
    EXPECT_EQ(application.frame().children(), std::vector<platform::DocumentWindow*>{&calendar});
    EXPECT_TRUE(ui.helpRequests().empty());
}

TEST_F(ApplicationTest, CancelAtTheBookQuestionKeepsTheBookUsable) {
    start();
    log.clear();
    // The calendar question is agreed to and only the second one refused. The log must end there,
    // with no "release" after it.
    subsystems.bookQuestionAgrees = false;
    window.choose(24340);
    EXPECT_FALSE(window.closed());
    EXPECT_EQ(log, (Log{"calendar question", "book question"}));
    EXPECT_TRUE(subsystems.hasBook());
}

TEST_F(ApplicationTest, ARunEndsWithTheQuestionsThenReleaseAndTheFormerDirectory) {
    start();
    log.clear();
    // The child logs its own closing, which shows when the frame closes it compared with the
    // questions.
    application.frame().openChild(
        std::make_unique<fixture::TestListWindow>(application.frame().contextHelp(), log, "Liste"));
    EXPECT_TRUE(window.requestClose());
    // The help is told to quit once the closing goes through; the cancelled closing above leaves
    // this list empty.
    EXPECT_EQ(ui.helpRequests(), Log{"quit"});
    application.shutdown();
    // Both questions come before the child closes, so a cancel at either still finds the windows
    // open. The way back to the former directory is the last step, after the release.
    EXPECT_EQ(log, (Log{"calendar question", "book question", "Liste closing", "release",
                        "cd /home/anna/briefe"}));
    EXPECT_TRUE(application.frame().children().empty());
    EXPECT_EQ(directory.current(), "/home/anna/briefe");
}

}  // namespace
