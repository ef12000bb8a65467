/*
 * Turns a list request into an open window in fixed steps: the period, the selection, the title,
 * then the window. A period or selection that fails ends the work with nullptr, and nothing is
 * opened. The dialog writes the choice into the request held by the context, and the same object
 * is then read to build the window. A caller that already has a selection skips these steps and
 * only has its window made and handed to the frame.
 */
#include "ui/list/list_commands.h"

#include "resources/string_table.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_select_dialog.h"

namespace ui {

namespace ap = appointments;

namespace {
constexpr int kOpeningCaption = 1804;  // "Liste öffnen"
}  // namespace

std::unique_ptr<AppointmentListWindow> makeRequestedList(ListWindowContext& context,
                                                         const ap::ListRequest& request) {
    const auto period =
        ap::periodFor(context.book.calendar, context.services, request.periodKind, request.date);
    if (!period) {
        return nullptr;
    }
    ap::AppointmentSelection selection;
    selection.periodKind = request.periodKind;
    // A list that takes more than about a second to read shows how far it got.
    const auto progress = context.services.beginProgress(resources::loadString(kOpeningCaption));
    if (!ap::fillSelection(context.book.book, request.listKind, request.number, period->from,
                           period->to, selection, progress.get())) {
        return nullptr;
    }
    std::string title =
        ap::listTitle(context.book.calendar, request.periodKind, period->from, request.listKind,
                      request.number, context.departments, context.book.areas);
    // Title and selection are moved into the window, so this must stay their last use.
    return std::make_unique<AppointmentListWindow>(context, std::move(title), std::move(selection));
}

void openNewList(ListWindowContext& context) {
    ListSelectContext select{context.services, context.book.calendar, context.notices,
                             context.departments, context.book.areas};
    if (!chooseList(select, context.request)) {
        return;
    }
    // The dialog has already stored the new choice, so it stays remembered even when no window
    // results.
    if (auto window = makeRequestedList(context, context.request)) {
        context.openWindow(std::move(window));
    }
}

void openAppointmentList(ListWindowContext& context, std::string title,
                         ap::AppointmentSelection selection) {
    context.openWindow(
        std::make_unique<AppointmentListWindow>(context, std::move(title), std::move(selection)));
}

}  // namespace ui
