/*
 * Turns error codes and string numbers into message boxes and switches the mouse cursor.
 * ioErrorDialog takes its reason from ioErrorText and translates the answer into a choice for the
 * caller; the other boxes have only OK and their answer is ignored. The cursor to be restored is
 * held by the caller, not here.
 */
#include "util/messages.h"

#include "platform/charset.h"
#include "resources/string_table.h"

namespace util {
namespace {

constexpr std::size_t kMaxFileNameShown = 79;
constexpr int kMaxMessageText = 100;
constexpr int kMaxMessageCaption = 50;
constexpr int kUnknownErrorString = 17;
constexpr int kCaptionAttention = 40;
constexpr int kListErrorString = 1001;
constexpr int kListErrorCaptionString = 1002;

struct ErrorText {
    int code;
    int stringId;
};

// Each pair is a code and its string number, two separate ranges: code 17 gives string 6, while
// string 17 is the text for codes not listed. Several codes may share a string, as 155, 157, 158
// and 161 do.
constexpr ErrorText kErrorTexts[] = {
    {2, 1},    {3, 2},    {4, 3},    {5, 4},    {6, 5},    {17, 6},   {100, 7},
    {101, 8},  {150, 9},  {151, 10}, {152, 11}, {154, 12}, {155, 13}, {157, 13},
    {158, 13}, {161, 13}, {156, 14}, {160, 15}, {162, 16},
};

}  // namespace

std::string ioErrorText(int code) {
    for (const auto& entry : kErrorTexts) {
        if (entry.code == code) {
            return resources::loadString(entry.stringId);
        }
    }
    return resources::loadString(kUnknownErrorString) + " (" + std::to_string(code) + ")";
}

IoErrorChoice ioErrorDialog(platform::Services& services, int code, std::string_view fileName) {
    // The box may come up in the middle of a copy under the hourglass; the arrow shows that an
    // answer is awaited, and the hourglass returns afterwards.
    const platform::Cursor previous = services.setCursor(platform::Cursor::Arrow);
    platform::Message message;
    // The window manager cuts a long caption, so the reason stands in the body
    // too, above the file's name.
    const std::string reason = ioErrorText(code);
    // Cut after converting, so the cut never splits a UTF-8 sequence.
    message.text = reason + ":\n" + platform::utf8ToAnsi(fileName).substr(0, kMaxFileNameShown);
    message.caption = reason + " - Wiederholen?";
    message.icon = platform::Icon::Error;
    message.buttons = platform::Buttons::YesNoCancel;
    const platform::Answer answer = services.messageBox(message);
    services.setCursor(previous);
    switch (answer) {
        case platform::Answer::Yes:
            return IoErrorChoice::Retry;
        case platform::Answer::No:
            return IoErrorChoice::No;
        // Any answer other than Yes or No counts as Cancel, the choice that stops the work.
        default:
            return IoErrorChoice::Cancel;
    }
}

void outOfMemoryMessage(platform::Services& services) {
    services.messageBox({resources::loadString(kOutOfMemoryString), "", platform::Icon::Warning,
                         platform::Buttons::Ok});
}

void listErrorMessage(platform::Services& services) {
    services.messageBox({resources::loadString(kListErrorString),
                         resources::loadString(kListErrorCaptionString), platform::Icon::None,
                         platform::Buttons::Ok});
}

void messageById(platform::Services& services, int textId, int captionId) {
    platform::Message message;
    message.text = resources::loadString(textId, kMaxMessageText);
    // With 0 the caption stays empty, which stands for the system's own.
    if (captionId != 0) {
        message.caption = resources::loadString(captionId, kMaxMessageCaption);
    }
    message.icon = platform::Icon::Warning;
    message.buttons = platform::Buttons::Ok;
    services.messageBox(message);
}

void attentionMessage(platform::Services& services, int textId, platform::Icon icon) {
    services.messageBox({resources::loadString(textId), resources::loadString(kCaptionAttention),
                         icon, platform::Buttons::Ok});
}

// Keep the result for hourglassOff: with nested use the inner pair then brings back the outer
// hourglass instead of an arrow.
platform::Cursor hourglassOn(platform::Services& services) {
    return services.setCursor(platform::Cursor::Hourglass);
}

void hourglassOff(platform::Services& services, platform::Cursor previous) {
    services.setCursor(previous);
}

}  // namespace util
