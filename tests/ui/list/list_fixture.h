// A program directory with a real appointment book (through the block cache,
// as in the planner), a German calendar with a Saturday/Sunday weekend, two
// departments and two areas, the scripted services and window system, and a
// frame stand-in that owns the list windows and passes the book's
// notifications on to them, as the main frame does.

#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/caching_file_system.h"
#include "appointments/list_line.h"
#include "appointments/list_period.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "followup/recurrence_rule.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/fake_frame.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "support/master_items.h"
#include "support/temp_dir.h"
#include "ui/calendar/window_notice_poster.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_commands.h"
#include "ui/list/list_window_context.h"
#include "ui/views_listener.h"

namespace fixture {

namespace ap = appointments;

// The frame's menu and its children: owns the windows, records the command
// groups' state, and passes stored changes on to the open windows.
class FakeFrame final : public platform::FrameMenu, public ViewsListener {
public:
    explicit FakeFrame(support::FakeWindowSystem& windows) : ViewsListener(windows) {}
    ~FakeFrame() override { closeAll(); }

    // Closes the open windows, as the frame does at the end of the run; their
    // closing() still uses the list context, so the fixture calls this first.
    void closeAll() {
        for (auto& w : owned) {
            if (windows().isOpen(*w)) {
                windows().close(*w);
            }
        }
    }

    void enableCommands(platform::CommandGroup group, bool enable) override {
        (group == platform::CommandGroup::List ? listEnabled : periodEnabled) = enable;
    }
    void iconSwitch(bool) override {}

    void open(std::unique_ptr<platform::DocumentWindow> window) {
        owned.push_back(std::move(window));
        windows().open(*owned.back());
    }
    std::vector<ui::AppointmentListWindow*> lists() {
        std::vector<ui::AppointmentListWindow*> out;
        for (auto* w : windows().windows()) {
            if (auto* list = dynamic_cast<ui::AppointmentListWindow*>(w)) {
                out.push_back(list);
            }
        }
        return out;
    }

    bool listEnabled = false;
    bool periodEnabled = false;
    std::vector<std::unique_ptr<platform::DocumentWindow>> owned;
};

inline followup::RecurrenceRule everyDays(int days, int count) {
    followup::RecurrenceRule rule;
    rule.setKind(followup::RuleKind::EveryNDays);
    rule.setCalendarLetter('G');
    rule.setP1(static_cast<std::int16_t>(days));
    rule.setCount(static_cast<std::int16_t>(count));
    return rule;
}

class ListFixture : public ::testing::Test {
protected:
    ListFixture() {
        store.initPageCache();
        support::fillGermanNames(calendar);
        calendar.header().weekendDay2 = 6;
        calendar.setLoaded(true);
        for (int i = 1; i <= 2; ++i) {
            departments.add(support::numberedDepartment(i));
            areas.add(support::numberedArea(i, i));
        }
        book = ap::AppointmentBook::openBook(services, store, dir.path(), true);
        if (!book) {
            throw std::runtime_error("book not opened");
        }
    }
    ~ListFixture() override {
        frame.closeAll();
        if (book && book->isOpen()) {
            book->closeBook(false);
        }
    }

    ap::BookContext bookContext() { return {*book, frame, areas, calendar, hours}; }

    ui::ListWindowContext& context() {
        if (!m_context) {
            m_context = std::make_unique<ui::ListWindowContext>(ui::ListWindowContext{
                services,
                help,
                frame,
                windows,
                bookContext(),
                departments,
                notices,
                request,
                [this](std::unique_ptr<platform::DocumentWindow> w) { frame.open(std::move(w)); },
                {}});
        }
        return *m_context;
    }

    ap::Appointment add(int day, int month, int year, int start, const std::string& text,
                        int area = 1, int department = 1, followup::RecurrenceRule rule = {}) {
        ap::Appointment a;
        a.date = calendar::dayNumberOf(day, month, year);
        a.start = static_cast<std::int16_t>(start);
        a.duration = 30;
        a.area = static_cast<std::int16_t>(area);
        a.department = static_cast<std::int16_t>(department);
        a.text = platform::ansi(text);
        a.recurrence = followup::encodeRule(rule);
        ap::BookContext c = bookContext();
        EXPECT_TRUE(ap::storeAppointment(c, a)) << text;
        return a;
    }

    // Opens a list of the request as command 116 does after LISTSELDLG.
    ui::AppointmentListWindow& openList(ap::ListKind kind, std::int16_t number,
                                        ap::PeriodKind period, int day, int month, int year) {
        ap::ListRequest r;
        r.listKind = kind;
        r.number = number;
        r.periodKind = period;
        r.date = calendar::dayNumberOf(day, month, year);
        auto window = ui::makeRequestedList(context(), r);
        EXPECT_NE(window, nullptr);
        auto* raw = window.get();
        frame.open(std::move(window));
        return *raw;
    }

    // The texts of the window's appointments in display order (UTF-8).
    static std::vector<std::string> texts(ui::AppointmentListWindow& w) {
        std::vector<std::string> out;
        for (const auto& a : w.selection().items()) {
            out.push_back(platform::ansiToUtf8(a.text));
        }
        return out;
    }

    // The user picks `day` in DATEDLG.
    void expectDate(int day, int month, int year) {
        services.expectDialog("DATEDLG", [this, day, month, year](support::FakeDialog& d) {
            calendar.setCurrentDate(day, month, year);
            d.press(platform::kIdOk);
        });
    }

    // Every stored appointment in date order, as "d.m.yyyy text count".
    std::vector<std::string> bookContents() {
        ap::AppointmentSelection all;
        EXPECT_TRUE(book->queryByDate(0, ap::kLastListDate, all));
        std::vector<std::string> out;
        for (const auto& a : all.items()) {
            const auto d = calendar::dateOf(a.date);
            out.push_back(std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                          std::to_string(d.year) + " " + platform::ansiToUtf8(a.text) + " " +
                          std::to_string(followup::decodeRule(a.recurrence).count()));
        }
        return out;
    }

    support::TempDir dir;
    platform::PosixFileSystem posix;
    ap::CachingFileSystem cached{posix, ap::CachingFileSystem::isIndexFile};
    store::RecordStore store{cached};
    support::FakeServices services;
    calendar::Calendar calendar{services};
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    settings::WorkingHours hours;
    support::FakeWindowSystem windows;
    FakeFrame frame{windows};
    support::FakeContextHelp help;
    ui::WindowNoticePoster notices{services, windows};
    ap::ListRequest request;
    std::unique_ptr<ap::AppointmentBook> book;

private:
    std::unique_ptr<ui::ListWindowContext> m_context;
};

}  // namespace fixture
