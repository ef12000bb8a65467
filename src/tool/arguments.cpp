/*
 * Turns argument words into values and words the problems for the commands. The converters return
 * an empty optional for text they cannot take, while the count check returns an empty one when
 * nothing is wrong. The caller passes a problem to usageError, which prints it with the help and
 * yields the exit code.
 */
#include "tool/arguments.h"

#include <algorithm>

#include "platform/charset.h"
#include "tool/calendar_access.h"
#include "tool/tool_text.h"

namespace tool {

bool wantsHelp(const Arguments& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int usageError(ToolContext& c, const std::string& problem) {
    return usageError(c, problem, c.usage);
}

int usageError(ToolContext& c, const std::string& problem, std::string_view usage) {
    c.err << toolText(4830, {c.command, problem}) << '\n' << usage;
    if (!usage.empty() && usage.back() != '\n') {
        c.err << '\n';
    }
    return kExitUsage;
}

std::optional<std::string> countProblem(const Arguments& args,
                                        std::initializer_list<std::string_view> names) {
    // The argument count is also the index of the first missing name: one argument for {"MONAT",
    // "JAHR"} gives names[1], "JAHR".
    if (args.size() < names.size()) {
        return toolText(4831, {*(names.begin() + static_cast<std::ptrdiff_t>(args.size()))});
    }
    if (args.size() > names.size()) {
        return toolText(4832, {args[names.size()]});
    }
    return std::nullopt;
}

std::string badYear(const std::string& text) {
    return toolText(4833, {text});
}

std::string badMonth(const std::string& text) {
    return toolText(4834, {text});
}

std::string badDate(const std::string& text) {
    return toolText(4835, {text});
}

std::string badNumber(const std::string& text) {
    return toolText(4836, {text});
}

std::optional<int> yearArgument(const std::string& text) {
    return parseToolNumber(text, calendar::kFirstYear, calendar::kLastYear);
}

std::optional<int> monthArgument(const calendar::Calendar& cal, const std::string& text) {
    if (const auto n = parseToolNumber(text, 1, cal.monthCount(0))) {
        return n;
    }
    // An empty word would be found in the first month's name and give 1.
    if (text.empty()) {
        return std::nullopt;
    }
    const auto upper = [](std::string s) {
        for (char& ch : s) {
            if (ch >= 'a' && ch <= 'z') {
                // In Windows-1252 the division sign 0xF7 has no capital, and the capital of 0xFF
                // is not 0x20 below it, so both stay as they are.
                ch = static_cast<char>(ch - 'a' + 'A');
            } else if (static_cast<unsigned char>(ch) >= 0xE0 &&
                       static_cast<unsigned char>(ch) <= 0xFE &&
                       static_cast<unsigned char>(ch) != 0xF7) {
                ch = static_cast<char>(static_cast<unsigned char>(ch) - 0x20);  // ä -> Ä
            }
        }
        return s;
    };
    const std::string word = upper(platform::utf8ToAnsi(text));
    // A fragment found in several names gives the earliest month.
    for (int m = 1; m <= cal.monthCount(0); ++m) {
        if (upper(cal.monthName(m)).find(word) != std::string::npos) {
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace tool
