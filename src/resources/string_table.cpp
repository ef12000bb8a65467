/*
 * Looks up the program's texts by number in one constant table, which the includes below fill at
 * compile time, and converts them to ANSI. loadStringWith builds on loadString, which builds on
 * utf8String, so an unknown number ends as an empty text in all three.
 */
#include "resources/string_table.h"

#include <algorithm>

#include "platform/charset.h"

namespace resources {
namespace {

// Each subsystem keeps its strings in a file of its own; a test checks that no
// number is used twice.
constexpr StringEntry kEntries[] = {
#include "resources/strings_book.inc"
#include "resources/strings_calendar.inc"
#include "resources/strings_followup.inc"
#include "resources/strings_ical.inc"
#include "resources/strings_master_data.inc"
#include "resources/strings_platform.inc"
#include "resources/strings_printing.inc"
#include "resources/strings_reminders.inc"
#include "resources/strings_settings.inc"
#include "resources/strings_setup.inc"
#include "resources/strings_shell.inc"
#include "resources/strings_store.inc"
#include "resources/strings_tool.inc"
#include "resources/strings_ui_appointment.inc"
#include "resources/strings_ui_calendar.inc"
#include "resources/strings_ui_clipboard.inc"
#include "resources/strings_ui_followup.inc"
#include "resources/strings_ui_list.inc"
#include "resources/strings_util.inc"
};

}  // namespace

std::span<const StringEntry> stringEntries() {
    return kEntries;
}

std::string_view utf8String(int id) {
    // The search runs from the top, so if a number stood in the table twice, the first entry would
    // win.
    for (const auto& entry : kEntries) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}

std::string loadString(int id, int maxLength) {
    std::string text = platform::utf8ToAnsi(utf8String(id));
    // The cut comes after the conversion, so maxLength counts ANSI bytes, not UTF-8 ones; 0 gives
    // an empty text.
    if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength)) {
        text.resize(static_cast<std::size_t>(maxLength));
    }
    return text;
}

std::string loadStringWith(int id, std::string_view value) {
    std::string text = loadString(id);
    // A missing placeholder gives npos, the largest value, so min takes the earlier one present.
    const std::size_t at = std::min(text.find("%s"), text.find("%d"));
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

}  // namespace resources
