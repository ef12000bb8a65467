/*
 * Runs the text search from the dialog to the result window. The typed text is compiled into a
 * pattern, the appointment book collects the matches in a selection, and that selection moves into
 * a new list. A cancelled dialog, an empty text or a scan that answers false ends the command
 * without a list or message.
 */
#include "ui/search/search_commands.h"

#include <new>

#include "appointments/appointment_selection.h"
#include "resources/string_table.h"
#include "ui/list/list_commands.h"
#include "ui/search/search_dialog.h"
#include "util/messages.h"
#include "util/text_pattern.h"

namespace ui {
namespace {

constexpr int kAttention = 40;  // "Achtung!"
constexpr int kAll = 70;        // "Gesamt"
constexpr int kNothingFound = 72;
constexpr std::size_t kShownWhole = 20;
constexpr std::size_t kShownCut = 17;

}  // namespace

// 20 characters are shown whole; 21 become 17 and "...", which is again 20.
std::string searchListTitle(std::string_view typed) {
    std::string shown(typed.size() <= kShownWhole ? typed : typed.substr(0, kShownCut));
    if (typed.size() > kShownWhole) {
        shown += "...";
    }
    return resources::loadString(kAll) + " - \"" + shown + "\"";
}

void searchTextCommand(ListWindowContext& context) {
    const auto request = askSearchText(context.services);
    if (!request || request->text.empty()) {
        return;
    }
    try {
        // The same ignoreCase goes to the compiler and the scan, so that both treat case alike.
        const util::SearchPattern pattern =
            util::compilePattern(request->text, request->ignoreCase);
        appointments::AppointmentSelection selection;
        if (!context.book.book.scanText(pattern, request->ignoreCase, selection)) {
            return;
        }
        if (selection.empty()) {
            util::messageById(context.services, kNothingFound, kAttention);
            return;
        }
        openAppointmentList(context, searchListTitle(request->text), std::move(selection));
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(context.services);
    }
}

}  // namespace ui
