#include "tool/calendar_access.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/tool_text.h"
#include "util/file_utils.h"

namespace tool {

namespace {

// Whether the file's first bytes are no calendar signature. The loader would
// say so too, but it takes the path through Windows-1252, where a name outside
// that set shows "?"; kdwtool names the path as typed. A file that cannot be
// read is left to the loader, which reports why.
bool lacksCalendarSignature(platform::FileSystem& files, const std::string& path) {
    platform::FileHandle handle = platform::kNoFile;
    if (files.open(path, platform::OpenMode::Read, handle) != platform::kOk) {
        return false;
    }
    std::array<std::uint8_t, calendar::kCalendarHeaderSize> head{};
    std::size_t have = 0;
    int code = platform::kOk;
    while (have < head.size()) {
        std::size_t got = 0;
        code = files.read(handle, head.data() + have, head.size() - have, got);
        if (code != platform::kOk || got == 0) {
            break;
        }
        have += got;
    }
    files.close(handle);
    calendar::CalendarHeader header;
    return code == platform::kOk && calendar::decodeCalendarHeader({head.data(), have}, header) ==
                                        calendar::CalendarFileStatus::BadSignature;
}

}  // namespace

std::unique_ptr<calendar::Calendar> loadToolCalendar(ToolContext& context) {
    const std::string name = context.calendarFile.empty() ? "D_KAL.DK3" : context.calendarFile;
    // Found as the planner finds a calendar: in any case of its name, with
    // ".DK3" added when it has no extension.
    const std::string path =
        util::findCalendarFile(context.files, name, context.programDirectory + "/");
    std::unique_ptr<calendar::Calendar> cal;
    if (path.empty()) {
        context.err << toolText(24, {name}) << '\n';
        // A --calendar that names no file says only that.
        if (!context.calendarFile.empty()) {
            return nullptr;
        }
    } else if (lacksCalendarSignature(context.files, path)) {
        context.err << toolText(23, {path}) << '\n';
    } else {
        cal = calendar::loadCalendarFile(path, context.files, context.services);
    }
    if (!cal) {
        // The messages above may only have named the file (the error dialog's
        // reason is its caption, which a terminal does not show).
        context.err << toolText(4850, {name}) << '\n';
    }
    return cal;
}

CalendarStart startCalendarCommand(ToolContext& context, const Arguments& args,
                                   std::initializer_list<std::string_view> names, int yearAt) {
    CalendarStart start;
    if (const auto problem = countProblem(args, names)) {
        start.exit = usageError(context, *problem);
        return start;
    }
    if (yearAt >= 0) {
        const std::string& text = args[static_cast<std::size_t>(yearAt)];
        const auto year = yearArgument(text);
        if (!year) {
            start.exit = usageError(context, badYear(text));
            return start;
        }
        start.year = *year;
    }
    start.calendar = loadToolCalendar(context);
    start.exit = start.calendar ? kExitOk : kExitFailure;
    return start;
}

std::optional<calendar::DayNumber> parseToolDate(ToolContext& context, calendar::Calendar& cal,
                                                 const std::string& text) {
    (void)context;
    const std::optional<calendar::DayNumber> day = calendar::parseDateText(
        platform::utf8ToAnsi(text), cal.monthNames(), cal.currentDate(), cal.monthCount(0));
    if (day) {
        cal.setCurrentDayNumber(*day);
    }
    return day;
}

std::optional<int> parseToolNumber(const std::string& text, int min, int max) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tool
