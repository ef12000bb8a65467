// platform/help_file.h
//
// The help file Kordavin.HLP: a UTF-8 text of topics, each opened by a line
// "@topic <context number> <title>", optionally followed by "@keywords a; b; c"
// and "@see <number> <number> ...", then the topic's text in paragraphs
// separated by blank lines. Lines starting with "#" before the first topic are
// comments. Context number 0 is the contents page that the index opens with,
// 1 the help on using help. Layout and an example: docs/formats/help-file.md.
//
// The reader is for the help viewer (the Qt one and kdwtool): it parses the
// text, finds a topic by number or keyword and lists the index. The file comes
// from disk and is checked like any other: a malformed line makes the whole
// file fail with the line number, never a half-read topic list. Texts of the
// parsed file are ANSI like every text in memory.

#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

inline constexpr int kHelpContentsContext = 0;
inline constexpr int kHelpOnHelpContext = 1;
inline constexpr const char* kHelpFileName = "Kordavin.HLP";
// A help file larger than this is refused rather than read into memory.
inline constexpr std::size_t kMaxHelpFileSize = 4 * 1024 * 1024;

struct HelpTopic {
    int context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<std::string> paragraphs;  // each one line of text; "- " starts a list item
    std::vector<int> seeAlso;
};

// One line of the index: a title or keyword and the topic it leads to.
struct HelpIndexEntry {
    std::string text;
    int context = 0;
    friend bool operator==(const HelpIndexEntry&, const HelpIndexEntry&) = default;
};

// Why a help file was refused. The reader names the fault and where it is;
// the caller words it (the texts are in the string table, above this layer).
enum class HelpFileFault {
    None,
    // Loading: `number` holds the file layer's error code for Unreadable.
    NotFound,
    Unreadable,
    TooLarge,
    // A malformed line (`line`); `number` holds the context for DuplicateContext.
    NulCharacter,
    BadContext,
    DuplicateContext,
    NoTitle,
    TextBeforeFirstTopic,
    EmptyKeyword,
    BadReference,
    UnknownTag,
    // Topic `number` refers to the missing topic `target`.
    MissingTarget,
};

struct HelpFileError {
    HelpFileFault fault = HelpFileFault::None;
    std::size_t line = 0;  // 1-based; 0 when the fault is not one line's
    int number = 0;
    int target = 0;
    friend bool operator==(const HelpFileError&, const HelpFileError&) = default;
};

class HelpFile {
public:
    // Parses the UTF-8 text. On failure `error` (if given) says what is wrong
    // and where, and nothing is returned.
    static std::optional<HelpFile> parse(std::string_view utf8, HelpFileError* error = nullptr);

    // Reads and parses the file at `path`. Errors: NotFound (missing),
    // Unreadable with the error code, TooLarge, or the parse error.
    static std::optional<HelpFile> load(platform::FileSystem& files, const std::string& path,
                                        HelpFileError* error = nullptr);

    [[nodiscard]] const std::vector<HelpTopic>& topics() const { return m_topics; }
    [[nodiscard]] const HelpTopic* topic(int context) const;

    // The topics whose keyword or title equals `keyword` (ANSI), ignoring letter
    // case; when none does, those with a keyword or title that starts with it.
    // In the order of the file.
    [[nodiscard]] std::vector<const HelpTopic*> findKeyword(std::string_view keyword) const;

    // Every title and keyword with its topic, in alphabetical order (umlauts
    // sorted with their base letter), without the contents and help-on-help pages.
    // A keyword that leads to more than one topic names its topic's title in
    // brackets, so that no two entries read alike but lead to different topics.
    [[nodiscard]] std::vector<HelpIndexEntry> index() const;

private:
    std::vector<HelpTopic> m_topics;
};

// ANSI text with a-z, and the umlauts, folded to lower case.
std::string helpFold(std::string_view ansi);

}  // namespace platform
