/*
 * Collects the window, help and printer wording for the platform layer from the string table and
 * turns a help file fault into a readable message. desktopTexts loads the strings at once and
 * hands helpFileErrorText along as describeError, so a fault message is put together only when
 * that function is called. There the fault picks a row of kFaultTexts, the row gives the string
 * number, and the numbers in the error fill the placeholders. No state is kept between calls.
 */
#include "resources/desktop_texts.h"

#include <algorithm>

#include "resources/string_table.h"

namespace resources {
namespace {

// Numbers of the strings in strings_platform.inc.
enum : int {
    // Only the first name of each run has a number and the rest count up from it, so kRetry is
    // 1904 and kHelpSeeAlso 1917. A name inserted in mid-run shifts the later ones of that run
    // away from their strings.
    kOk = 1900,
    kCancel,
    kYes,
    kNo,
    kRetry,
    kDefaultCaption,
    kFatalCaption,
    kProgressCancel,
    kHelpCaption = 1910,
    kHelpSearch,
    kHelpContents,
    kHelpBack,
    kHelpNoMatch,
    kHelpSeveralMatch,
    kHelpNoTopic,
    kHelpSeeAlso,
    kPrinterSetup = 1920,
    kPrinterFont,
    kPrinterPreview,
    kHelpNotFound = 1930,
    kHelpUnreadable,
    kHelpTooLarge,
    kHelpBadLine,
    kHelpMissingTarget,
    kHelpNulCharacter = 1940,
    kHelpBadContext,
    kHelpDuplicateContext,
    kHelpNoTitle,
    kHelpTextBeforeFirstTopic,
    kHelpEmptyKeyword,
    kHelpBadReference,
    kHelpUnknownTag,
};

// `text` with its first "%s" or "%d" replaced by `value`.
std::string filled(std::string text, std::string_view value) {
    // find gives npos, the largest size_t, for a missing placeholder, so min picks the earlier one
    // present and stays npos when there is neither.
    const std::size_t at = std::min(text.find("%s"), text.find("%d"));
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// The string of each fault; what is wrong with one line goes into kHelpBadLine.
struct FaultText {
    platform::HelpFileFault fault;
    int string;
    bool ofLine;
};
constexpr FaultText kFaultTexts[] = {
    {platform::HelpFileFault::NotFound, kHelpNotFound, false},
    {platform::HelpFileFault::Unreadable, kHelpUnreadable, false},
    {platform::HelpFileFault::TooLarge, kHelpTooLarge, false},
    {platform::HelpFileFault::MissingTarget, kHelpMissingTarget, false},
    {platform::HelpFileFault::NulCharacter, kHelpNulCharacter, true},
    {platform::HelpFileFault::BadContext, kHelpBadContext, true},
    {platform::HelpFileFault::DuplicateContext, kHelpDuplicateContext, true},
    {platform::HelpFileFault::NoTitle, kHelpNoTitle, true},
    {platform::HelpFileFault::TextBeforeFirstTopic, kHelpTextBeforeFirstTopic, true},
    {platform::HelpFileFault::EmptyKeyword, kHelpEmptyKeyword, true},
    {platform::HelpFileFault::BadReference, kHelpBadReference, true},
    {platform::HelpFileFault::UnknownTag, kHelpUnknownTag, true},
};

}  // namespace

std::string helpFileErrorText(const platform::HelpFileError& error) {
    for (const FaultText& f : kFaultTexts) {
        if (f.fault == error.fault) {
            // The number (error code, context, referring topic) fills the first
            // placeholder, the missing topic the second.
            const std::string text = filled(loadStringWith(f.string, std::to_string(error.number)),
                                            std::to_string(error.target));
            // The line number has to go in first, because each call fills the first placeholder
            // still left; the reason goes in last and is not searched again.
            return f.ofLine ? filled(loadStringWith(kHelpBadLine, std::to_string(error.line)), text)
                            : text;
        }
    }
    // A fault without a row in kFaultTexts ends here with an empty message.
    return {};
}

// Designated initializers must follow the order in which the structs declare their members, so a
// reordering there has to be repeated here.
platform::DesktopTexts desktopTexts() {
    return {
        .boxes = {.ok = loadString(kOk),
                  .cancel = loadString(kCancel),
                  .yes = loadString(kYes),
                  .no = loadString(kNo),
                  .retry = loadString(kRetry),
                  .defaultCaption = loadString(kDefaultCaption),
                  .fatalCaption = loadString(kFatalCaption),
                  .progressCancel = loadString(kProgressCancel)},
        .help = {.caption = loadString(kHelpCaption),
                 .searchLabel = loadString(kHelpSearch),
                 .contents = loadString(kHelpContents),
                 .back = loadString(kHelpBack),
                 .noMatch = loadString(kHelpNoMatch),
                 .severalMatch = loadString(kHelpSeveralMatch),
                 .noTopic = loadString(kHelpNoTopic),
                 .seeAlso = loadString(kHelpSeeAlso),
                 .describeError = helpFileErrorText},
        .printer = {.setupCaption = loadString(kPrinterSetup),
                    .fontCaption = loadString(kPrinterFont),
                    .previewCaption = loadString(kPrinterPreview)},
    };
}

}  // namespace resources
