// The menu PLANMEN and the accelerators PLANACC: the tree a user sees, and every
// key reaching its command through the frame.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resources/menu_table.h"
#include "shell/fake_main_frame_window.h"
#include "shell/main_frame.h"
#include "support/fake_services.h"

namespace {

using platform::Key;
using platform::MenuEntry;
using platform::Modifiers;

// One command entry of the table with its surroundings, in a shape that compares field by field
// with a row of kExpectedMenu.
struct SeenCommand {
    std::string path;  // the popups above it, joined by " > "
    int id;
    std::string text;
    // Starts false; walk() sets it afterwards, when the entry that follows the command turns out
    // to be a separator.
    bool separatorAfter;
};

// Walks the flat table as the frame builds it and checks that every popup ends.
std::vector<SeenCommand> walk(std::span<const platform::MenuItem> menu,
                              std::vector<std::string>* topLevel) {
    std::vector<SeenCommand> seen;
    // Used as a stack of the open popups: a Popup entry pushes its text, an End entry pops it, and
    // a command's path is whatever lies on the stack when it is met.
    std::vector<std::string> path;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const auto& item = menu[i];
        switch (item.kind) {
            case MenuEntry::Popup:
                // Has to be asked before the push below: an empty stack means that this popup
                // stands in the menu bar itself. "&Planung" inside "&Termine" is therefore not
                // collected. Callers that don't need the list pass nullptr.
                if (path.empty() && topLevel != nullptr) {
                    topLevel->emplace_back(item.text);
                }
                path.emplace_back(item.text);
                break;
            case MenuEntry::End:
                EXPECT_FALSE(path.empty()) << "End without popup at entry " << i;
                // EXPECT_FALSE lets the walk go on after a failure, and pop_back() on an empty
                // vector is undefined, so the condition is tested again here.
                if (!path.empty()) {
                    path.pop_back();
                }
                break;
            case MenuEntry::Separator:
                EXPECT_FALSE(path.empty()) << "separator in the menu bar at entry " << i;
                // The test for i > 0 keeps menu[i - 1] inside the table. A separator right after a
                // Popup, an End or another separator fails here.
                EXPECT_TRUE(i > 0 && menu[i - 1].kind == MenuEntry::Command)
                    << "separator not after a command at entry " << i;
                // With a command directly before the separator, the last element of seen is that
                // command. Otherwise the mark would land on an unrelated earlier one.
                if (!seen.empty() && i > 0 && menu[i - 1].kind == MenuEntry::Command) {
                    seen.back().separatorAfter = true;
                }
                break;
            case MenuEntry::Command: {
                EXPECT_FALSE(path.empty()) << "command " << item.id << " in the menu bar";
                std::string joined;
                for (const auto& part : path) {
                    // The first part gets no prefix, so "&Termine" and "&Planung" give "&Termine >
                    // &Planung", the form used in kExpectedMenu.
                    joined += (joined.empty() ? "" : " > ") + part;
                }
                seen.push_back({joined, item.id, std::string(item.text), false});
                break;
            }
        }
    }
    EXPECT_TRUE(path.empty()) << "popups left open at the end of the table";
    return seen;
}

// A row of the expected menu. Separators are not part of it; they are listed by command id in
// kSeparatorsAfter.
struct ExpectedCommand {
    const char* path;
    int id;
    const char* text;
};

