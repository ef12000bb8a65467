#include "settings/settings.h"

#include <algorithm>
#include <array>

#include "calendar/calendar.h"
#include "platform/ini_file.h"
#include "resources/string_table.h"
#include "util/file_utils.h"
#include "util/text_utils.h"
#include "util/whole_number.h"

namespace settings {
namespace {

// Resource numbers of the section and key names.
constexpr int kSectionKordavin = 91;
constexpr int kKeyWerktagStart = 92;    // then the five other working-hours keys
constexpr int kKeyDruckRandLinks = 98;  // then Rechts, Oben, Unten
constexpr int kKeyDruckAbteilung = 102;
constexpr int kKeyDruckBereich = 103;
constexpr int kSectionFont = 104;
constexpr int kKeyFontHeight = 105;  // then the 13 other font keys, FaceName last
constexpr int kKeyFaceName = 118;
constexpr int kSectionCharacterSet = 119;  // the key has the section's name
constexpr int kValueAscii = 120;
constexpr int kValueAnsi = 121;

// The program's own section; plain ASCII, so not in the string table.
constexpr std::string_view kSectionReminders = "Erinnerung";
constexpr std::string_view kKeyReminderMinutes = "Minuten";
constexpr std::string_view kKeyReminderAreas = "Bereiche";

constexpr std::size_t kMaxFaceName = 31;
constexpr std::size_t kCharacterSetBuffer = 5;

std::string key(int id) {
    return resources::loadString(id);
}

bool onTimeGrid(int minutes) {
    return minutes >= 0 && minutes <= 1440 && minutes % 5 == 0;
}

// The six fields in key order.
std::array<std::int16_t*, 6> hourFields(WorkingHours& h) {
    return {&h.weekdayStart, &h.weekdayEnd,  &h.saturdayStart,
            &h.saturdayEnd,  &h.sundayStart, &h.sundayEnd};
}

std::array<std::int16_t*, 4> marginFields(PrintSettings& p) {
    return {&p.marginLeft, &p.marginRight, &p.marginTop, &p.marginBottom};
}

std::array<std::int16_t*, 5> fontWords(PrintFont& f) {
    return {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight};
}

std::array<std::uint8_t*, 8> fontBytes(PrintFont& f) {
    return {&f.italic,       &f.underline,     &f.strikeOut, &f.charSet,
            &f.outPrecision, &f.clipPrecision, &f.quality,   &f.pitchAndFamily};
}

// Reads the fields from keys numbered on from firstKey, each keeping its value
// where its key is missing; gives the number of the key after the last.
template <class Field, std::size_t N>
int readNumbers(const platform::IniFile& ini, const std::string& section, int firstKey,
                const std::array<Field*, N>& fields) {
    int id = firstKey;
    for (Field* field : fields) {
        *field = static_cast<Field>(ini.readInt(section, key(id++), *field));
    }
    return id;
}

// Writes the fields under keys numbered on from firstKey; gives the number of
// the key after the last.
template <class Field, std::size_t N>
int writeNumbers(platform::IniFile& ini, const std::string& section, int firstKey,
                 const std::array<Field*, N>& fields) {
    int id = firstKey;
    for (const Field* field : fields) {
        ini.writeString(section, key(id++), std::to_string(static_cast<int>(*field)));
    }
    return id;
}

WorkingHours readWorkingHours(const platform::IniFile& ini) {
    const std::string section = key(kSectionKordavin);
    WorkingHours hours;
    auto fields = hourFields(hours);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int fallback = *fields[i];
        const int value =
            ini.readInt(section, key(kKeyWerktagStart + static_cast<int>(i)), fallback);
        // A time off the 5-minute grid (or -1, an emptied field) would break the
        // day overview's grid; the key's default stands in for it.
        *fields[i] = static_cast<std::int16_t>(onTimeGrid(value) ? value : fallback);
    }
    return hours;
}

PrintSettings readPrintSettings(const platform::IniFile& ini) {
    const std::string section = key(kSectionKordavin);
    PrintSettings print;
    readNumbers(ini, section, kKeyDruckRandLinks, marginFields(print));
    print.printDepartment = ini.readInt(section, key(kKeyDruckAbteilung), 1) != 0;
    const int mode = ini.readInt(section, key(kKeyDruckBereich), 1);
    // Only three modes exist; anything else would leave the printer guessing.
    print.areaPrintMode =
        mode >= 0 && mode <= 2 ? static_cast<AreaPrintMode>(mode) : AreaPrintMode::Names;

    const std::string font = key(kSectionFont);
    // The byte keys follow the word keys; a byte keeps the low eight bits read.
    const int firstByteKey = readNumbers(ini, font, kKeyFontHeight, fontWords(print.font));
    readNumbers(ini, font, firstByteKey, fontBytes(print.font));
    print.font.faceName = ini.readString(font, key(kKeyFaceName), "");
    if (print.font.faceName.size() > kMaxFaceName) {
        print.font.faceName.resize(kMaxFaceName);
    }
    return print;
}

bool readCharacterSet(const platform::IniFile& ini) {
    const std::string name = key(kSectionCharacterSet);
    std::string value = ini.readString(name, name, key(kValueAscii));
    if (value.size() > kCharacterSetBuffer) {
        value.resize(kCharacterSetBuffer);
    }
    return util::upperText(value) == key(kValueAscii);
}

// Reads the file as it is now, lets `write` change it and writes it back, so that
// keys of other groups and foreign lines survive. An unreadable file is left alone.
template <class Write>
bool rewrite(platform::FileSystem& files, const std::string& iniPath, Write write) {
    platform::IniFile ini(files, iniPath);
    if (ini.load() != platform::kOk) {
        return false;
    }
    write(ini);
    return ini.save() == platform::kOk;
}

ReminderSettings readReminders(const platform::IniFile& ini) {
    ReminderSettings reminders;
    const int minutes = ini.readInt(kSectionReminders, kKeyReminderMinutes, reminders.minutes);
    if (minutes >= 0 && minutes <= ReminderSettings::kMaxMinutes) {
        reminders.minutes = static_cast<std::int16_t>(minutes);
    }
    reminders.areas = parseAreaList(ini.readString(kSectionReminders, kKeyReminderAreas, ""));
    return reminders;
}

}  // namespace

