// Power cuts while appointments are stored, changed and deleted, while the book
// is closed and while it is packed: after a cut at any point, everything the
// user was told is stored is there at the next start, nothing is there twice,
// and the files pass the whole check.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "appointments/appointment_book.h"
#include "appointments/book_checker.h"
#include "appointments/caching_file_system.h"
#include "appointments/character_set_switch.h"
#include "appointments/pack_book.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/answering_services.h"
#include "support/power_cut_fixture.h"

namespace {

using appointments::Appointment;
using appointments::AppointmentBook;
using support::expectNoLoss;

constexpr const char* kDirectory = "/book";
constexpr std::int32_t kMonday = 2448684;  // 2 March 1992

// One run of the planner on a file layer: the block cache, the store and the book.
struct Session {
    explicit Session(platform::FileSystem& files, bool asciiStorage = true)
        : cached(files, appointments::CachingFileSystem::isIndexFile), store(cached), calendar(ui) {
        store.initPageCache();
        book = AppointmentBook::openBook(ui, store, kDirectory, asciiStorage);
    }
    appointments::BookContext context() { return {*book, views, areas, calendar, hours}; }

    bool add(const std::string& text, int day, int start) {
        Appointment a;
        a.date = kMonday + day;
        a.start = static_cast<std::int16_t>(start);
        a.duration = 30;
        a.area = 1;
        a.department = 1;
        a.text = text;
        appointments::BookContext c = context();
        return appointments::storeAppointment(c, a);
    }
    std::vector<Appointment> all() {
        appointments::AppointmentSelection s;
        if (!book->queryByDate(0, 2147483647, s)) {
            return {};
        }
        std::vector<Appointment> list;
        for (std::size_t i = 0; i < s.size(); ++i) {
            list.push_back(s[i]);
        }
        return list;
    }
    std::optional<Appointment> find(const std::string& text) {
        for (const Appointment& a : all()) {
            if (a.text == text) {
                return a;
            }
        }
        return std::nullopt;
    }

    appointments::CachingFileSystem cached;
    store::RecordStore store;
    support::AnsweringServices ui;
    calendar::Calendar calendar;
    master_data::AreaList areas;
    settings::WorkingHours hours;
    appointments::NoViews views;
    std::unique_ptr<AppointmentBook> book;
};

// What the scenario was told is stored.
struct Told {
    std::set<std::string> present;
    std::set<std::string> absent;
    void clear() {
        present.clear();
        absent.clear();
    }
};

void prepareBook(platform::MemoryFileSystem& disk, int count, const std::vector<int>& deleted) {
    disk.makeDirectory(kDirectory);
    Session s(disk);
    ASSERT_TRUE(s.book);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(s.add("alt " + std::to_string(i), i % 5, 480 + 60 * (i / 5)));
    }
    for (const int i : deleted) {
        auto a = s.find("alt " + std::to_string(i));
        ASSERT_TRUE(a);
        a->deleteRequested = true;
        appointments::BookContext c = s.context();
        ASSERT_TRUE(appointments::storeAppointment(c, *a));
    }
    ASSERT_TRUE(s.book->closeBook(false));
    ASSERT_FALSE(s.book->closeFailed());
}

// The next start: the book opens without an error, holds what it was told to
// and nothing twice, and its files pass the check after it is closed.
std::vector<std::string> verifyBook(
    platform::MemoryFileSystem& disk, const Told& told,
    const std::vector<std::pair<std::string, std::string>>& eitherOr) {
    std::vector<std::string> lost;
    {
        Session s(disk);
        if (!s.book) {
            return {"the book does not open"};
        }
        if (s.ui.errorDialogs != 0) {
            lost.push_back("an error at the next start");
        }
        std::multiset<std::string> texts;
        for (const Appointment& a : s.all()) {
            texts.insert(a.text);
        }
        for (const std::string& t : told.present) {
            if (texts.count(t) != 1) {
                lost.push_back("\"" + t + "\" is there " + std::to_string(texts.count(t)) +
                               " times");
            }
        }
        for (const std::string& t : told.absent) {
            if (texts.count(t) != 0) {
                lost.push_back("\"" + t + "\" came back");
            }
        }
        for (const auto& [before, after] : eitherOr) {
            // A change not yet told either way: before or after, once; a
            // deletion (no text after) not yet told: once or not at all.
            const std::size_t n = texts.count(before) + (after.empty() ? 0 : texts.count(after));
            if (n > 1 || (n == 0 && !after.empty())) {
                lost.push_back("\"" + before + "\" or \"" + after + "\" is there " +
                               std::to_string(n) + " times");
            }
        }
        if (!s.book->closeBook(false) || s.book->closeFailed()) {
            lost.push_back("the book does not close");
        }
    }
    const appointments::BookCheck check = appointments::checkBookFiles(disk, kDirectory);
    if (!check.sound()) {
        lost.push_back("check: " + check.problems.front());
    }
    return lost;
}

