// LOESCHABT, LOESCHBEREICH: what happens to what refers to a department or an
// area being deleted.
//
// Static 101 names the item; radio 102 ("&Betroffene Bereiche löschen",
// "&Betroffene Termine löschen", checked at the start) deletes them with it,
// radio 103 ("&Deren Abteilung ändern", "&Deren Bereich ändern") gives them
// another item; O&k 1, &Abbruch 2, &Hilfe 500 (context 508).

#pragma once
#include "appointments/item_deletion.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

inline constexpr int kDeleteItemName = 101;
inline constexpr int kDeleteAffected = 102;
inline constexpr int kReassignAffected = 103;
inline constexpr int kDeleteQuestionHelp = 508;

const platform::FormTemplate& deleteDepartmentForm();  // LOESCHABT
const platform::FormTemplate& deleteAreaForm();        // LOESCHBEREICH

class DeletionDialogs final : public appointments::DeletionQuestions {
public:
    explicit DeletionDialogs(platform::Services& services) : m_services(services) {}
    appointments::Affected askDepartment(std::string_view name) override;
    appointments::Affected askArea(std::string_view name) override;

private:
    platform::Services& m_services;
};

}  // namespace ui