std::vector<std::int16_t> parseAreaList(std::string_view text) {
    std::vector<std::int16_t> areas;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        std::string_view item = text.substr(pos, comma - pos);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
            item.remove_prefix(1);
        }
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) {
            item.remove_suffix(1);
        }
        const std::optional<int> value = util::readDigits(item, 5);
        if (value && *value <= 32767) {
            areas.push_back(static_cast<std::int16_t>(*value));
        }
        pos = comma + 1;
    }
    std::sort(areas.begin(), areas.end());
    areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
    return areas;
}

std::string areaListText(const std::vector<std::int16_t>& areas) {
    std::string text;
    for (std::int16_t area : areas) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(area);
    }
    return text;
}

std::string settingsFilePath(const std::string& programDirectory) {
    std::string path = programDirectory;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += kSettingsFileName;
    return path;
}

std::string settingsFilePath(platform::FileSystem& files, const std::string& programDirectory) {
    std::string found = util::findFileInDirectory(files, programDirectory, kSettingsFileName);
    return found.empty() ? settingsFilePath(programDirectory) : found;
}

Settings loadSettings(platform::FileSystem& files, platform::Services& services,
                      const std::string& iniPath) {
    const platform::Cursor previous = services.setCursor(platform::Cursor::Hourglass);
    platform::IniFile ini(files, iniPath);
    Settings settings;
    // A file that cannot be read gives the defaults, like a missing one.
    if (ini.load() == platform::kOk) {
        settings.workingHours = readWorkingHours(ini);
        settings.print = readPrintSettings(ini);
        settings.asciiStorage = readCharacterSet(ini);
        settings.reminders = readReminders(ini);
    }
    services.setCursor(previous);
    return settings;
}

