/*
 * Runs the chooser against scripted dialogs and checks the number it returns. A test first
 * registers a script under the template name, then calls chooseItem; the script inspects the
 * controls and ends the dialog by a button or a double click. The selected row is turned into the
 * number of the item at that position, and the same value for "nothing chosen" covers both Cancel
 * and an empty list.
 */
#include <gtest/gtest.h>

#include "master_data/item_chooser_dialog.h"
#include "platform/charset.h"
#include "support/fake_services.h"

namespace {

using master_data::kItemSelectList;
using master_data::kItemSelectTitle;
using master_data::NoSelection;
using support::FakeDialog;

// The numbers 5, 2 and 9 are unsorted and differ from the row indexes, so a result that is a row
// index or comes from a sorted list would be noticed.
master_data::DepartmentList departments() {
    master_data::DepartmentList list;
    for (auto [number, name] :
         {std::pair<std::int16_t, const char*>{5, "Verwaltung"}, {2, "Einkauf"}, {9, "Lager"}}) {
        master_data::Department d;
        d.number = number;
        d.name = name;
        list.add(d);
    }
    return list;
}

TEST(ChooseItem, OkGivesTheNumberOfTheSelectedName) {
    support::FakeServices ui;
    ui.expectDialog("ABTSEL", [](FakeDialog& d) {
        EXPECT_EQ(d.items(kItemSelectList),
                  (std::vector<std::string>{"Verwaltung", "Einkauf", "Lager"}));  // list order
        // The first row is selected from the start, so OK without a further choice takes the first
        // item.
        EXPECT_EQ(d.selectedIndex(kItemSelectList), 0);
        EXPECT_EQ(d.text(kItemSelectTitle), "Abteilung für den Termin");
        // Row 2 is "Lager", whose number 9 is the expected result.
        d.changeSelection(kItemSelectList, 2);
        d.press(platform::kIdOk);
    });
    EXPECT_EQ(
        master_data::chooseItem(ui, departments(), platform::ansi("Abteilung für den Termin")), 9);
}

TEST(ChooseItem, DoubleClickChoosesAndCancelChoosesNothing) {
    support::FakeServices ui;
    // The double click ends the dialog without OK; row 1 is "Einkauf" with number 2.
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.doubleClick(kItemSelectList, 1); });
    EXPECT_EQ(master_data::chooseItem(ui, departments(), ""), 2);
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.press(platform::kIdCancel); });
    // Callers and stored appointments take 32767 for "nothing chosen".
    EXPECT_EQ(master_data::chooseItem(ui, departments(), ""), 32767);
}

TEST(ChooseItem, AreasUseTheirOwnTemplate) {
    support::FakeServices ui;
    master_data::AreaList areas;
    master_data::Area a;
    a.number = 12;
    a.name = "Labor";
    areas.add(a);
    ui.expectDialog("BERSEL", [](FakeDialog& d) {
        EXPECT_EQ(d.text(master_data::kItemSelectLabel), "&Bereich:");
        // The title of 300 characters passed below arrives cut to 255.
        EXPECT_EQ(d.text(kItemSelectTitle), std::string(255, 'T'));
        d.press(platform::kIdOk);
    });
    EXPECT_EQ(master_data::chooseItem(ui, areas, std::string(300, 'T')), 12);
    EXPECT_EQ(master_data::berselForm().caption, "Bereich auswählen");
    EXPECT_EQ(master_data::abtselForm().caption, "Abteilung auswählen");
}

TEST(ChooseItem, AnEmptyListGivesNoSelection) {
    support::FakeServices ui;
    // OK is pressed although there is no row to select, so the result must not depend on a valid
    // row index.
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.press(platform::kIdOk); });
    EXPECT_EQ(master_data::chooseItem(ui, master_data::DepartmentList{}, "x"), NoSelection);
}

}  // namespace
