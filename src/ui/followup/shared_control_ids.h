// The ids of the controls that every follow-up kind dialog has (laid out by
// sharedControls, followup_controls.h); each template numbers them its own way.

#pragma once

namespace ui {

struct SharedControlIds {
    int exact;      // "Anzeigen"
    int before;     // "Werktag davor"
    int after;      // "Werktag danach"
    int skip;       // "&Überspringen"
    int count;      // edit, 3 characters
    int unlimited;  // check box
};

}  // namespace ui
