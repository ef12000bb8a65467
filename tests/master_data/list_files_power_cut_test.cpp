// Power cuts while the department list is saved twice: after a cut at any
// point the list file and its backup read without damage, and the list is the
// last one the user was told is saved (or a later one).

#include <gtest/gtest.h>

#include "master_data/list_files.h"
#include "support/answering_services.h"
#include "support/power_cut_fixture.h"

namespace {

using master_data::DepartmentList;

// States are compared by names and their order alone; the item numbers play no part.
std::vector<std::string> namesOf(const DepartmentList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) {
        names.push_back(list.itemAt(i)->name);
    }
    return names;
}

TEST(ListPowerCut, SavingTheListLosesNothing) {
    const bool ascii = true;
    // The index is the progress of the run: 0 is on the disk beforehand, 1 follows the first save
    // and 2 the second.
    const std::vector<std::vector<std::string>> states = {{"Vertrieb", "Verwaltung"},
                                                          {"Vertrieb", "Verwaltung", "Neu"},
                                                          {"Vertrieb", "Buero", "Neu"}};
    int told = 0;  // the last state the user was told is saved
    support::PowerCutScenario scenario;
    scenario.prepare = [&](platform::MemoryFileSystem& disk) {
        disk.makeDirectory("/p");
        DepartmentList list;
        for (const std::string& name : states[0]) {
            master_data::Department d = list.newItem();
            d.name = name;
            list.add(d);
        }
        // The first state is put on the disk directly, without saveList, so no backup exists when
        // the run starts.
        const auto bytes = master_data::encodeList(list, ascii);
        disk.putFile("/p/PLAN.ABT", std::string(bytes.begin(), bytes.end()));
    };
    scenario.run = [&](platform::FileSystem& files) {
        // The scenario is run again for other cut points, and verify reads this variable
        // afterwards, so a value from an earlier run must not remain.
        told = 0;
        support::AnsweringServices ui;
        const master_data::ListFiles where{files, ui, "/p", ascii};
        DepartmentList list;
        master_data::loadList(where, list);
        // A cut during loading leaves another list in memory. Saving that would test the wrong
        // thing, so the run ends with nothing told.
        if (namesOf(list) != states[0]) {
            return;
        }
        master_data::Department d = list.newItem();
        d.name = "Neu";
        list.add(d);
        if (!master_data::saveList(where, list)) {
            return;
        }
        told = 1;
        // The second change keeps the count and alters only "Verwaltung", so states 1 and 2 differ
        // in one name.
        list.itemAt(1)->name = "Buero";
        if (master_data::saveList(where, list)) {
            told = 2;
        }
    };
    scenario.verify = [&](platform::MemoryFileSystem& disk) -> std::vector<std::string> {
        support::AnsweringServices ui;
        const master_data::ListFiles where{disk, ui, "/p", ascii};
        DepartmentList list;
        master_data::loadList(where, list);
        // Loading reports damage as a message, so any message here means that the file could not
        // be read.
        if (!ui.messages.empty()) {
            return {"the list file does not read"};
        }
        const auto names = namesOf(list);
        bool known = false;
        // A save can be complete on the disk before its success is reported. With told at 1,
        // states 1 and 2 are both accepted, while state 0 would be a loss.
        for (int s = told; s < 3; ++s) {
            known = known || names == states[static_cast<std::size_t>(s)];
        }
        if (!known) {
            return {"the list is not the one saved last"};
        }
        // A cut may come before the backup exists, so a missing one is accepted. One that exists
        // must decode without error, whatever state it holds.
        if (const std::string* backup = disk.fileContent("/p/PLAN.AB~")) {
            DepartmentList old;
            if (master_data::decodeList(std::vector<std::uint8_t>(backup->begin(), backup->end()),
                                        ascii, old) != master_data::DecodeError::None) {
                return {"the backup is damaged"};
            }
        }
        return {};
    };
    support::expectNoLoss("list save", support::runWithEveryCut(scenario), 8);
}

}  // namespace
