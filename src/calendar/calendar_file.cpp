/*
 * Converts a calendar to and from its file bytes, and loads and saves those files with messages to
 * the user. Loading reads the whole file, uses the header to pick the calendar class, then decodes
 * names and rules into temporary lists that reach the calendar only when everything fits. Saving
 * may ask first, keeps a backup of the previous file, encodes the calendar in memory and writes it
 * in one go, offering a retry on failure. Names are OEM text in the file and ANSI in memory.
 */
#include "calendar/calendar_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "resources/string_table.h"
#include "util/file_utils.h"
#include "util/messages.h"

namespace calendar {
namespace {

constexpr std::string_view kSignatureText =
    " Kalenderdefinition - Datei im Format 3 - bitte nicht veraendern";
// The header fields sit at fixed offsets after this text, so another length would shift the end
// mark away from byte 65.
static_assert(kSignatureText.size() == 64);
constexpr std::uint8_t kEndOfFileMark = 0x1A;

constexpr std::size_t kNameLimit = 255;  // one length byte
// The largest value of the signed 16-bit holiday count in the header.
constexpr std::size_t kHolidayLimit = 32767;
// The largest file the counts allow: 255 + 255 + 32767 names of 255 bytes and
// 32767 rules; anything larger cannot be a calendar file.
constexpr std::size_t kMaxFileSize = kCalendarHeaderSize +
                                     (255 + 255 + kHolidayLimit) * (1 + kNameLimit) +
                                     kHolidayLimit * kHolidayRecordSize;

// The weekday names are indexed by weekday and the month names by month, so a
// file with other counts would make those lookups run past the lists.
constexpr std::uint8_t kWeekdayNames = 7;
constexpr std::uint8_t kMonthNames = 12;

// Reads from the file's bytes; every read is checked against what is left.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Reads a length byte and that many characters. The position moves only on success and never
    // past the end. With 4 bytes left and a length byte of 5, only 3 characters could follow, so
    // the read is refused.
    bool name(std::string& out) {
        if (m_at >= m_bytes.size()) {
            return false;
        }
        const std::size_t n = m_bytes[m_at];
        if (n > m_bytes.size() - m_at - 1) {
            return false;
        }
        const auto* first = reinterpret_cast<const char*>(m_bytes.data() + m_at + 1);
        out = platform::oemToAnsi(std::string_view(first, n));
        m_at += 1 + n;
        return true;
    }

    // The subtraction cannot wrap as long as the position is within the bytes, which name() and
    // record() maintain.
    bool record(HolidayRule& rule) {
        if (m_bytes.size() - m_at < kHolidayRecordSize) {
            return false;
        }
        decodeHolidayRecord(m_bytes.subspan(m_at).first<kHolidayRecordSize>(), rule);
        m_at += kHolidayRecordSize;
        return true;
    }

