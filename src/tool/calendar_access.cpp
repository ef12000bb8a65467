#include "tool/calendar_access.h"

#include <charconv>

#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/tool_text.h"
#include "util/file_utils.h"

namespace tool {

std::unique_ptr<calendar::Calendar> loadToolCalendar(ToolContext& context) {
    std::unique_ptr<calendar::Calendar> cal;
    std::string shown = context.calendarFile;
    if (context.calendarFile.empty()) {
        shown = "D_KAL.DK3";
        cal = calendar::loadCalendar(shown, context.programDirectory + "/", context.files,
                                     context.services);
    } else {
        // Found as the planner finds a calendar: in any case of its name, with
        // ".DK3" added when it has no extension.
        const std::string path = util::findCalendarFile(context.files, context.calendarFile,
                                                        context.programDirectory + "/");
        if (path.empty()) {
            context.err << toolText(24, {context.calendarFile}) << '\n';
            return nullptr;
        }
        cal = calendar::loadCalendarFile(path, context.files, context.services);
    }
    if (!cal) {
        // The messages above may only have named the file (the error dialog's
        // reason is its caption, which a terminal does not show).
        context.err << toolText(4850, {shown}) << '\n';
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
