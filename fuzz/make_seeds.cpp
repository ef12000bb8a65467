// kdwfuzzseeds OUT SOURCE: writes the seed inputs of every fuzz target into
// OUT/<target>/, each made by the program's own code (encoders, the book, the
// store, the settings saves) or taken from its own sources (calendars, help).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "appointments/appointment_book.h"
#include "appointments/book_files.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/clipboard_blocks.h"
#include "appointments/list_line.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar_file.h"
#include "calendar/calendar_source.h"
#include "followup/recurrence_rule.h"
#include "fuzz/fuzz_support.h"
#include "ical/ical_export.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/memory_file_system.h"
#include "settings/settings.h"
#include "store/data_file.h"
#include "store/index_file.h"
#include "store/record_store.h"
#include "util/time_text.h"

namespace {

namespace fs = std::filesystem;

// Writes each seed to a file of its own, numbered per target from seed-1, since a new map entry
// starts at 0. A second run into the same folder overwrites equal numbers but leaves higher ones
// from an earlier run in place.
class Seeds {
public:
    explicit Seeds(fs::path out) : m_out(std::move(out)) {}
    void add(const std::string& target, const std::string& bytes) {
        const fs::path dir = m_out / target;
        fs::create_directories(dir);
        // Binary mode keeps line ends and zero bytes as they are; a text stream may translate them
        // on some platforms.
        std::ofstream(dir / ("seed-" + std::to_string(++m_count[target])), std::ios::binary)
            << bytes;
    }

private:
    fs::path m_out;
    std::map<std::string, int> m_count;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string bytesOf(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Low byte first, the order in which fuzz::Input::uint32 reads it back: 300 becomes 2C 01 00 00
// (hex). Bits above the 32nd are dropped.
std::string uint32Of(std::size_t n) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    return s;
}

// The counterpart of fuzz::Input::piece: the length comes first, so more data can follow in the
// same seed.
std::string piece(const std::string& bytes) {
    return uint32Of(bytes.size()) + bytes;
}

// The area number also serves as the department number, so the two are equal in each appointment
// made here.
appointments::Appointment appointment(calendar::DayNumber date, int start, int duration, int area,
                                      const std::string& text) {
    appointments::Appointment a;
    a.date = date;
    a.start = static_cast<std::int16_t>(start);
    a.duration = static_cast<std::int16_t>(duration);
    a.area = static_cast<std::int16_t>(area);
    a.department = static_cast<std::int16_t>(area);
    a.text = platform::ansi(text);
    return a;
}

// The list mixes plain entries with the edges of the ranges: the first and the last calendar day,
// an entry with start -1, and one at 1435 minutes that lasts 5 and so ends exactly at midnight
// (1440). The order matters to bookSeeds, which deletes the entry at position 2.
std::vector<appointments::Appointment> someAppointments() {
    const calendar::DayNumber monday = calendar::dayNumberOf(2, 3, 1992);
    std::vector<appointments::Appointment> list = {
        appointment(monday, 540, 60, 1, "Zahnarzt"),
        appointment(monday, 600, 30, 2, "Besprechung mit Frau Müller"),
        appointment(monday + 1, -1, 5, 1, "ohne Zeit"),
        appointment(monday + 7, 480, 600, 3, "ganzer Tag"),
        appointment(calendar::kLastDayNumber, 1435, 5, 1, "letzter Tag"),
        appointment(calendar::kFirstDayNumber, 0, 5, 2, "erster Tag"),
    };
    followup::RecurrenceRule rule;
    rule.setKind(followup::RuleKind::MonthlyOnDay);
    rule.setP1(1);
    rule.setP2(-1);
    rule.setCount(3);
    // Only the first appointment repeats. std::copy does not check its target, so the recurrence
    // field must be at least as long as the rule's bytes.
    std::copy(rule.bytes.begin(), rule.bytes.end(), list[0].recurrence.begin());
    return list;
}

void calendarSeeds(Seeds& seeds, const fs::path& source) {
    // The iterator throws when the folder is missing, so SOURCE must be the root of the source
    // tree. Its order is unspecified, so the same calendar may get another seed number on another
    // machine.
    for (const auto& entry : fs::directory_iterator(source / "src/resources/calendars")) {
        std::string error;
        const auto cal =
            calendar::parseCalendarSource(readFile(entry.path()), fuzz::quietServices(), error);
        if (cal) {
            seeds.add("calendar_file", bytesOf(calendar::encodeCalendar(*cal)));
        }
    }
}

// Encodes one department list and one area list in both storage forms. The departments are filled
// first because a new area is made from them; the empty department name is there as an edge case.
void listSeeds(Seeds& seeds) {
    master_data::DepartmentList departments;
    for (const char* name : {"Vertrieb", "Verwaltung", "Geschäftsführung", ""}) {
        master_data::Department d = departments.newItem();
        d.name = platform::ansi(name);
        departments.add(d);
    }
    master_data::AreaList areas;
    for (const char* name : {"Raum 1", "Büro Süd", "Werkstatt"}) {
        master_data::Area a = areas.newItem(departments);
        a.name = platform::ansi(name);
        areas.add(a);
    }
    for (const bool ascii : {true, false}) {
        // The leading byte is laid out as the list_file target reads it: bit 1 for ASCII storage,
        // bit 0 for areas. The four seeds therefore start with 2, 3, 0 and 1.
        const char flag = ascii ? 2 : 0;
        seeds.add("list_file",
                  std::string(1, flag) + bytesOf(master_data::encodeList(departments, ascii)));
        seeds.add("list_file", std::string(1, static_cast<char>(flag | 1)) +
                                   bytesOf(master_data::encodeList(areas, ascii)));
    }
}

// Makes two seeds: default settings saved where no file exists yet, then changed settings saved
// into a file that already holds a comment and another section. The second takes the save
// functions through existing text.
void settingsSeeds(Seeds& seeds) {
    platform::MemoryFileSystem files;
    files.makeDirectory("/k");
    const std::string path = "/k/Kordavin.INI";
    settings::Settings s;
    settings::saveWorkingHours(files, path, s.workingHours);
    settings::savePrintSettings(files, path, s.print);
    settings::saveCharacterSet(files, path, s.asciiStorage);
    // The content is copied into the seed now, because putFile below replaces the file under the
    // same path.
    seeds.add("settings_file", *files.fileContent(path));
    s.workingHours = {435, 1200, 540, 780, 600, 660};
    s.print.marginLeft = 12;
    s.print.areaPrintMode = settings::AreaPrintMode::Symbols;
    s.print.font.faceName = platform::ansi("Grüne Schrift");
    s.asciiStorage = false;
    files.putFile(path, "; kept comment\r\n[Andere]\r\nSchluessel=Wert\r\n");
    settings::saveWorkingHours(files, path, s.workingHours);
    settings::savePrintSettings(files, path, s.print);
    settings::saveCharacterSet(files, path, s.asciiStorage);
    seeds.add("settings_file", *files.fileContent(path));
}

// Builds data files and indexes with the store's own code in a memory file system. Each file is
// closed before its content is taken, so the seeds show files as a finished run leaves them.
void storeSeeds(Seeds& seeds) {
    platform::MemoryFileSystem files;
    files.makeDirectory("/k");
    store::RecordStore store(files);
    store.initPageCache();
    {
        store::DataFile data(store);
        data.makeFile("/k/PLAN.TER", 136);
        std::vector<std::uint8_t> record(136, 0x41);
        record[0] = record[1] = record[2] = record[3] = 0;
        std::int32_t n = 0;
        for (int i = 0; i < 9; ++i) {
            data.addRecord(n, record);
        }
        // Deleting two of the nine records gives the seed a file with freed records among those in
        // use.
        data.deleteRecord(3);
        data.deleteRecord(7);
        data.closeFile();
    }
    std::string operations;
    for (int i = 0; i < 32; ++i) {
        // The factor 37 is odd, so the 32 bytes all differ: 5, 42, 79 and so on. The index_file
        // target reads them in pairs: 5 (0x05) has bit 0x10 clear and inserts entry 1, while 153
        // (0x99), the fifth byte, has it set and removes entry 5.
        operations.push_back(static_cast<char>((i * 37 + 5) & 0xFF));
    }
    // The operations stand here without a length, unlike in the index seeds below, where piece()
    // puts one in front.
    seeds.add("data_file", std::string(1, '\0') + operations + *files.fileContent("/k/PLAN.TER"));
    {
        store::DataFile data(store);
        data.makeFile("/k/SMALL.DAT", 14);
        std::vector<std::uint8_t> record(14, 0);
        std::int32_t n = 0;
        data.addRecord(n, record);
        data.closeFile();
    }
    seeds.add("data_file", std::string(1, '\1') + operations + *files.fileContent("/k/SMALL.DAT"));

    for (const bool duplicates : {true, false}) {
        store::IndexFile index(store);
        index.makeIndex("/k/PLAN.IDX", 10, duplicates);
        for (int i = 0; i < 300; ++i) {
            // Three entries fall on each of 100 days, at 0, 60 and 120 minutes. No date and time
            // pair repeats, so the same entries also suit the index without duplicates.
            const appointments::Key k =
                appointments::dateKey(calendar::dayNumberOf(1, 1, 1992) + i / 3,
                                      static_cast<std::int16_t>(i % 3 * 60), 1, 1);
            std::string key(reinterpret_cast<const char*>(k.data()), k.size());
            index.insertEntry(1 + i, key);
        }
        std::string key(10, 'x');
        std::int32_t n = 5;
        index.removeEntry(n, key);
        index.closeIndex();
        const char flags = static_cast<char>((duplicates ? 0x80 : 0) | 9);
        // The index_file target reads a flag byte, the operations with their length, and takes the
        // rest as the file. The content is copied inside the loop because the next round makes its
        // index under the same path.
        seeds.add("index_file",
                  std::string(1, flags) + piece(operations) + *files.fileContent("/k/PLAN.IDX"));
    }
}

// Fills a book through the normal store path, closes it and packs its four files into seeds. The
// inner block ends before the files are read, so the book, the store and the caching layer are
// gone by then, and the seeds hold what reached the memory layer beneath.
void bookSeeds(Seeds& seeds) {
    platform::MemoryFileSystem memory;
    memory.makeDirectory("/k");
    {
        appointments::CachingFileSystem files(memory, appointments::CachingFileSystem::isIndexFile);
        store::RecordStore store(files);
        store.initPageCache();
        auto book =
            appointments::AppointmentBook::openBook(fuzz::quietServices(), store, "/k", true);
        appointments::NoViews listener;
        master_data::AreaList areas;
        settings::WorkingHours hours;
        appointments::BookContext context{*book, listener, areas, fuzz::weekendCalendar(), hours};
        std::vector<appointments::Appointment> stored;
        // The loop works on a copy and keeps it after the call, so anything storeAppointment
        // writes into it is still there when one entry is passed in again for deletion.
        for (appointments::Appointment a : someAppointments()) {
            appointments::storeAppointment(context, a);
            stored.push_back(a);
        }
        // Position 2 is the entry without a time. Setting the flag and storing it again puts a
        // deletion into the book's files.
        stored[2].deleteRequested = true;
        appointments::storeAppointment(context, stored[2]);
        book->closeBook(false);
    }
    // PLAN.TER has to come first: the last seed below swaps just the first piece and keeps the
    // three index pieces behind it.
    const char* names[] = {"PLAN.TER", "PLANDAT.IDX", "PLANABT.IDX", "PLANBER.IDX"};
    std::string files;
    for (const char* name : names) {
        files += piece(*memory.fileContent(std::string("/k/") + name));
    }
    seeds.add("book_open", std::string(1, 0x3D) + files);  // as closed: trusted
    seeds.add("book_open", std::string(1, 0x3C) + files);  // times apart: rebuilt
    seeds.add("book_open", std::string(1, 0x3E) + files);  // DOS set, rebuilt
    // Only the data file is given here, with no index pieces after it.
    seeds.add("book_open", std::string(1, 0x04) + piece(*memory.fileContent("/k/PLAN.TER")));
    std::string marked = *memory.fileContent("/k/PLAN.TER");
    marked[appointments::kInUseMarkOffset] = 1;
    // Changing one byte leaves the length as it was, so the size of the marked piece is also the
    // offset of the second file. For a file of 1000 bytes, substr starts at 1004, behind the 4
    // length bytes and the content.
    seeds.add("book_open",
              std::string(1, 0x3D) + piece(marked) + files.substr(piece(marked).size()));
}

// Each of the six appointments gives one encoded record and two text lines, one per list kind. The
// department and area lists stay empty, so the lines are made without any names to look up.
void recordSeeds(Seeds& seeds) {
    const master_data::DepartmentList departments;
    const master_data::AreaList areas;
    for (const auto& a : someAppointments()) {
        const appointments::Record r = appointments::encodeRecord(a);
        seeds.add("appointment_record", std::string(r.begin(), r.end()));
        seeds.add("text_line",
                  appointments::listLine(a, appointments::ListKind::Area, departments, areas));
        seeds.add("text_line",
                  appointments::listLine(a, appointments::ListKind::All, departments, areas));
    }
}

// The first byte picks the block's kind (0 "KORDAVIN", 1 "RARERI2", 2 text).
void clipboardSeeds(Seeds& seeds) {
    const master_data::DepartmentList departments;
    const master_data::AreaList areas;
    const std::vector<appointments::Appointment> list = someAppointments();
    // A char is added here, not a string literal: "\0" as a C string would be empty, and the kind
    // byte would be lost.
    seeds.add("clipboard_block", '\0' + bytesOf(appointments::encodeKordavinBlock(list)));
    seeds.add("clipboard_block", '\1' + bytesOf(appointments::encodeRareri2Block(list)));
    std::vector<std::string> lines;
    for (const auto& a : list) {
        lines.push_back(appointments::listLine(a, appointments::ListKind::All, departments, areas));
    }
    seeds.add("clipboard_block", '\2' + bytesOf(appointments::encodeTextBlock(lines)));
    // The kind byte is a separate literal because an octal escape takes up to three digits:
    // "\224.12" would start with the single byte \224. The two lines use blanks and tabs as
    // separators and end in different line breaks.
    seeds.add("clipboard_block", std::string("\2") + "24.12.1992 14:30 T\n25\t12\t2026\tFeier\r\n");
}

// The help files go in unchanged and without a flag byte, since the help_file target parses its
// whole input as the text.
void helpSeeds(Seeds& seeds, const fs::path& source) {
    for (const auto& entry : fs::directory_iterator(source / "src/resources/help")) {
        seeds.add("help_file", readFile(entry.path()));
    }
}

void typedSeeds(Seeds& seeds) {
    // Both ends of the calendar and a day in between, written by the program's own formatter.
    for (const calendar::DayNumber d :
         {calendar::kFirstDayNumber, calendar::dayNumberOf(5, 3, 1992), calendar::kLastDayNumber}) {
        seeds.add("typed_date_time", calendar::dateText(d));
    }
    // Typed forms with different separators, short years, a missing year and month names, and with
    // 31.2.80 a day that does not exist.
    for (const char* text : {"1.2.1992", "1/2/92", "1.2", "3.Mai 1992", "3.mär 1992", "31.2.80"}) {
        seeds.add("typed_date_time", platform::ansi(text));
    }
    // Midnight, 08:00 and 23:55, the last 5-minute step of a day. The two seeds after the loop are
    // written by hand to bring in a blank as separator and a minus sign.
    for (const int minutes : {0, 480, 1435}) {
        seeds.add("typed_date_time", util::formatTime(minutes));
    }
    seeds.add("typed_date_time", "08 00");
    seeds.add("typed_date_time", "-1:05");
}

void patternSeeds(Seeds& seeds) {
    const std::pair<const char*, const char*> cases[] = {
        {"a#c", "xxabyyc"}, {"ab^d", "abxabyd"},       {"Zahn^rzt", "ZahnZahnarzt"},
        {"##", "a#b"},      {"m^ller", "Herr Müller"}, {"#b^d#", "abxbyd"},
    };
    for (const auto& [pattern, text] : cases) {
        const std::string p = platform::ansi(pattern);
        // The pattern carries its length because the text follows directly and runs to the end of
        // the input. The length is taken after the conversion by platform::ansi, so it counts the
        // bytes actually written.
        seeds.add("text_pattern", std::string(1, '\1') + piece(p) + platform::ansi(text));
    }
}

void ruleSeeds(Seeds& seeds) {
    using followup::HolidayMode;
    using followup::RuleKind;
    struct Rule {
        RuleKind kind;
        int p1, p2, p3;
        HolidayMode mode;
    };
    // One rule for each of nine kinds, with negative parameters and all four holiday modes used
    // here mixed in. The tenth kind needs a holiday record and is built separately below.
    const Rule rules[] = {
        {RuleKind::EveryNDays, 3, 0, 0, HolidayMode::WorkingDayAfter},
        {RuleKind::EveryNWorkingDays, 3, 0, 0, HolidayMode::Exact},
        {RuleKind::MonthlyOnDay, 1, -1, 0, HolidayMode::WorkingDayBefore},
        {RuleKind::MonthlyOnWorkingDay, 2, -3, 0, HolidayMode::Exact},
        {RuleKind::MonthlyInWeek, 1, -1, 2, HolidayMode::Skip},
        {RuleKind::MonthlyOnWeekday, 1, 2, 1, HolidayMode::Exact},
        {RuleKind::Yearly, 29, 2, 1, HolidayMode::WorkingDayAfter},
        {RuleKind::Weekly, 2, 5, 0, HolidayMode::Skip},
        {RuleKind::DateAndWeekday, 13, 4, 0, HolidayMode::Exact},
    };
    // The base is stored as a distance from the first calendar day, because the follow_up_rule
    // target adds kFirstDayNumber again when the flag byte is 0. The target thus starts from 17
    // September 1992.
    const calendar::DayNumber base = calendar::dayNumberOf(17, 9, 1992) - calendar::kFirstDayNumber;
    for (const Rule& r : rules) {
        // A fresh rule in each round keeps values of the previous kind out of the bytes.
        followup::RecurrenceRule rule;
        rule.setKind(r.kind);
        rule.setP1(static_cast<std::int16_t>(r.p1));
        rule.setP2(static_cast<std::int16_t>(r.p2));
        rule.setP3(static_cast<std::int16_t>(r.p3));
        rule.setHolidayMode(r.mode);
        rule.setCount(4);
        // The layout is 17 rule bytes, 4 bytes for the base and the zero flag byte, 22 in all.
        seeds.add("follow_up_rule", std::string(rule.bytes.begin(), rule.bytes.end()) +
                                        uint32Of(static_cast<std::size_t>(base)) + '\0');
    }
    // Kind 10: two days after Easter Sunday, from the holiday record of the calendar.
    calendar::HolidayRule easter;
    easter.active = true;
    easter.kind = calendar::kEasterRelative;
    easter.value = 0;
    const auto record = calendar::encodeHolidayRecord(easter);
    followup::RecurrenceRule rule;
    rule.setKind(RuleKind::RelativeToHoliday);
    // The letter matches the type G of the calendar that the follow_up_rule target uses.
    rule.setCalendarLetter('G');
    rule.setHolidayRecord(record);
    rule.setDistance(2);
    seeds.add("follow_up_rule", std::string(rule.bytes.begin(), rule.bytes.end()) +
                                    uint32Of(static_cast<std::size_t>(base)) + '\0');
}

// An export of the planner's own (every rule kind's property, a zone) and the
// shapes other programs write.
void icalSeeds(Seeds& seeds) {
    // A fixed time keeps the exported text from changing with the day the seeds are made.
    class Noon final : public platform::Clock {
    public:
        platform::LocalDateTime now() const override { return {2025, 6, 2, 12, 0, 0}; }
    } clock;
    calendar::Calendar calendar(clock);
    std::vector<appointments::Appointment> all;
    for (int i = 0; i < 4; ++i) {
        appointments::Appointment a;
        a.date = calendar::dayNumberOf(6 + i, 1, 2025);
        // The first three start at 09:00, 10:00 and 11:00; the fourth has no time, so the export
        // also meets an appointment without one.
        a.start = static_cast<std::int16_t>(i == 3 ? appointments::kNoTime : 540 + 60 * i);
        a.duration = 30;
        a.text = platform::ansi("Besprechung Müller");
        followup::RecurrenceRule rule;
        // Only two kinds occur: the appointment of 6 January 2025 repeats weekly with a count of
        // 5, those of 7 to 9 January by working days with a count of -1.
        rule.setKind(i == 0 ? followup::RuleKind::Weekly : followup::RuleKind::EveryNWorkingDays);
        rule.setP1(1);
        rule.setP2(static_cast<std::int16_t>(calendar::weekdayOf(a.date)));
        rule.setCount(static_cast<std::int16_t>(i == 0 ? 5 : -1));
        a.recurrence = followup::encodeRule(rule);
        all.push_back(a);
    }
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    seeds.add("ical_import", ical::exportCalendar({all, calendar, departments, areas,
                                                   "Europe/Berlin", clock.now()}));
    // Event a starts at 01:00 UTC on 30 March 2025, the moment Berlin moves to summer time, and
    // lasts 25 hours. Its rule gives 30 March, 31 March and 1 April; EXDATE drops the second, and
    // the event with the same UID moves the third to 10:00 UTC. Event b covers 3 to 5 March, as
    // the end date is exclusive, and repeats on the last day of each month, which its own start is
    // not. The VTODO is a component that is no event.
    seeds.add("ical_import",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
              "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:UTC\r\n"
              "DTSTART:20250330T010000Z\r\nDTEND:20250331T020000Z\r\n"
              "RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20250331T010000Z\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:moved\r\n"
              "RECURRENCE-ID:20250401T010000Z\r\nDTSTART:20250401T100000Z\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Tage\r\n"
              "DTSTART;VALUE=DATE:20250303\r\nDTEND;VALUE=DATE:20250306\r\n"
              "RRULE:FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1\r\nEND:VEVENT\r\n"
              "BEGIN:VTODO\r\nUID:c\r\nSUMMARY:Aufgabe\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
}

}  // namespace

// Each target is fed by just one of these functions, so their order does not affect the seed
// numbers. Only the calendar and help seeds read from SOURCE; the others come from values in this
// program.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kdwfuzzseeds OUT SOURCE\n";
        return 2;
    }
    // The braces matter: with round brackets this line would declare a function that takes a path
    // array named argv.
    Seeds seeds{fs::path(argv[1])};
    const fs::path source(argv[2]);
    calendarSeeds(seeds, source);
    listSeeds(seeds);
    settingsSeeds(seeds);
    storeSeeds(seeds);
    bookSeeds(seeds);
    recordSeeds(seeds);
    clipboardSeeds(seeds);
    helpSeeds(seeds, source);
    typedSeeds(seeds);
    patternSeeds(seeds);
    ruleSeeds(seeds);
    icalSeeds(seeds);
    return 0;
}
