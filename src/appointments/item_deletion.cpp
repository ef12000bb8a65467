#include "appointments/item_deletion.h"

#include <algorithm>

#include "appointments/appointment_selection.h"
#include "appointments/store_appointment.h"
#include "master_data/item_chooser_dialog.h"
#include "util/messages.h"

namespace appointments {
namespace {

constexpr std::int32_t kLastDate = 2147483647;
constexpr int kLastDepartmentMessage = 52;
constexpr int kLastAreaMessage = 55;
constexpr int kSameDepartmentMessage = 65;
constexpr int kSameAreaMessage = 66;

// Whether the index holds a key that begins with `number`. False (with
// `ok` false) when the index could not be read and the user gave up.
bool anyKeyOf(AppointmentBook& book, IndexKind kind, std::int16_t number, bool& ok) {
    ok = book.useIndex(kind);
    if (!ok) {
        return false;
    }
    const auto raw = static_cast<std::uint16_t>(number);
    std::string key(kKeyLength, '\0');
    key[0] = static_cast<char>(raw >> 8);
    key[1] = static_cast<char>(raw & 0xFF);
    std::int32_t record = 0;
    bool found = false;
    ok = book.seekKey(kind, record, key, found);
    if (!ok || !found || key.size() < 2) {
        return false;
    }
    return key[0] == static_cast<char>(raw >> 8) && key[1] == static_cast<char>(raw & 0xFF);
}

template <class List>
Affected ask(DeletionContext& context, const List& list, IndexKind kind, std::int16_t& number,
             bool secondStep) {
    AppointmentBook& book = context.store.book;
    platform::Services& services = book.services();
    if (!secondStep) {
        bool ok = true;
        const bool used = anyKeyOf(book, kind, number, ok);
        if (!ok) {
            return Affected::Cancel;
        }
        if (!used) {
            return Affected::Delete;
        }
    }
    const std::string name = master_data::nameOfNumber(list, number);
    const bool departments = kind == IndexKind::Department;
    const Affected answer =
        departments ? context.questions.askDepartment(name) : context.questions.askArea(name);
    if (answer != Affected::Reassign) {
        return answer;
    }
    for (;;) {
        const std::int16_t chosen = master_data::chooseItem(services, list, "");
        if (chosen == master_data::NoSelection) {
            return Affected::Cancel;
        }
        if (chosen != number) {
            number = chosen;
            return Affected::Reassign;
        }
        util::attentionMessage(services, departments ? kSameDepartmentMessage : kSameAreaMessage,
                               platform::Icon::Error);
    }
}

// Stores the collected appointments one by one, each deleted or changed by
// `change`; false at the first that could not be stored.
template <class Change>
bool storeAll(DeletionContext& context, const AppointmentSelection& selection, Change change) {
    for (const Appointment& collected : selection.items()) {
        Appointment a = collected;
        change(a);
        if (!storeAppointment(context.store, a)) {
            return false;
        }
    }
    return true;
}

template <class List>
int positionOf(const List& list, std::int16_t number) {
    const auto& items = list.items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [number](const auto& item) { return item.number == number; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Writes the list; when it cannot be written the list in memory goes back to
// `before` (keeping the backup flag of the failed write), so it stays what its
// file holds.
template <class List>
bool saveOrGoBack(DeletionContext& context, List& list, List before) {
    if (!master_data::saveList(context.listFiles, list)) {
        const bool backupMade = list.backupMade();
        list = std::move(before);
        list.setBackupMade(backupMade);
        return false;
    }
    return true;
}

// Takes the item out of its list and writes the list; when the list cannot be
// written the item is put back.
template <class List>
bool removeAndSave(DeletionContext& context, List& list, std::int16_t number) {
    const int position = positionOf(list, number);
    if (position < 0) {
        return false;
    }
    List before = list;
    list.removeAt(position);
    if (!saveOrGoBack(context, list, std::move(before))) {
        return false;
    }
    context.store.book.commitChanges();
    return true;
}

// The part both deletions begin with: the last item is refused, the user says
// what happens to the item's appointments, and each of them is deleted or
// given the chosen item (`field`: the appointment's department or area).
// False when the deletion is over (refused, cancelled or failed).
template <class List>
bool settleAppointments(DeletionContext& context, const List& list, IndexKind kind,
                        std::int16_t number, int lastItemMessage,
                        std::int16_t Appointment::*field) {
    AppointmentBook& book = context.store.book;
    if (list.count() <= 1) {
        util::attentionMessage(book.services(), lastItemMessage, platform::Icon::Error);
        return false;
    }
    std::int16_t replacement = number;
    const Affected answer = ask(context, list, kind, replacement, false);
    if (answer == Affected::Cancel) {
        return false;
    }
    AppointmentSelection selection;
    const bool queried = kind == IndexKind::Department
                             ? book.queryByDepartment(number, 0, kLastDate, selection)
                             : book.queryByArea(number, 0, kLastDate, selection);
    if (!queried) {
        return false;
    }
    return storeAll(context, selection, [&](Appointment& a) {
        if (answer == Affected::Delete) {
            a.deleteRequested = true;
        } else {
            a.*field = replacement;
        }
    });
}

}  // namespace

Affected askAffected(DeletionContext& context, const master_data::DepartmentList& list,
                     std::int16_t& number, bool secondStep) {
    return ask(context, list, IndexKind::Department, number, secondStep);
}

Affected askAffected(DeletionContext& context, const master_data::AreaList& list,
                     std::int16_t& number, bool secondStep) {
    return ask(context, list, IndexKind::Area, number, secondStep);
}

bool deleteArea(DeletionContext& context, std::int16_t number) {
    if (!settleAppointments(context, context.areas, IndexKind::Area, number, kLastAreaMessage,
                            &Appointment::area)) {
        return false;
    }
    return removeAndSave(context, context.areas, number);
}

bool deleteDepartment(DeletionContext& context, std::int16_t number) {
    if (!settleAppointments(context, context.departments, IndexKind::Department, number,
                            kLastDepartmentMessage, &Appointment::department)) {
        return false;
    }

    const auto belongs = [number](const master_data::Area& area) {
        return area.department == number;
    };
    auto& areas = context.areas;
    if (std::any_of(areas.items().begin(), areas.items().end(), belongs)) {
        // The question names the department being deleted again, and its
        // areas may go to another department than its appointments.
        std::int16_t replacement = number;
        const Affected forAreas = askAffected(context, context.departments, replacement, true);
        if (forAreas == Affected::Cancel) {
            return false;
        }
        if (forAreas == Affected::Delete) {
            for (;;) {
                const auto it = std::find_if(areas.items().begin(), areas.items().end(), belongs);
                if (it == areas.items().end()) {
                    break;
                }
                if (!deleteArea(context, it->number)) {
                    return false;
                }
            }
        } else {
            master_data::AreaList before = areas;
            for (int i = 0; i < areas.count(); ++i) {
                master_data::Area* area = areas.itemAt(i);
                if (area->department == number) {
                    area->department = replacement;
                    areas.setModified(true);
                }
            }
            if (!saveOrGoBack(context, areas, std::move(before))) {
                return false;
            }
        }
    }
    return removeAndSave(context, context.departments, number);
}

}  // namespace appointments
