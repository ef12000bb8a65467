/*
 * Turns the text of a help file into a list of topics and answers lookups on it. load() reads the
 * file into memory and hands the text to parse(), which goes through it line by line, converts
 * texts from UTF-8 to ANSI and stops at the first fault. Lookups then run over the parsed topics
 * in file order. findKeyword() and index() compare texts through helpFold(), so a search text has
 * to be ANSI as well. Topic pointers handed out lead into the HelpFile object and must not outlive
 * it.
 */
#include "platform/help_file.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "platform/charset.h"

namespace platform {
namespace {

constexpr std::string_view kTopicTag = "@topic";
constexpr std::string_view kKeywordsTag = "@keywords";
constexpr std::string_view kSeeTag = "@see";
// Context numbers of the program fit a 16-bit word; anything larger is a typo.
constexpr int kMaxContext = 65535;

// Takes '\r' off the end as well, so that files with CRLF and with LF line ends parse alike.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The tag must end the line or be followed by a blank, so "@topics 5" does not pass for "@topic".
bool hasTag(std::string_view line, std::string_view tag) {
    return line.starts_with(tag) && (line.size() == tag.size() || line[tag.size()] == ' ');
}

// The first word of `text` as a context number; the rest stays in `text`.
std::optional<int> takeNumber(std::string_view& text) {
    text = trim(text);
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars accepts a minus sign and reports a number too large for int through ec. The
    // digits must end at a blank, a tab or the end of the text: "12 Feiertage" gives 12 and leaves
    // " Feiertage", while "12a", "-3" and "70000" give nothing.
    if (ec != std::errc() || end == first || value < 0 || value > kMaxContext ||
        (end != last && *end != ' ' && *end != '\t')) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - first));
    return value;
}

// Sort key: folded, umlauts as their base letter, sharp s as "ss".
std::string sortKey(std::string_view ansi) {
    std::string key;
    // helpFold() has already lowered the capitals, so only the small umlauts need a case: "Übung"
    // is sorted as "ubung", "Straße" as "strasse".
    for (char c : helpFold(ansi)) {
        switch (static_cast<unsigned char>(c)) {
            case 0xE4:
                key += 'a';
                break;
            case 0xF6:
                key += 'o';
                break;
            case 0xFC:
                key += 'u';
                break;
            case 0xDF:
                key += "ss";
                break;
            default:
                key += c;
        }
    }
    return key;
}

}  // namespace

std::string helpFold(std::string_view ansi) {
    std::string folded(ansi);
    for (char& c : folded) {
        // Where char is signed, a byte such as 0xC4 is negative and would match none of the umlaut
        // values without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            c = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xC4 || byte == 0xD6 || byte == 0xDC) {  // Ä Ö Ü
            // The small umlaut lies 0x20 above its capital: 0xC4 becomes 0xE4.
            c = static_cast<char>(byte + 0x20);
        }
    }
    return folded;
}

