// shell/help_contexts.h
//
// Every help context number the program asks the help viewer for, with where
// the request comes from: the viewer's contents and help on help, the parts of
// a window frame in help mode, the menu commands that have topics of their own,
// and the topic of every registered window and dialog (form_registry.h). The
// help-file tests demand a topic for each entry, so a new window, dialog or
// command without a topic fails them.

#pragma once
#include <string>
#include <vector>

namespace shell {

struct HelpContextUse {
    int context;
    std::string source;  // for a test's message: "menu command 101", "form EDITTERM" ...
};

std::vector<HelpContextUse> helpContextsOpened();

}  // namespace shell