support::PowerCutScenario storingScenario(Told& told) {
    support::PowerCutScenario scenario;
    scenario.prepare = [](platform::MemoryFileSystem& disk) { prepareBook(disk, 4, {}); };
    scenario.run = [&told](platform::FileSystem& files) {
        told.clear();
        told.present = {"alt 0", "alt 1", "alt 2", "alt 3"};
        Session s(files);
        if (!s.book) {
            return;
        }
        for (const char* text : {"neu 1", "neu 2", "neu 3"}) {
            if (s.add(text, 1, 900)) {
                told.present.insert(text);
            }
        }
        if (auto a = s.find("alt 1")) {
            a->text = "alt 1 geaendert";
            appointments::BookContext c = s.context();
            if (appointments::storeAppointment(c, *a)) {
                told.present.erase("alt 1");
                told.present.insert("alt 1 geaendert");
                told.absent.insert("alt 1");
            }
        }
        if (auto a = s.find("alt 2")) {
            a->deleteRequested = true;
            appointments::BookContext c = s.context();
            if (appointments::storeAppointment(c, *a)) {
                told.present.erase("alt 2");
                told.absent.insert("alt 2");
            }
        }
        s.book->closeBook(false);
    };
    return scenario;
}

// The change and the deletion that were not yet told either way may have
// happened or not.
std::vector<std::string> verifyStoring(platform::MemoryFileSystem& disk, Told sure) {
    std::vector<std::pair<std::string, std::string>> eitherOr;
    if (sure.present.count("alt 1") != 0) {
        sure.present.erase("alt 1");
        eitherOr.push_back({"alt 1", "alt 1 geaendert"});
    }
    if (sure.present.count("alt 2") != 0) {
        sure.present.erase("alt 2");
        eitherOr.push_back({"alt 2", ""});
    }
    return verifyBook(disk, sure, eitherOr);
}

TEST(BookPowerCut, StoringChangingDeletingAndClosingLoseNothing) {
    Told told;
    support::PowerCutScenario scenario = storingScenario(told);
    scenario.verify = [&told](platform::MemoryFileSystem& disk) {
        return verifyStoring(disk, told);
    };
    expectNoLoss("storing, changing, deleting, closing", support::runWithEveryCut(scenario), 10);
}

// The system may have written PLAN.TER's newest bytes (its header at close
// among them) while the indexes' last pages were still in memory.
TEST(BookPowerCut, ThePlanTerWrittenBeforeItsIndexesLosesNothing) {
    Told told;
    support::PowerCutScenario scenario = storingScenario(told);
    scenario.keepUnsynced = [](const std::string& path) {
        return path.size() >= 8 && path.compare(path.size() - 8, 8, "PLAN.TER") == 0;
    };
    scenario.verify = [&told](platform::MemoryFileSystem& disk) {
        return verifyStoring(disk, told);
    };
    expectNoLoss("storing with PLAN.TER ahead of its indexes", support::runWithEveryCut(scenario),
                 10);
}

TEST(BookPowerCut, PackingLosesNothing) {
    support::PowerCutScenario scenario;
    scenario.prepare = [](platform::MemoryFileSystem& disk) {
        prepareBook(disk, 12, {1, 5, 6, 11});
    };
    scenario.run = [](platform::FileSystem& files) {
        Session s(files);
        if (s.book) {
            appointments::BookContext c = s.context();
            appointments::packBook(c, true);
            s.book->closeBook(false);
        }
    };
    scenario.verify = [](platform::MemoryFileSystem& disk) {
        Told told;
        for (int i = 0; i < 12; ++i) {
            (i == 1 || i == 5 || i == 6 || i == 11 ? told.absent : told.present)
                .insert("alt " + std::to_string(i));
        }
        return verifyBook(disk, told, {});
    };
    expectNoLoss("packing", support::runWithEveryCut(scenario), 10);
}

