// appointments/character_set_switch.h
//
// Switching the character set in which appointment texts and the names of
// departments and areas are stored ("ASCII": the OEM set, "ANSI": unchanged),
// and converting every stored text to it. Layout of the files it uses:
// docs/formats/character-set-switch.md.
//
// The book and the two lists are never left in two character sets. Each of
// PLAN.TER, PLAN.ABT and PLAN.BER is first written beside itself twice, in the
// new set (WDANSI.TER or WDASCII.TER ...) and as it is (the other name), each
// synced. Then the journal WDZEICH.LOG is written, naming the set the files
// are being brought into; from then on every file has its version in that set
// either in its place or under the journal's name. The new versions are
// renamed over the files one by one, then the settings are written, and the
// journal is removed.
//
// A failure before the journal changes nothing. A failure after it turns the
// journal round (it names the old set) and renames the old versions back. A
// crash, or a failure of that undoing too, leaves the journal, and the next
// start (finishCharacterSetSwitch) completes whichever way it names: the files
// end whole in one set, and the settings name that set.

#pragma once
#include <string>
#include <string_view>

#include "appointments/appointment_book.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace appointments {

inline constexpr std::string_view kSwitchJournalName = "WDZEICH.LOG";

struct CharacterSetSwitch {
    AppointmentBook& book;  // PLAN.TER goes through its file layer
    // The lists' file layer, services and directory; its asciiStorage is
    // `asciiStorage` below.
    const master_data::ListFiles& listFiles;
    master_data::DepartmentList& departments;
    master_data::AreaList& areas;
    std::string iniPath;  // Kordavin.INI
    bool& asciiStorage;   // the setting in memory
};

enum class SwitchResult { Unchanged, Switched, Failed };

// Brings every stored text into the set `toAscii` names and writes the
// setting. Unchanged (nothing written) when that set is in force already.
// Failed: the user has been told; files, settings and memory keep the old set
// (or, when even undoing failed, the next start completes the switch in the
// direction the journal names, and memory follows it). Afterwards the book's
// modified and backupMade flags are clear: PLAN.TE~ holds the old set.
SwitchResult switchCharacterSet(CharacterSetSwitch& s, bool toAscii);

// At start-up, after the settings were read and before any text is: completes
// a switch that a crash interrupted (as the journal names it), or removes what
// a switch left before its journal was written. `asciiStorage` becomes the set
// the files are in. The book must not be open.
void finishCharacterSetSwitch(platform::FileSystem& files, platform::Services& services,
                              const std::string& programDirectory, const std::string& iniPath,
                              bool& asciiStorage);

// Converts the text of one raw record in use (status 0) from one set to the
// other; a freed record is left as it is.
void convertRecordText(std::span<std::uint8_t> record, bool fromAscii, bool toAscii);

}  // namespace appointments
