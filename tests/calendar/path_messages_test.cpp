// Paths are UTF-8 as the file system gives them, message texts ANSI: every
// message that names a path shows it converted, a character ANSI cannot hold
// as "?".

#include <functional>

#include <gtest/gtest.h>

#include "calendar/calendar_file.h"
#include "calendar_fixture.h"
#include "platform/faulty_file_system.h"
#include "platform/memory_file_system.h"
#include "support/fake_services.h"
#include "util/messages.h"

namespace {

using platform::Answer;
using support::FakeServices;
using support::MessageMatch;

struct Place {
    const char* name;
    const char* directory;  // UTF-8, as the file system has it
    const char* shown;      // what the message shows, written in UTF-8
};

// In the second place only Ł and ź become "?", one for each character although each takes two
// bytes in UTF-8; ó stays.
const Place kPlaces[] = {
    {"umlaut", "/tmp/Büro", "/tmp/Büro"},
    {"characters outside ANSI", "/tmp/Łódź", "/tmp/?ód?"},
};

// The files and services of a single run. The ui object also serves as the clock that
// makeTestCalendar needs.
struct Fixture {
    platform::MemoryFileSystem files;
    FakeServices ui;
};

// One way to bring up a message, split in two so that the texts can be announced before provoke
// runs. provoke works with the real path, expected with the form the message should show.
struct Builder {
    const char* name;
    // The messages expected for the path as shown (UTF-8), in order.
    std::function<std::vector<MessageMatch>(const std::string& shown)> expected;
    // Provokes the message with the path the file system has.
    std::function<void(Fixture&, const std::string& path)> provoke;
};

// Dropping the last byte leaves the start of the file as encoded, so the loader reports damage
// here, not the "not a calendar file" message that 100 x characters bring up.
std::string damagedCalendarBytes(const platform::Clock& clock) {
    const std::vector<std::uint8_t> whole =
        calendar::encodeCalendar(*fixture::makeTestCalendar(clock));
    return {whole.begin(), whole.end() - 1};
}

TEST(PathMessages, ShowThePathInAnsi) {
    const Builder builders[] = {
        {"input/output error dialog",
         [](const std::string& shown) {
             return std::vector{MessageMatch("Dateizugriff verweigert:\n" + shown + "/PLAN.TER")};
         },
         [](Fixture& f, const std::string& path) {
             util::ioErrorDialog(f.ui, platform::kErrAccessDenied, path + "/PLAN.TER");
         }},
        {"calendar file not found",
         [](const std::string& shown) {
             return std::vector{MessageMatch("Datei " + shown + "/D_KAL.DK3 nicht gefunden!")};
         },
         [](Fixture& f, const std::string& path) {
             // The directory exists but holds no such file, so the load has to fail on the file
             // itself.
             EXPECT_FALSE(calendar::loadCalendar(path + "/D_KAL.DK3", "/", f.files, f.ui));
         }},
        {"not a calendar file",
         [](const std::string& shown) {
             return std::vector{
                 MessageMatch("Ungültige Kalender-Definitionsdatei (" + shown + "/D_KAL.DK3)!")};
         },
         [](Fixture& f, const std::string& path) {
             // ASSERT_TRUE leaves only this lambda, not the test, so the loop below still reaches
             // verify.
             ASSERT_TRUE(f.files.putFile(path + "/D_KAL.DK3", std::string(100, 'x')));
             EXPECT_FALSE(calendar::loadCalendarFile(path + "/D_KAL.DK3", f.files, f.ui));
         }},
        {"damaged calendar file",
         [](const std::string& shown) {
             return std::vector{MessageMatch("Datei " + shown + "/D_KAL.DK3 ungültig!")};
         },
         [](Fixture& f, const std::string& path) {
             ASSERT_TRUE(f.files.putFile(path + "/D_KAL.DK3", damagedCalendarBytes(f.ui)));
             EXPECT_FALSE(calendar::loadCalendarFile(path + "/D_KAL.DK3", f.files, f.ui));
         }},
        {"save question",
         [](const std::string& shown) {
             return std::vector{
                 MessageMatch("Änderungen in Datei " + shown + "/D_KAL.DK3 speichern?")};
         },
         [](Fixture& f, const std::string& path) {
             auto cal = fixture::makeTestCalendar(f.ui);
             cal->setFileName(path + "/D_KAL.DK3");
             cal->setModified(true);
             // The question is answered with Cancel, so the save has to give false.
             EXPECT_FALSE(calendar::saveCalendar(*cal, true, f.files, f.ui));
         }},
        {"calendar not saved",
         [](const std::string& shown) {
             return std::vector{
                 MessageMatch("Fehler beim Schreiben:\n" + shown + "/D_KAL.DK3"),
                 MessageMatch::containing("Die Datei " + shown + "/D_KAL.DK3 ist unverändert.")};
         },
         [](Fixture& f, const std::string& path) {
             auto cal = fixture::makeTestCalendar(f.ui);
             cal->setFileName(path + "/D_KAL.DK3");
             platform::FaultyFileSystem failing(f.files);
             // The first write fails, which has to bring up two messages in order: the write
             // error, then the notice that the file is unchanged. With false as the second
             // argument of saveCalendar, no save question is expected.
             failing.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
             EXPECT_FALSE(calendar::saveCalendar(*cal, false, failing, f.ui));
         }},
    };
    for (const Place& place : kPlaces) {
        for (const Builder& b : builders) {
            SCOPED_TRACE(std::string(place.name) + ": " + b.name);
            // A new fixture for each of the twelve combinations keeps the files and expected
            // messages of one out of the next.
            Fixture f;
            f.files.makeDirectory(place.directory);
            // Cancel everywhere: the error box gives up, the save question keeps
            // the changes.
            for (MessageMatch& m : b.expected(place.shown)) {
                // This has to come before provoke, since the messages are answered while that call
                // runs. The vector is a temporary of this loop, so its entries can be moved out.
                f.ui.expectMessage(std::move(m), Answer::Cancel);
            }
            b.provoke(f, place.directory);
            f.ui.verify();
        }
    }
}

}  // namespace