// The menu as the user's manual describes it, item by item in menu order.
const ExpectedCommand kExpectedMenu[] = {
    {"&Datei", 101, "&Abteilung..."},
    {"&Datei", 102, "B&ereich..."},
    {"&Datei", 103, "Arbeits&tag einrichten..."},
    {"&Datei", 162, "E&rinnerungen..."},
    {"&Datei", 161, "&Importieren (iCalendar)..."},
    {"&Datei", 138, "&Zeichensatz..."},
    {"&Datei", 104, "&Packen"},
    {"&Datei", 24340, "&Beenden"},
    {"&Termine", 105, "&Neu...\tF2"},
    {"&Termine", 106, "&Bearbeiten...\tEINGABETASTE"},
    {"&Termine", 108, "&Datum ändern..."},
    {"&Termine", 134, "&Ausschneiden\tUMSCHALT+ENTF"},
    {"&Termine", 135, "&Kopieren\tSTRG+EINFG"},
    {"&Termine", 136, "&Einfügen\tUMSCHALT+EINFG"},
    {"&Termine", 137, "&Löschen\tSTRG+ENTF"},
    {"&Termine", 110, "&Suchen..."},
    {"&Termine", 111, "&Freien Termin suchen..."},
    {"&Termine > &Planung", 112, "&Datei..."},
    {"&Termine > &Planung", 114, "&Liste..."},
    {"&Termine > &Planung", 115, "&Vorschau"},
    {"&Anzeige > &Liste", 116, "&Neu...\tF3"},
    {"&Anzeige > &Liste", 117, "&Vorhergehender Zeitraum\tUMSCHALT+TAB"},
    {"&Anzeige > &Liste", 118, "&Folgender Zeitraum\tTAB"},
    {"&Anzeige > &Liste", 119, "&Drucken..."},
    {"&Anzeige > &Liste", 120, "Drucker&installation..."},
    {"&Anzeige > &Liste", 160, "&Exportieren (iCalendar)..."},
    {"&Anzeige > &Übersicht", 131, "&Neu...\tF4"},
    {"&Anzeige > &Übersicht", 132, "&Vorhergehender Tag\tUMSCHALT+TAB"},
    {"&Anzeige > &Übersicht", 133, "&Folgender Tag\tTAB"},
    {"&Kalender", 121, "&Anzeigen\tF9"},
    {"&Kalender", 122, "&Info-Fenster\tSTRG+F9"},
    {"&Kalender", 124, "&Berechnungen\tUMSCHALT+F9"},
    {"&Kalender > Ände&rn", 126, "&Wochentage..."},
    {"&Kalender > Ände&rn", 127, "&Monate..."},
    {"&Kalender > Ände&rn", 128, "Wochen&ende..."},
    {"&Kalender > Ände&rn", 129, "&Feiertage..."},
    {"&Kalender > Ände&rn", 130, "&Speichern\tUMSCHALT+F2"},
    {"&Fenster", 24336, "&Nebeneinander\tUMSCHALT+F5"},
    {"&Fenster", 24337, "&Überlappend\tUMSCHALT+F4"},
    {"&Fenster", 24335, "&Symbole anordnen"},
    {"&Fenster", 24338, "&Alle schließen"},
    {"&Hilfe", 146, "Inde&x\tF1"},
    {"&Hilfe", 139, "&Hilfe zur Hilfe"},
    {"&Hilfe", 140, "&Abteilungen und Bereiche"},
    {"&Hilfe", 141, "&Kalender"},
    {"&Hilfe", 142, "Kalender &ändern"},
    {"&Hilfe", 143, "&Termine"},
    {"&Hilfe", 144, "&Wiedervorlage"},
    {"&Hilfe", 145, "&Planung"},
    {"&Hilfe", 150, "&Info über Kordavin"},
};

// Looked up by id alone, whatever the popup. A new separator in the menu needs its preceding
// command's id here, but the order of the ids doesn't matter.
const int kSeparatorsAfter[] = {162, 161, 104, 108, 137, 111, 114, 118, 120, 124, 139, 145};

TEST(PlanMenu, ItemsTextsAndPopupsInOrder) {
    std::vector<std::string> topLevel;
    const auto seen = walk(resources::planMenu(), &topLevel);
    // The parentheses around the vector are needed: without them the preprocessor would split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(topLevel, (std::vector<std::string>{"&Datei", "&Termine", "&Anzeige", "&Kalender",
                                                  "&Fenster", "&Hilfe"}));
    // The position counts from zero over the menu bar, so "&Fenster" is at 4. A popup inserted
    // before it moves the position, and the constant must move along.
    EXPECT_EQ(topLevel.at(resources::kWindowMenuPosition), "&Fenster");
    // ASSERT rather than EXPECT, because the loop reads both lists with the same index and would
    // run past the shorter one if the sizes differed.
    ASSERT_EQ(seen.size(), std::size(kExpectedMenu));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(kExpectedMenu[i].id);
        EXPECT_EQ(seen[i].path, kExpectedMenu[i].path);
        EXPECT_EQ(seen[i].id, kExpectedMenu[i].id);
        EXPECT_EQ(seen[i].text, kExpectedMenu[i].text);
    }
}

