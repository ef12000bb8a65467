// shell/test_windows.h
//
// Stand-ins for the document windows of other modules: a list window (holds
// appointments, takes menu commands, help context 507) and a calendar window
// (help context 52). They record what the frame delivers to them. A frame of
// its own for them: frame_fixture.h.

#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appointments/book_listener.h"
#include "platform/context_help.h"
#include "resources/menu_table.h"
#include "shell/main_frame.h"

namespace fixture {

// An inline constant at namespace scope lives for the whole run, so form() can return a reference
// to it from any window.
inline constexpr platform::FormTemplate kListForm{
    .name = "TESTLIST", .caption = "Liste", .helpContext = 507, .controls = {}};
inline constexpr platform::FormTemplate kCalendarForm{
    .name = "TESTKAL", .caption = "Kalender", .helpContext = 52, .controls = {}};

// Each recorded event becomes one line that starts with the window's name. Several windows can
// share a log, and a test then reads from it who heard what and in which order.
class TestListWindow : public platform::HelpWindow,
                       public appointments::BookListener,
                       public platform::CommandWindow {
public:
    TestListWindow(platform::ContextHelp& help, std::vector<std::string>& log, std::string name)
        : HelpWindow(help), m_log(log), m_name(std::move(name)) {}

    [[nodiscard]] const platform::FormTemplate& form() const override { return kListForm; }
    [[nodiscard]] std::string title() const override { return m_name; }

    // The appointment's content is ignored; only the fact that the event arrived is recorded.
    void appointmentRemoved(const appointments::Appointment&) override {
        m_log.push_back(m_name + " removed");
    }
    void appointmentAdded(const appointments::Appointment&) override {
        m_log.push_back(m_name + " added");
    }
    // The text itself marks the call as unexpected, so it stands out when a test compares the log.
    void closeViews() override { m_log.push_back(m_name + " closeViews called on a child"); }
    bool menuCommand(int id) override {
        // Logged before the answer is worked out, so a command that the window declines also
        // leaves its line. Only editing and deleting are accepted.
        m_log.push_back(m_name + " command " + std::to_string(id));
        return id == resources::kCmdEditAppointment || id == resources::kCmdDelete;
    }
    void closing(platform::Controls&) override { m_log.push_back(m_name + " closing"); }

private:
    // Held by reference and still written to in closing(), so the log must live longer than the
    // window.
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Neither a BookListener nor a CommandWindow, so it serves as the child that takes no appointments
// and no menu commands.
class TestCalendarWindow : public platform::HelpWindow {
public:
    TestCalendarWindow(platform::ContextHelp& help, std::vector<std::string>& log, std::string name,
                       bool agreesToClose = true)
        : HelpWindow(help), m_log(log), m_name(std::move(name)), m_agrees(agreesToClose) {}

    [[nodiscard]] const platform::FormTemplate& form() const override { return kCalendarForm; }
    [[nodiscard]] std::string title() const override { return m_name; }
    // With agreesToClose false the window refuses to close. The question itself leaves no line in
    // the log.
    bool canClose() override { return m_agrees; }
    void closing(platform::Controls&) override { m_log.push_back(m_name + " closing"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_agrees;
};

// The stand-ins opened in `frame`; they write to `log`, which must outlive them.
inline TestListWindow& openTestList(shell::MainFrame& frame, std::vector<std::string>& log,
                                    std::string name) {
    // The frame receives the window as a unique_ptr and the caller gets only a reference. A cast
    // to a reference throws std::bad_cast on a wrong type instead of giving null.
    return dynamic_cast<TestListWindow&>(frame.openChild(
        std::make_unique<TestListWindow>(frame.contextHelp(), log, std::move(name))));
}
inline TestCalendarWindow& openTestCalendar(shell::MainFrame& frame, std::vector<std::string>& log,
                                            std::string name, bool agreesToClose = true) {
    return dynamic_cast<TestCalendarWindow&>(frame.openChild(std::make_unique<TestCalendarWindow>(
        frame.contextHelp(), log, std::move(name), agreesToClose)));
}

}  // namespace fixture
