/*
 * Writes an appointment as a tab-separated list line and reads a line of pasted text back into
 * date, time and text. Reading goes number by number: readNumber moves the position on and reports
 * whether another number follows, and readPastedLine uses that to decide where the date and time
 * end and the text begins. Date 0 stands for no valid date, and readTextLine turns it into
 * nullopt.
 */
#include "appointments/list_line.h"

#include <charconv>

#include "calendar/date.h"
#include "util/time_text.h"

namespace appointments {
namespace {

bool isSeparator(char c) {
    return c == '\t' || c == ' ' || c == '.' || c == ':';
}
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// One number of a pasted line from `p`. On success p stands after the step
// over the following character and the separators after it, and `follows`
// tells whether another number begins there.
bool readNumber(std::string_view s, std::size_t& p, int& value, bool& follows) {
    const std::size_t start = p;
    bool onlyBlanks = true;
    while (p < s.size() && isSeparator(s[p])) {
        // Only blanks may stand before a number. A successful call already steps over the
        // separators behind its number, so this concerns the start of the line: one that begins
        // with a tab is refused.
        onlyBlanks = onlyBlanks && s[p] == ' ';
        ++p;
    }
    const std::size_t run = p;
    while (p < s.size() && isNumberChar(s[p])) {
        ++p;
    }
    // Leading blanks count towards the limit of five characters, so two blanks and 12 make four,
    // but three blanks and 123 make six and fail.
    const std::size_t taken = p - start;
    if (p == run || taken < 1 || taken > 5 || !onlyBlanks) {
        return false;
    }
    std::string_view digits = s.substr(run, p - run);
    const bool negative = digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    // Refuses a lone minus sign and one inside the number, such as 1-2.
    if (digits.empty() || digits.find('-') != std::string_view::npos) {
        return false;
    }
    int v = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), v).ec != std::errc{}) {
        return false;
    }
    value = negative ? -v : v;
    // The character right after the number is dropped whatever it is, so 12/5/2026 reads like
    // 12.5.2026.
    if (p < s.size()) {
        ++p;
    }
    while (p < s.size() && isSeparator(s[p])) {
        ++p;
    }
    follows = p < s.size() && isNumberChar(s[p]);
    return true;
}

}  // namespace

std::string listLine(const Appointment& a, ListKind kind,
                     const master_data::DepartmentList& departments,
                     const master_data::AreaList& areas) {
    std::string line;
    if (calendar::dayNumberInRange(a.date)) {
        std::string date = calendar::dateText(a.date).substr(0, 20);
        std::size_t dot = date.find('.');
        // Puts a tab after each of the first two dots, so 5.3.2026 fills three columns: 5. and 3.
        // and 2026. The tab that ends the year column is added below.
        if (dot != std::string::npos) {
            date.insert(dot + 1, "\t");
            dot = date.find('.', dot + 2);
            if (dot != std::string::npos) {
                date.insert(dot + 1, "\t");
            } else {
                date += '\t';
            }
        } else {
            date += '\t';
        }
        line = date + '\t';
    } else {
        line = std::to_string(a.date) + "\t\t\t";
    }
    if (a.hasTime()) {
        line += util::formatTime(a.start);
    }
    line += '\t';
    if (kind != ListKind::Area) {
        line += master_data::symbolOfArea(areas, a.area);
        line += ' ';
    }
    if (kind != ListKind::Department) {
        line += master_data::nameOfNumber(departments, a.department).substr(0, 10);
    }
    line += '\t';
    line += a.text;
    return line;
}

std::optional<TextLine> readTextLine(std::string_view s) {
    TextLine line = readPastedLine(s);
    if (line.date == 0) {
        return std::nullopt;
    }
    return line;
}

TextLine readPastedLine(std::string_view s) {
    TextLine line;
    std::size_t p = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    bool follows = false;
    // Day and month must each be followed by another number; after the year, follows only tells
    // whether a time may come.
    if (!readNumber(s, p, day, follows) || !follows || !readNumber(s, p, month, follows) ||
        !follows || !readNumber(s, p, year, follows)) {
        // Takes the line from its beginning, even when a day or month had already been read.
        line.text = std::string(s.substr(0, kMaxTextLength));
        return line;
    }
    if (calendar::isValidDate(day, month, year)) {
        line.date = calendar::dayNumberOf(day, month, year);
    }
    std::size_t rest = p;
    if (follows) {
        // The time is tried on a copy of the position, so a failed try leaves its numbers in the
        // text. In 5.3.2026 12 Stühle no minute follows the 12, and the text is 12 Stühle. 9:30
        // gives 570, while 10:07 is no multiple of five minutes and stays text.
        std::size_t q = p;
        int hour = 0;
        int minute = 0;
        bool more = false;
        if (readNumber(s, q, hour, more) && more && readNumber(s, q, minute, more) && hour >= 0 &&
            hour <= 23 && minute >= 0 && minute <= 59 && minute % 5 == 0) {
            line.start = static_cast<std::int16_t>(hour * 60 + minute);
            rest = q;
        }
    }
    line.text = std::string(s.substr(std::min(rest, s.size()), kMaxTextLength));
    return line;
}

}  // namespace appointments