// Works in both directions for the commands of the menu: a listed command without a separator
// fails, and so does a separator after a command that is not listed.
TEST(PlanMenu, SeparatorsStandExactlyAfterTheirItems) {
    const auto seen = walk(resources::planMenu(), nullptr);
    for (const auto& command : seen) {
        SCOPED_TRACE(command.id);
        const bool expected = std::find(std::begin(kSeparatorsAfter), std::end(kSeparatorsAfter),
                                        command.id) != std::end(kSeparatorsAfter);
        EXPECT_EQ(command.separatorAfter, expected);
    }
}

// A key with its exact modifiers and the command it must give; empty braces mean that no modifier
// is held.
struct KeyCase {
    const char* name;
    Key key;
    Modifiers modifiers;
    int command;
};
// TAB, UMSCHALT+TAB and EINGABETASTE appear in menu texts but have no row here. TAB alone stands
// beside both 118 and 133, so a table from key to a single id could not serve it.
const KeyCase kKeys[] = {
    {"F2", Key::F2, {}, 105},
    {"Shift+Delete", Key::Delete, {.shift = true}, 134},
    {"Ctrl+Insert", Key::Insert, {.control = true}, 135},
    {"Shift+Insert", Key::Insert, {.shift = true}, 136},
    {"Ctrl+Delete", Key::Delete, {.control = true}, 137},
    {"F3", Key::F3, {}, 116},
    {"F4", Key::F4, {}, 131},
    {"F9", Key::F9, {}, 121},
    {"Ctrl+F9", Key::F9, {.control = true}, 122},
    {"Shift+F9", Key::F9, {.shift = true}, 124},
    {"Shift+F2", Key::F2, {.shift = true}, 130},
    {"Shift+F5", Key::F5, {.shift = true}, 24336},
    {"Shift+F4", Key::F4, {.shift = true}, 24337},
    {"F1", Key::F1, {}, 146},
};

TEST(PlanAccelerators, EveryKeyReachesItsCommandThroughTheFrame) {
    // Catches an accelerator that was added to the resources without a row in kKeys; the loop
    // catches the opposite case and wrong ids.
    EXPECT_EQ(resources::planAccelerators().size(), std::size(kKeys));
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.name);
        // Services, window and frame are built afresh for each key, so no handler or enabled
        // command carries over from the row before.
        support::FakeServices ui;
        fixture::FakeMainFrameWindow window;
        shell::MainFrame frame(ui, window);
        window.setHandler(frame);
        frame.create(false);
        frame.loadAccelerators();
        // A command that the frame may have grayed is enabled so that only the key is tested.
        window.setCommandEnabled(c.command, true);
        int reached = 0;
        frame.setHandler(c.command, [&] { ++reached; });
        window.press(c.key, c.modifiers);
        // Exactly one call is expected, so a key that is delivered twice fails just like one that
        // is lost.
        EXPECT_EQ(reached, 1);
        // Asks the table directly, without the frame. If only the count above fails, the fault
        // lies on the way from the window to the handler and not in the table.
        EXPECT_EQ(resources::acceleratorCommand(c.key, c.modifiers), c.command);
    }
}

// Modifiers must match exactly, and 0 means no command. F9 has rows for no modifier, for Ctrl and
// for Shift, yet Shift and Ctrl together find none of them.
TEST(PlanAccelerators, OtherModifiersGiveNoCommand) {
    EXPECT_EQ(resources::acceleratorCommand(Key::F2, {.control = true}), 0);
    EXPECT_EQ(resources::acceleratorCommand(Key::F9, {.shift = true, .control = true}), 0);
    EXPECT_EQ(resources::acceleratorCommand(Key::Insert, {}), 0);
    EXPECT_EQ(resources::acceleratorCommand(Key::F1, {.shift = true}),
              0);  // help mode, not the index
}

TEST(CommandGroups, HoldTheirCommands) {
    using platform::CommandGroup;
    // Copies the span into a vector, because std::span has no operator== for EXPECT_EQ to use.
    auto ids = [](CommandGroup group) {
        const auto span = resources::commandGroup(group);
        return std::vector<int>(span.begin(), span.end());
    };
    // The comparison includes the order within a group. A command may belong to several groups:
    // 106 is in both List and Overview.
    EXPECT_EQ(ids(CommandGroup::List),
              (std::vector<int>{106, 108, 119, 114, 115, 134, 135, 137, 160}));
    EXPECT_EQ(ids(CommandGroup::Overview), (std::vector<int>{106, 132, 133}));
    EXPECT_EQ(ids(CommandGroup::ListPeriod), (std::vector<int>{118, 117}));
}

}  // namespace
