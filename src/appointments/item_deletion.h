// appointments/item_deletion.h
//
// Deleting a department or an area. The appointments that refer to the item,
// and a department's areas, are deleted with it or given another item, as the
// user answers; every appointment changes through storeAppointment. After a
// deletion the book's modified and backupMade flags are cleared: the backup
// PLAN.TE~ would bring back appointments of an item that no longer exists.
//
// What was stored before a later step fails or is cancelled stays stored. The
// lists stay in step with their files and with the appointments: an item is
// taken out of its list only when every appointment (and area) that referred
// to it has been changed, and when its list cannot be written the item stays
// in memory too, so no appointment and no area ever refers to an item that is
// gone.

#pragma once
#include <cstdint>
#include <string_view>

#include "appointments/book_context.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"

namespace appointments {

// What happens to what refers to an item being deleted.
enum class Affected { Cancel = 0, Delete = 1, Reassign = 2 };

// The questions LOESCHABT and LOESCHBEREICH (realised in ui/master_data).
class DeletionQuestions {
public:
    virtual ~DeletionQuestions() = default;
    // Delete (radio 102), Reassign (radio 103) or Cancel, for the department or
    // area with this name.
    virtual Affected askDepartment(std::string_view name) = 0;
    virtual Affected askArea(std::string_view name) = 0;
};

struct DeletionContext {
    // The book, who hears of its changes, the areas (the same list as `areas`),
    // the calendar and the working hours, for storeAppointment.
    BookContext store;
    master_data::DepartmentList& departments;
    master_data::AreaList& areas;
    const master_data::ListFiles& listFiles;
    DeletionQuestions& questions;
};

// The first step asks what happens to the appointments of item `number`; when
// no appointment refers to it the answer is Delete without a question. The
// second step (a department's areas) always asks. On Reassign the user chooses
// the new item (ABTSEL or BERSEL), which must differ from `number` ("Diese
// Abteilung soll doch gelöscht werden!", "Dieser Bereich soll doch gelöscht
// werden!"), and `number` becomes it. A cancelled choice, or a failure to look
// in the index, is Cancel.
Affected askAffected(DeletionContext& context, const master_data::DepartmentList& list,
                     std::int16_t& number, bool secondStep);
Affected askAffected(DeletionContext& context, const master_data::AreaList& list,
                     std::int16_t& number, bool secondStep);

// The last area is refused ("Es dürfen nicht alle Bereiche gelöscht werden!").
// True when the area was removed from its list and the list written.
bool deleteArea(DeletionContext& context, std::int16_t number);
// The last department is refused ("Es dürfen nicht alle Abteilungen gelöscht
// werden!"). Its appointments are dealt with first, then its areas (each
// deleted through deleteArea, or moved together to another department). True
// when the department was removed from its list and the list written.
bool deleteDepartment(DeletionContext& context, std::int16_t number);

}  // namespace appointments
