#include <gtest/gtest.h>

#include "appointments/item_chooser.h"
#include "platform/charset.h"
#include "resources/forms_lists.h"
#include "support/fake_services.h"

namespace {

using appointments::NoSelection;
using resources::kItemSelectList;
using resources::kItemSelectTitle;
using support::FakeDialog;

appointments::DepartmentList departments() {
    appointments::DepartmentList list;
    for (auto [number, name] :
         {std::pair<std::int16_t, const char*>{5, "Verwaltung"}, {2, "Einkauf"}, {9, "Lager"}}) {
        appointments::Department d;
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
        EXPECT_EQ(d.selectedIndex(kItemSelectList), 0);
        EXPECT_EQ(d.text(kItemSelectTitle), "Abteilung für den Termin");
        d.changeSelection(kItemSelectList, 2);
        d.press(platform::kIdOk);
    });
    EXPECT_EQ(
        appointments::chooseItem(ui, departments(), platform::ansi("Abteilung für den Termin")), 9);
}

TEST(ChooseItem, DoubleClickChoosesAndCancelChoosesNothing) {
    support::FakeServices ui;
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.doubleClick(kItemSelectList, 1); });
    EXPECT_EQ(appointments::chooseItem(ui, departments(), ""), 2);
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.press(platform::kIdCancel); });
    // Callers and stored appointments take 32767 for "nothing chosen".
    EXPECT_EQ(appointments::chooseItem(ui, departments(), ""), 32767);
}

TEST(ChooseItem, AreasUseTheirOwnTemplate) {
    support::FakeServices ui;
    appointments::AreaList areas;
    appointments::Area a;
    a.number = 12;
    a.name = "Labor";
    areas.add(a);
    ui.expectDialog("BERSEL", [](FakeDialog& d) {
        EXPECT_EQ(d.text(resources::kItemSelectLabel), "&Bereich:");
        EXPECT_EQ(d.text(kItemSelectTitle), std::string(255, 'T'));
        d.press(platform::kIdOk);
    });
    EXPECT_EQ(appointments::chooseItem(ui, areas, std::string(300, 'T')), 12);
    EXPECT_EQ(resources::berselForm().caption, "Bereich auswählen");
    EXPECT_EQ(resources::abtselForm().caption, "Abteilung auswählen");
}

TEST(ChooseItem, AnEmptyListGivesNoSelection) {
    support::FakeServices ui;
    ui.expectDialog("ABTSEL", [](FakeDialog& d) { d.press(platform::kIdOk); });
    EXPECT_EQ(appointments::chooseItem(ui, appointments::DepartmentList{}, "x"), NoSelection);
}

}  // namespace