std::optional<HelpFile> HelpFile::parse(std::string_view utf8, HelpFileError* error) {
    HelpFile file;
    // Context numbers of the topics read so far. It finds duplicates during the loop and missing
    // "@see" targets after it.
    std::set<int> seen;
    bool inParagraph = false;
    std::size_t lineNumber = 0;
    // Captures lineNumber by reference, so a fault names the line being read when it is raised.
    auto fail = [&](HelpFileFault fault, int number = 0) -> std::optional<HelpFile> {
        if (error != nullptr) {
            *error = {fault, lineNumber, number, 0};
        }
        return std::nullopt;
    };

    while (!utf8.empty()) {
        const std::size_t newline = utf8.find('\n');
        std::string_view raw = utf8.substr(0, newline);
        // A last line without a line feed is taken whole, and the remainder becomes empty, which
        // ends the loop.
        utf8.remove_prefix(newline == std::string_view::npos ? utf8.size() : newline + 1);
        ++lineNumber;
        if (raw.find('\0') != std::string_view::npos) {
            return fail(HelpFileFault::NulCharacter);
        }
        const std::string_view line = trim(raw);

        if (hasTag(line, kTopicTag)) {
            std::string_view rest = line.substr(kTopicTag.size());
            const auto context = takeNumber(rest);
            if (!context) {
                return fail(HelpFileFault::BadContext);
            }
            if (!seen.insert(*context).second) {
                return fail(HelpFileFault::DuplicateContext, *context);
            }
            rest = trim(rest);
            if (rest.empty()) {
                return fail(HelpFileFault::NoTitle);
            }
            HelpTopic topic;
            topic.context = *context;
            topic.title = platform::utf8ToAnsi(rest);
            file.m_topics.push_back(std::move(topic));
            // The new topic has no paragraph yet. If the flag stayed on, its first text line would
            // be appended to back() of an empty list.
            inParagraph = false;
            continue;
        }
        // Everything below needs a current topic. A "#" line is a comment only up to here; after
        // the first "@topic" it is ordinary text.
        if (file.m_topics.empty()) {
            if (line.empty() || line.starts_with('#')) {
                continue;
            }
            return fail(HelpFileFault::TextBeforeFirstTopic);
        }
        // The reference holds for the rest of this pass, because m_topics grows only in the
        // "@topic" branch, which ends in continue.
        HelpTopic& topic = file.m_topics.back();
        if (hasTag(line, kKeywordsTag)) {
            std::string_view rest = line.substr(kKeywordsTag.size());
            // One semicolon at the end is harmless, as nothing is left after it: "a; b;" gives "a"
            // and "b". An empty place before a semicolon, as in "a;;b", is a fault.
            while (!rest.empty()) {
                const std::size_t semicolon = rest.find(';');
                const std::string_view word = trim(rest.substr(0, semicolon));
                rest.remove_prefix(semicolon == std::string_view::npos ? rest.size()
                                                                       : semicolon + 1);
                if (word.empty()) {
                    return fail(HelpFileFault::EmptyKeyword);
                }
                topic.keywords.push_back(platform::utf8ToAnsi(word));
            }
            continue;
        }
        if (hasTag(line, kSeeTag)) {
            std::string_view rest = line.substr(kSeeTag.size());
            // takeNumber() cuts the number it has read off the front of rest, which moves the loop
            // on. Numbers are separated by blanks or tabs; "5, 7" fails at the comma.
            while (!trim(rest).empty()) {
                const auto context = takeNumber(rest);
                if (!context) {
                    return fail(HelpFileFault::BadReference);
                }
                topic.seeAlso.push_back(*context);
            }
            continue;
        }
        // Must come after the tests for the known tags, since it refuses any other line that
        // starts with "@".
        if (line.starts_with('@')) {
            return fail(HelpFileFault::UnknownTag);
        }
        if (line.empty()) {
            inParagraph = false;
            continue;
        }
        const std::string text = platform::utf8ToAnsi(line);
        // Lines of one paragraph are joined with a blank, and "- " opens a new entry even without
        // a blank line before it. The lines "Text", "more", "- one", "two" give "Text more" and "-
        // one two".
        if (inParagraph && !line.starts_with("- ")) {
            topic.paragraphs.back() += ' ';
            topic.paragraphs.back() += text;
        } else {
            topic.paragraphs.push_back(text);
            inParagraph = true;
        }
    }

    // A reference to a topic that is not there would leave the reader stranded.
    for (const auto& topic : file.m_topics) {
        // Checked only after the last line, so that a topic may refer to one further down in the
        // file.
        for (int target : topic.seeAlso) {
            if (!seen.contains(target)) {
                if (error != nullptr) {
                    *error = {HelpFileFault::MissingTarget, 0, topic.context, target};
                }
                return std::nullopt;
            }
        }
    }
    return file;
}

// Once the file is open, each way out closes the handle before returning. Faults found by parse()
// reach the caller unchanged.
std::optional<HelpFile> HelpFile::load(platform::FileSystem& files, const std::string& path,
                                       HelpFileError* error) {
    auto fail = [&](HelpFileFault fault, int code = 0) -> std::optional<HelpFile> {
        if (error != nullptr) {
            *error = {fault, 0, code, 0};
        }
        return std::nullopt;
    };
    platform::FileHandle handle = platform::kNoFile;
    int status = files.open(path, platform::OpenMode::Read, handle);
    if (status == platform::kErrFileNotFound || status == platform::kErrPathNotFound) {
        return fail(HelpFileFault::NotFound);
    }
    if (status != platform::kOk) {
        return fail(HelpFileFault::Unreadable, status);
    }
    std::int64_t size = 0;
    status = files.size(handle, size);
    // Tested before any memory is taken for the text. A negative size counts as too large and
    // never reaches the cast to an unsigned type.
    if (status == platform::kOk &&
        (size < 0 || static_cast<std::uint64_t>(size) > kMaxHelpFileSize)) {
        files.close(handle);
        return fail(HelpFileFault::TooLarge);
    }
    std::string text;
    if (status == platform::kOk) {
        text.resize(static_cast<std::size_t>(size));
        std::size_t done = 0;
        // A read may deliver less than was asked for, so the next one continues behind it.
        // Stopping at zero bytes keeps a file that has become shorter meanwhile from looping
        // forever.
        while (done < text.size()) {
            std::size_t got = 0;
            status = files.read(handle, text.data() + done, text.size() - done, got);
            if (status != platform::kOk || got == 0) {
                break;
            }
            done += got;
        }
        // Fewer bytes than the reported size count as a read error, so a cut-off text is never
        // parsed.
        if (status == platform::kOk && done != text.size()) {
            status = platform::kErrRead;
        }
    }
    files.close(handle);
    if (status != platform::kOk) {
        return fail(HelpFileFault::Unreadable, status);
    }
    return parse(text, error);
}

