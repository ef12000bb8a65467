/*
 * Builds the tool's output texts by filling string table entries with values from left to right,
 * and prints ANSI lines as UTF-8.
 */
#include "tool/tool_text.h"

#include "platform/charset.h"
#include "resources/string_table.h"

namespace tool {

std::string toolText(int id, std::initializer_list<TextValue> values) {
    const std::string_view entry = resources::utf8String(id);
    std::string text;
    text.reserve(entry.size());
    const TextValue* value = values.begin();
    std::size_t from = 0;
    while (from < entry.size()) {
        const std::size_t at = entry.find('%', from);
        if (at == std::string_view::npos || at + 1 >= entry.size()) {
            break;
        }
        const char kind = entry[at + 1];
        // The letter does not have to fit the value's type. Any other "%", or one with no value
        // left, is copied alone and the scan goes on behind it: "%s: %d" with the single value "a"
        // gives "a: %d". Surplus values are ignored.
        if ((kind != 's' && kind != 'd') || value == values.end()) {
            text.append(entry, from, at + 1 - from);
            from = at + 1;
            continue;
        }
        text.append(entry, from, at - from);
        text.append(value->text());
        ++value;
        from = at + 2;
    }
    text.append(entry.substr(std::min(from, entry.size())));
    return text;
}

void printAnsiLines(std::ostream& to, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        to << platform::ansiToUtf8(line) << '\n';
    }
}

}  // namespace tool