// A book closed properly whose chain of freed records was damaged on disk
// since: the first store mends the chain at once (in the middle of the run,
// the mark set). A cut anywhere in the mend, the stores or the close loses
// nothing the user was told is stored and leaves files the next start opens.
TEST(BookPowerCut, MendingADamagedChainLosesNothing) {
    Told told;
    support::PowerCutScenario scenario;
    scenario.prepare = [](platform::MemoryFileSystem& disk) {
        prepareBook(disk, 6, {1, 4});
        // The head of the chain (the record freed last) gets a link beyond the
        // file; PLAN.TER keeps its time, so the start trusts the files.
        const std::string path = std::string(kDirectory) + "/PLAN.TER";
        platform::FileTime stamp;
        ASSERT_EQ(disk.modificationTime(path, stamp), platform::kOk);
        std::string bytes = *disk.fileContent(path);
        const std::int32_t head = static_cast<unsigned char>(bytes[0]);
        ASSERT_GT(head, 0);
        const auto at = static_cast<std::size_t>(head) * appointments::kRecordSize;
        bytes.replace(at, 4, std::string("\x00\x00\x50\x00", 4));
        ASSERT_TRUE(disk.putFile(path, bytes));
        ASSERT_EQ(disk.setModificationTime(path, stamp), platform::kOk);
    };
    scenario.run = [&told](platform::FileSystem& files) {
        told.clear();
        told.present = {"alt 0", "alt 2", "alt 3", "alt 5"};
        told.absent = {"alt 1", "alt 4"};
        Session s(files);
        if (!s.book) {
            return;
        }
        for (const char* text : {"neu 1", "neu 2", "neu 3"}) {
            if (s.add(text, 2, 900)) {
                told.present.insert(text);
            }
        }
        s.book->closeBook(false);
    };
    // A cut before the mend was made leaves the damage: the next start's first
    // store mends it then, without a message.
    scenario.verify = [&told](platform::MemoryFileSystem& disk) -> std::vector<std::string> {
        {
            Session s(disk);
            if (!s.book) {
                return {"the book does not open"};
            }
            if (!s.add("danach", 3, 900) || s.ui.errorDialogs != 0) {
                return {"the next start cannot store"};
            }
            if (!s.book->closeBook(false) || s.book->closeFailed()) {
                return {"the book does not close"};
            }
        }
        Told after = told;
        after.present.insert("danach");
        return verifyBook(disk, after, {});
    };
    expectNoLoss("mending a damaged chain", support::runWithEveryCut(scenario), 10);
}

// The switch of the stored character set from the DOS set to ANSI, with a cut
// at every point: the next start (which completes or undoes the switch as its
// journal says) finds every text and name whole, in the set the settings name,
// and after the user was told the switch is done, in the new set.
TEST(BookPowerCut, SwitchingTheCharacterSetLosesNothing) {
    const std::string iniPath = std::string(kDirectory) + "/Kordavin.INI";
    const std::vector<std::string> texts = {platform::ansi("Müller anrufen"),
                                            platform::ansi("Öl für die Übung"), "plain"};
    const std::vector<std::string> names = {platform::ansi("Büro"), platform::ansi("Ärzte")};
    bool told = false;
    support::PowerCutScenario scenario;
    scenario.prepare = [&](platform::MemoryFileSystem& disk) {
        disk.makeDirectory(kDirectory);
        disk.putFile(iniPath, "[Zeichensatz]\r\nZeichensatz=ASCII\r\n");
        support::AnsweringServices ui;
        bool ascii = true;
        const master_data::ListFiles lists{disk, ui, kDirectory, ascii};
        master_data::DepartmentList departments;
        for (const std::string& name : names) {
            master_data::Department d = departments.newItem();
            d.name = name;
            departments.add(d);
        }
        ASSERT_TRUE(master_data::saveList(lists, departments));
        Session s(disk);
        ASSERT_TRUE(s.book);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_TRUE(s.add(texts[i], static_cast<int>(i), 600));
        }
        ASSERT_TRUE(s.book->closeBook(false));
    };
    scenario.run = [&](platform::FileSystem& files) {
        told = false;
        Session s(files);
        if (!s.book) {
            return;
        }
        bool ascii = true;
        const master_data::ListFiles lists{files, s.ui, kDirectory, ascii};
        master_data::DepartmentList departments;
        master_data::AreaList areas;
        master_data::loadList(lists, departments);
        master_data::loadList(lists, areas);
        appointments::CharacterSetSwitch change{*s.book, lists, departments, areas, iniPath, ascii};
        told =
            appointments::switchCharacterSet(change, false) == appointments::SwitchResult::Switched;
        s.book->closeBook(false);
    };
    scenario.verify = [&](platform::MemoryFileSystem& disk) -> std::vector<std::string> {
        support::AnsweringServices ui;
        bool ascii = settings::loadSettings(disk, ui, iniPath).asciiStorage;
        appointments::finishCharacterSetSwitch(disk, ui, kDirectory, iniPath, ascii);
        if (ascii != settings::loadSettings(disk, ui, iniPath).asciiStorage) {
            return {"the settings do not name the set the files are in"};
        }
        if (told && ascii) {
            return {"the switch the user was told of is undone"};
        }
        const master_data::ListFiles lists{disk, ui, kDirectory, ascii};
        master_data::DepartmentList departments;
        master_data::loadList(lists, departments);
        std::vector<std::string> read;
        for (const auto& d : departments.items()) {
            read.push_back(d.name);
        }
        if (read != names) {
            return {"the department names are not whole"};
        }
        std::vector<std::string> lost;
        {
            Session s(disk, ascii);
            if (!s.book) {
                return {"the book does not open"};
            }
            std::multiset<std::string> found;
            for (const Appointment& a : s.all()) {
                found.insert(a.text);
            }
            for (const std::string& t : texts) {
                if (found.count(t) != 1) {
                    lost.push_back("\"" + platform::ansiToUtf8(t) + "\" is not there whole");
                }
            }
            s.book->closeBook(false);
        }
        if (ui.errorDialogs != 0) {
            lost.push_back("an error at the next start");
        }
        return lost;
    };
    expectNoLoss("character-set switch", support::runWithEveryCut(scenario), 10);
}

}  // namespace