bool saveWorkingHours(platform::FileSystem& files, const std::string& iniPath,
                      const WorkingHours& hours) {
    return rewrite(files, iniPath, [&](platform::IniFile& ini) {
        WorkingHours copy = hours;
        writeNumbers(ini, key(kSectionKordavin), kKeyWerktagStart, hourFields(copy));
    });
}

bool savePrintSettings(platform::FileSystem& files, const std::string& iniPath,
                       const PrintSettings& print) {
    return rewrite(files, iniPath, [&](platform::IniFile& ini) {
        const std::string section = key(kSectionKordavin);
        PrintSettings copy = print;
        writeNumbers(ini, section, kKeyDruckRandLinks, marginFields(copy));
        ini.writeString(section, key(kKeyDruckAbteilung), copy.printDepartment ? "1" : "0");
        ini.writeString(section, key(kKeyDruckBereich),
                        std::to_string(static_cast<int>(copy.areaPrintMode)));
        const std::string font = key(kSectionFont);
        const int firstByteKey = writeNumbers(ini, font, kKeyFontHeight, fontWords(copy.font));
        writeNumbers(ini, font, firstByteKey, fontBytes(copy.font));
        std::string face = copy.font.faceName;
        if (face.size() > kMaxFaceName) {
            face.resize(kMaxFaceName);
        }
        ini.writeString(font, key(kKeyFaceName), face);
    });
}

bool saveCharacterSet(platform::FileSystem& files, const std::string& iniPath, bool asciiStorage) {
    return rewrite(files, iniPath, [&](platform::IniFile& ini) {
        const std::string name = key(kSectionCharacterSet);
        ini.writeString(name, name, key(asciiStorage ? kValueAscii : kValueAnsi));
    });
}

bool saveReminders(platform::FileSystem& files, const std::string& iniPath,
                   const ReminderSettings& reminders) {
    return rewrite(files, iniPath, [&](platform::IniFile& ini) {
        ini.writeString(kSectionReminders, kKeyReminderMinutes, std::to_string(reminders.minutes));
        ini.writeString(kSectionReminders, kKeyReminderAreas, areaListText(reminders.areas));
    });
}

namespace {

enum class DayClass { Weekday, Saturday, Sunday };

DayClass classify(const calendar::Calendar& calendar, calendar::DayNumber day) {
    if (calendar.isFreeDayNumber(day)) {
        return DayClass::Sunday;
    }
    // The first weekend day keeps the Saturday hours even when it is not marked
    // free; a free one was already taken above.
    const calendar::CalendarDate date = calendar.dateOf(day);
    if (calendar.weekday(date.day, date.month, date.year) == calendar.header().weekendDay1) {
        return DayClass::Saturday;
    }
    return DayClass::Weekday;
}

// The weekday, Saturday or Sunday value of the day's class.
std::int16_t ofDayClass(DayClass dayClass, std::int16_t weekday, std::int16_t saturday,
                        std::int16_t sunday) {
    switch (dayClass) {
        case DayClass::Sunday:
            return sunday;
        case DayClass::Saturday:
            return saturday;
        case DayClass::Weekday:
            break;
    }
    return weekday;
}

}  // namespace

std::int16_t dayStartFor(const calendar::Calendar& calendar, const WorkingHours& hours,
                         calendar::DayNumber day) {
    return ofDayClass(classify(calendar, day), hours.weekdayStart, hours.saturdayStart,
                      hours.sundayStart);
}

std::int16_t dayEndFor(const calendar::Calendar& calendar, const WorkingHours& hours,
                       calendar::DayNumber day) {
    return ofDayClass(classify(calendar, day), hours.weekdayEnd, hours.saturdayEnd,
                      hours.sundayEnd);
}

}  // namespace settings
