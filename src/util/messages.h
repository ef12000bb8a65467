// util/messages.h
//
// The messages every subsystem shows: the input/output error dialog with its
// retry question, the fixed messages for low memory and collection errors, a
// message by its string number or under "Achtung!", and the hourglass cursor.
// Everything goes through the Services that are passed in; nothing here keeps
// state.

#pragma once
#include <string>
#include <string_view>

#include "platform/services.h"

namespace util {

// The results of the input/output error dialog, with the numbers callers store.
// Callers repeat the failed operation only on Retry and treat No and Cancel alike
// unless they say otherwise.
enum class IoErrorChoice { Retry = 10000, No = 7, Cancel = 10001 };

// The error text for a code of the file layer (2 file not found ... 162 hardware
// fault); any other code, the record store's 1000 to 1005 included, gives
// "Unbekannter Fehler (<code>)". ANSI.
std::string ioErrorText(int code);

// Shows the arrow cursor and a stop box with Yes, No and Cancel whose text is the
// reason and the file name (at most 79 characters) and whose caption is
// ioErrorText(code) + " - Wiederholen?"; then shows the cursor that was there
// before. The file name is a path as the file system gives it (UTF-8); the box
// shows it in ANSI, a character ANSI cannot hold as "?".
IoErrorChoice ioErrorDialog(platform::Services& services, int code, std::string_view fileName);

// "Zuwenig Speicherplatz!" (the string kOutOfMemoryString), warning icon, the
// system's caption.
inline constexpr int kOutOfMemoryString = 1000;
void outOfMemoryMessage(platform::Services& services);

// "Listenfehler!" with caption "Fehler" and no icon: how every collection of the
// program reports an access outside its items.
void listErrorMessage(platform::Services& services);

// The string `textId` (at most 100 characters) with caption `captionId` (at most
// 50; 0 gives the system's caption), warning icon.
void messageById(platform::Services& services, int textId, int captionId);

// The string `textId`, whole, under the caption "Achtung!" (string 40) with the
// icon given and an OK button: how a refused entry or step is told.
void attentionMessage(platform::Services& services, int textId, platform::Icon icon);

// Shows the hourglass and returns the cursor shown before; hourglassOff shows it again.
platform::Cursor hourglassOn(platform::Services& services);
void hourglassOff(platform::Services& services, platform::Cursor previous);

// The hourglass for the lifetime of the object.
class HourglassCursor {
public:
    explicit HourglassCursor(platform::Services& services)
        : m_services(services), m_previous(hourglassOn(services)) {}
    ~HourglassCursor() { hourglassOff(m_services, m_previous); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    platform::Services& m_services;
    platform::Cursor m_previous;
};

}  // namespace util