// parse() refuses duplicate context numbers, so the first match is the only one. An unknown number
// gives nullptr.
const HelpTopic* HelpFile::topic(int context) const {
    for (const auto& candidate : m_topics) {
        if (candidate.context == context) {
            return &candidate;
        }
    }
    return nullptr;
}

// A topic enters at most one of the two lists, however many of its texts match. With the titles
// "Feier" and "Feiertage", searching "feier" returns the first topic only; searching "feiert"
// returns the second as a prefix match.
std::vector<const HelpTopic*> HelpFile::findKeyword(std::string_view keyword) const {
    const std::string wanted = helpFold(keyword);
    std::vector<const HelpTopic*> exact;
    std::vector<const HelpTopic*> prefix;
    // The empty text is a prefix of every text and would return all topics.
    if (wanted.empty()) {
        return exact;
    }
    for (const auto& topic : m_topics) {
        bool isExact = helpFold(topic.title) == wanted;
        bool isPrefix = helpFold(topic.title).starts_with(wanted);
        for (const auto& word : topic.keywords) {
            const std::string folded = helpFold(word);
            isExact = isExact || folded == wanted;
            isPrefix = isPrefix || folded.starts_with(wanted);
        }
        if (isExact) {
            exact.push_back(&topic);
        } else if (isPrefix) {
            prefix.push_back(&topic);
        }
    }
    return exact.empty() ? prefix : exact;
}

// Works in steps that build on each other: collect the texts and the topics they lead to, find the
// short topic names for ambiguous keywords, then build and sort the entries.
std::vector<HelpIndexEntry> HelpFile::index() const {
    struct Candidate {
        std::string text;
        const HelpTopic* topic;
        bool isTitle;
    };
    std::vector<Candidate> candidates;
    std::map<std::string, std::set<int>> contextsOf;  // folded text -> topics it leads to
    for (const auto& topic : m_topics) {
        if (topic.context == kHelpContentsContext || topic.context == kHelpOnHelpContext) {
            continue;
        }
        std::set<std::string> seen;  // a topic lists each text once
        auto add = [&](const std::string& text, bool isTitle) {
            std::string fold = helpFold(text);
            // The title is added first, so a keyword that equals its own topic's title is dropped
            // and the entry counts as a title.
            if (seen.insert(fold).second) {
                contextsOf[fold].insert(topic.context);
                candidates.push_back({text, &topic, isTitle});
            }
        };
        add(topic.title, true);
        for (const auto& word : topic.keywords) {
            add(word, false);
        }
    }
    // The same text leading to several topics would look like one entry twice:
    // each keyword among them names its topic ("Feiertag (Feiertage)"); a topic's
    // own title needs no name.
    // The name is the title without a menu command's ellipsis ("Feiertage...")
    // and without a bracketed tail ("Exportieren (iCalendar)"), unless that
    // tail is what tells two topics of one text apart.
    auto shortTitle = [](std::string_view title, bool dropBrackets) {
        while (title.ends_with('.')) {
            title.remove_suffix(1);
        }
        const std::size_t open = title.rfind(" (");
        if (dropBrackets && title.ends_with(')') && open != std::string_view::npos && open > 0) {
            title = title.substr(0, open);
        }
        return std::string(title);
    };
    auto named = [&](const Candidate& candidate) {
        // Gives the right answer only once contextsOf holds the texts of all topics, so it must
        // not be used in the collecting loop.
        return !candidate.isTitle && contextsOf[helpFold(candidate.text)].size() > 1;
    };
    std::map<std::string, std::set<std::string>> namesOf;  // folded text -> short names
    std::map<std::string, int> namedCount;
    for (const Candidate& candidate : candidates) {
        if (named(candidate)) {
            const std::string fold = helpFold(candidate.text);
            namesOf[fold].insert(helpFold(shortTitle(candidate.topic->title, true)));
            ++namedCount[fold];
        }
    }
    std::vector<HelpIndexEntry> entries;
    entries.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        std::string text = candidate.text;
        if (named(candidate)) {
            const std::string fold = helpFold(text);
            // Fewer names than candidates means that two short titles fall together. A keyword
            // "Export" in "Exportieren (iCalendar)" and "Exportieren (CSV)" has one short name for
            // two candidates, so the brackets stay: "Export (Exportieren (iCalendar))".
            const bool distinct = static_cast<int>(namesOf[fold].size()) == namedCount[fold];
            text += " (" + shortTitle(candidate.topic->title, distinct) + ")";
        }
        entries.push_back({std::move(text), candidate.topic->context});
    }
    // Entries with equal sort keys keep the order they were collected in: by topic in file order,
    // the title before the keywords.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return sortKey(a.text) < sortKey(b.text);
    });
    return entries;
}

}  // namespace platform