    // Unlike the reads, this is not checked: the caller must know that n bytes are there.
    void skip(std::size_t n) { m_at += n; }
    [[nodiscard]] bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// The limit of 255 characters comes from the single length byte, which is written from the
// converted text so that it matches the bytes that follow.
void appendName(std::vector<std::uint8_t>& out, std::string_view ansiName) {
    const std::string oem = platform::ansiToOem(ansiName.substr(0, kNameLimit));
    out.push_back(static_cast<std::uint8_t>(oem.size()));
    out.insert(out.end(), oem.begin(), oem.end());
}

// `name` is a path or file name as the file system gives it (UTF-8).
void warn(platform::Services& services, int stringId, std::string_view name) {
    services.messageBox({resources::loadStringWith(stringId, platform::utf8ToAnsi(name)),
                         {},
                         platform::Icon::Warning,
                         platform::Buttons::Ok});
}

// Keeps the previous file as the backup. The copy is written beside the backup
// and renamed over it, so an old backup is replaced only by a whole new one,
// and the calendar file itself is never moved away: a save that fails later
// still leaves it in place. A failed backup does not stop the save.
void backupPrevious(const std::string& path, platform::FileSystem& files) {
    if (!files.exists(path)) {
        return;
    }
    std::string previous;
    if (platform::readWholeFile(files, path, previous, kMaxFileSize) != platform::kOk) {
        return;
    }
    const std::string backup = util::withExtension(path, ".DK~");
    if (platform::writeFileAtomically(files, backup, previous.data(), previous.size()) !=
        platform::kOk) {
        return;
    }
    // The backup takes over the time of the file it was copied from, not the time of this save. If
    // the time cannot be read, the backup still stands.
    platform::FileTime time;
    if (files.modificationTime(path, time) == platform::kOk) {
        files.setModificationTime(backup, time);
    }
}

}  // namespace

// Byte 0 holds 65 because it counts the end mark along with the 64 characters. The array starts as
// zeros and every byte is then set at a fixed offset that decodeCalendarHeader reads back.
std::array<std::uint8_t, kCalendarHeaderSize> encodeCalendarHeader(const CalendarHeader& h) {
    std::array<std::uint8_t, kCalendarHeaderSize> b{};
    b[0] = static_cast<std::uint8_t>(kSignatureText.size() + 1);
    std::memcpy(b.data() + 1, kSignatureText.data(), kSignatureText.size());
    b[65] = kEndOfFileMark;
    b[66] = static_cast<std::uint8_t>(h.typeLetter);
    b[67] = h.weekdayNameCount;
    b[68] = h.monthNameCount;
    // Stored low byte first, whatever the machine's own order: 300 becomes 44 and 1, and decoding
    // gives 44 + 1 * 256 = 300.
    const auto count = static_cast<std::uint16_t>(h.holidayCount);
    b[69] = static_cast<std::uint8_t>(count & 0xFF);
    b[70] = static_cast<std::uint8_t>(count >> 8);
    b[71] = h.weekendDay1;
    b[72] = h.weekendDay1Active ? 1 : 0;
    b[73] = h.weekendDay2;
    b[74] = h.weekendDay2Active ? 1 : 0;
    return b;
}

// BadSignature means that this is no calendar file, Damaged that it starts like one but ends
// inside the header. The caller's header is written only on Ok, so after a failure it still holds
// its earlier values.
CalendarFileStatus decodeCalendarHeader(std::span<const std::uint8_t> b, CalendarHeader& h) {
    if (b.size() < kSignatureSize + 1) {
        return CalendarFileStatus::BadSignature;
    }
    // Encoding a default header yields the expected signature, so reading and writing share one
    // definition of it. Only the signature part is compared; the default field values behind it
    // play no role.
    const auto expected = encodeCalendarHeader(CalendarHeader{});
    if (!std::equal(expected.begin(), expected.begin() + kSignatureSize, b.begin())) {
        return CalendarFileStatus::BadSignature;
    }
    const char type = static_cast<char>(b[66]);
    if (type != kTypeCalendar && type != kTypeSubstituteDays) {
        return CalendarFileStatus::BadSignature;
    }
    if (b.size() < kCalendarHeaderSize) {
        return CalendarFileStatus::Damaged;
    }
    h.typeLetter = type;
    h.weekdayNameCount = b[67];
    h.monthNameCount = b[68];
    // A high byte of 128 or more makes the count negative; decodeCalendar refuses such a file.
    h.holidayCount = static_cast<std::int16_t>(b[69] | (b[70] << 8));
    h.weekendDay1 = b[71];
    h.weekendDay1Active = b[72] != 0;
    h.weekendDay2 = b[73];
    h.weekendDay2Active = b[74] != 0;
    return CalendarFileStatus::Ok;
}

// Works on a copy of the header and takes the three counts from the lists, so the calendar is not
// changed and a stale count in its header does no harm. The layout is header, weekday names, month
// names, all holiday names, then all holiday records in the same order.
std::vector<std::uint8_t> encodeCalendar(const Calendar& calendar) {
    CalendarHeader header = calendar.header();
    const auto& holidays = calendar.holidays();
    const std::size_t holidayCount = std::min(holidays.size(), kHolidayLimit);
    header.weekdayNameCount =
        static_cast<std::uint8_t>(std::min(calendar.weekdayNames().size(), kNameLimit));
    header.monthNameCount =
        static_cast<std::uint8_t>(std::min(calendar.monthNames().size(), kNameLimit));
    header.holidayCount = static_cast<std::int16_t>(holidayCount);

    const auto head = encodeCalendarHeader(header);
    std::vector<std::uint8_t> out(head.begin(), head.end());
    for (std::size_t i = 0; i < header.weekdayNameCount; ++i) {
        appendName(out, calendar.weekdayNames()[i]);
    }
    for (std::size_t i = 0; i < header.monthNameCount; ++i) {
        appendName(out, calendar.monthNames()[i]);
    }
    for (std::size_t i = 0; i < holidayCount; ++i) {
        appendName(out, holidays[i].name);
    }
    // A second pass over the same number of holidays: a record is matched to its name only by
    // position.
    for (std::size_t i = 0; i < holidayCount; ++i) {
        const auto record = encodeHolidayRecord(holidays[i]);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

// The calendar is reset first, so after any failure it is an empty one and its former contents are
// gone. The new lists are moved in only after the last check, so no half-read definition can
// appear in it.
CalendarFileStatus decodeCalendar(std::span<const std::uint8_t> bytes, Calendar& calendar) {
    calendar.reset();
    CalendarHeader header;
    const CalendarFileStatus status = decodeCalendarHeader(bytes, header);
    if (status != CalendarFileStatus::Ok) {
        return status;
    }
    // The type letter has to match as well, because the class of the object is already fixed and
    // the header copied in below would otherwise contradict it.
    if (header.weekdayNameCount != kWeekdayNames || header.monthNameCount != kMonthNames ||
        header.holidayCount < 0 || header.typeLetter != calendar.typeLetter()) {
        return CalendarFileStatus::Damaged;
    }
    std::vector<std::string> weekdayNames(header.weekdayNameCount);
    std::vector<std::string> monthNames(header.monthNameCount);
    // Each holiday needs at least its length byte and its record, so a count that
    // cannot fit is refused before anything is allocated for it.
    const auto holidayCount = static_cast<std::size_t>(header.holidayCount);
    // The subtraction cannot wrap: a header that decoded as Ok has at least its full size.
    if (holidayCount * (1 + kHolidayRecordSize) > bytes.size() - kCalendarHeaderSize) {
        return CalendarFileStatus::Damaged;
    }
    std::vector<HolidayRule> holidays(holidayCount);

    Reader reader(bytes);
    reader.skip(kCalendarHeaderSize);
    for (auto& name : weekdayNames) {
        if (!reader.name(name)) {
            return CalendarFileStatus::Damaged;
        }
    }
    for (auto& name : monthNames) {
        if (!reader.name(name)) {
            return CalendarFileStatus::Damaged;
        }
    }
    for (auto& holiday : holidays) {
        if (!reader.name(holiday.name)) {
            return CalendarFileStatus::Damaged;
        }
    }
    // Names come first for all holidays, so the records are read in a separate loop and fill the
    // entries already named.
    for (auto& holiday : holidays) {
        if (!reader.record(holiday)) {
            return CalendarFileStatus::Damaged;
        }
    }
    // Nothing follows the last rule; bytes after it mean the counts are wrong.
    if (!reader.atEnd()) {
        return CalendarFileStatus::Damaged;
    }
    calendar.header() = header;
    calendar.weekdayNames() = std::move(weekdayNames);
    calendar.monthNames() = std::move(monthNames);
    // Going through editHolidays() drops the cached year, whose entries are indexes into the old
    // list.
    calendar.editHolidays() = std::move(holidays);
    return CalendarFileStatus::Ok;
}

// Returns nullptr after any failure, with the user already told: an I/O dialog for a read error,
// message 23 for a foreign file, message 20 for a damaged one.
std::unique_ptr<Calendar> loadCalendarFile(const std::string& path, platform::FileSystem& files,
                                           platform::Services& services) {
    std::string bytes;
    const platform::Cursor previous = util::hourglassOn(services);
    const int code = platform::readWholeFile(files, path, bytes, kMaxFileSize);
    util::hourglassOff(services, previous);
    if (code != platform::kOk) {
        util::ioErrorDialog(services, code, path);
        return nullptr;
    }
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    CalendarHeader header;
    // Only a bad signature ends here. A header cut short leaves the type letter at its default G,
    // and decodeCalendar then finds the same damage and leads to the other message.
    if (decodeCalendarHeader(data, header) == CalendarFileStatus::BadSignature) {
        warn(services, 23, path);
        return nullptr;
    }
    // The header decoder admits only G and E, so a calendar is created here. It keeps a reference
    // to the services as its clock, so they must outlive it.
    std::unique_ptr<Calendar> calendar = makeCalendar(header.typeLetter, services);
    if (decodeCalendar(data, *calendar) != CalendarFileStatus::Ok) {
        warn(services, 20, path);
        return nullptr;
    }
    // saveCalendar later writes back to this path.
    calendar->setFileName(path);
    calendar->setLoaded(true);
    return calendar;
}

// An empty search result means not found; the message then shows the name asked for, as there is
// no path to show.
std::unique_ptr<Calendar> loadCalendar(const std::string& name, const std::string& programDirectory,
                                       platform::FileSystem& files, platform::Services& services) {
    const std::string path = util::findCalendarFile(files, name, programDirectory);
    if (path.empty()) {
        warn(services, 24, name);
        return nullptr;
    }
    return loadCalendarFile(path, files, services);
}

// Returns the platform's result code. It makes no backup and leaves the modified flag alone;
// saveCalendar does both around it.
int writeCalendarFile(const Calendar& calendar, const std::string& path,
                      platform::FileSystem& files) {
    const std::vector<std::uint8_t> bytes = encodeCalendar(calendar);
    return platform::writeFileAtomically(files, path, bytes.data(), bytes.size());
}

// True means the caller may go on, either because the file was written or because the user chose
// to drop the changes. False means cancelled or not saved, and the modified flag then stays as it
// was.
bool saveCalendar(Calendar& calendar, bool ask, platform::FileSystem& files,
                  platform::Services& services) {
    if (ask) {
        const platform::Answer answer = services.messageBox(
            {resources::loadStringWith(21, platform::utf8ToAnsi(calendar.fileName())),
             resources::loadString(40), platform::Icon::Error, platform::Buttons::YesNoCancel});
        // "No" writes nothing but clears the flag, so the same changes are not asked about again.
        if (answer == platform::Answer::No) {
            calendar.setModified(false);
            return true;
        }
        if (answer != platform::Answer::Yes) {
            return false;
        }
    }
    const platform::Cursor previous = util::hourglassOn(services);
    // The backup has to come before the write, while the path still holds the previous contents. A
    // retry below repeats only the write.
    backupPrevious(calendar.fileName(), files);
    int code = writeCalendarFile(calendar, calendar.fileName(), files);
    // The cursor is restored before the error dialog can open, and each retry sets and restores it
    // again.
    util::hourglassOff(services, previous);
    // "Ja" in the error box writes again; giving up is said in so many words,
    // so that nobody takes the closed box for a saved calendar.
    while (code != platform::kOk) {
        if (util::ioErrorDialog(services, code, calendar.fileName()) !=
            util::IoErrorChoice::Retry) {
            services.messageBox({resources::loadStringWith(
                                     kNotSavedString, platform::utf8ToAnsi(calendar.fileName())),
                                 resources::loadString(40), platform::Icon::Warning,
                                 platform::Buttons::Ok});
            return false;
        }
        const platform::Cursor again = util::hourglassOn(services);
        code = writeCalendarFile(calendar, calendar.fileName(), files);
        util::hourglassOff(services, again);
    }
    calendar.setModified(false);
    return true;
}

}  // namespace calendar
