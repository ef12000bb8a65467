// settings/settings.h
//
// The user's settings, kept in Kordavin.INI in the program directory: the working
// hours of weekdays, Saturdays and Sundays, the print settings with the print font,
// and the character set in which appointment texts and department and area names
// are stored. The file is read once at start-up; each group is written back when
// its dialog is confirmed, nothing at shutdown. Keys and layout:
// docs/formats/settings-file.md.

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/services.h"

#include "calendar/date.h"

namespace calendar {
class Calendar;
}

namespace settings {

inline constexpr std::string_view kSettingsFileName = "Kordavin.INI";

// Minutes after midnight on the 5-minute grid. The end may equal the start (the day
// overview then shows the whole day); the start need not lie before the end.
struct WorkingHours {
    std::int16_t weekdayStart = 480;
    std::int16_t weekdayEnd = 1080;
    std::int16_t saturdayStart = 480;
    std::int16_t saturdayEnd = 720;
    std::int16_t sundayStart = 0;
    std::int16_t sundayEnd = 0;
    friend bool operator==(const WorkingHours&, const WorkingHours&) = default;
};

enum class AreaPrintMode : std::int16_t { None = 0, Names = 1, Symbols = 2 };

// The print font is the font interfaces' own description; stored and written
// unchanged. A height of 0 means that no font was chosen yet.
using PrintFont = platform::LogicalFont;

struct PrintSettings {
    std::int16_t marginLeft = 5;  // millimetres
    std::int16_t marginRight = 5;
    std::int16_t marginTop = 10;
    std::int16_t marginBottom = 10;
    bool printDepartment = true;
    AreaPrintMode areaPrintMode = AreaPrintMode::Names;
    PrintFont font;
    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The desktop notifications before the appointments of today, in the section
// "[Erinnerung]" that older files do not have (their defaults: none at all).
struct ReminderSettings {
    static constexpr std::int16_t kMaxMinutes = 720;
    std::int16_t minutes = 15;  // before the start, 0 to kMaxMinutes
    // The area numbers reminded of, ascending, each once; empty: no reminders.
    std::vector<std::int16_t> areas;
    friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

struct Settings {
    WorkingHours workingHours;
    PrintSettings print;
    ReminderSettings reminders;
    // True ("ASCII"): texts are stored in the OEM set and converted on every read
    // and write; false ("ANSI"): stored unchanged. In memory texts are always ANSI.
    bool asciiStorage = true;
    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings file's path: the program directory and kSettingsFileName.
std::string settingsFilePath(const std::string& programDirectory);
// The same, but an existing file whose name differs only in case (kordavin.ini)
// is the one taken.
std::string settingsFilePath(platform::FileSystem& files, const std::string& programDirectory);

// Reads all groups with the hourglass shown. A missing file or key gives the
// key's default, without a message. A working-hours value that is not a multiple
// of 5 from 0 to 1440 (a hand-edited file) is replaced by the key's default, so
// that no caller ever sees a time off the grid. Must run before any department,
// area or appointment text is read, because their conversion depends on
// asciiStorage.
Settings loadSettings(platform::FileSystem& files, platform::Services& services,
                      const std::string& iniPath);

// Each writes its group into the file (other lines stay as they were); true when
// the file was written.
bool saveWorkingHours(platform::FileSystem& files, const std::string& iniPath,
                      const WorkingHours& hours);
bool savePrintSettings(platform::FileSystem& files, const std::string& iniPath,
                       const PrintSettings& print);
bool saveCharacterSet(platform::FileSystem& files, const std::string& iniPath, bool asciiStorage);
bool saveReminders(platform::FileSystem& files, const std::string& iniPath,
                   const ReminderSettings& reminders);

// "Bereiche=" as read: the area numbers from 0 to 32767 separated by commas, sorted,
// each once; anything else in the list (a hand-edited file) is left out.
std::vector<std::int16_t> parseAreaList(std::string_view text);
std::string areaListText(const std::vector<std::int16_t>& areas);

// The raw working hours that apply to a date: a free day (weekend day counted as
// free, or an active holiday) takes the Sunday hours; otherwise the calendar's
// first weekend day takes the Saturday hours (whether marked free or not); every
// other day the weekday hours. Callers apply their own adjustments.
std::int16_t dayStartFor(const calendar::Calendar& calendar, const WorkingHours& hours,
                         calendar::DayNumber day);
std::int16_t dayEndFor(const calendar::Calendar& calendar, const WorkingHours& hours,
                       calendar::DayNumber day);

}  // namespace settings
