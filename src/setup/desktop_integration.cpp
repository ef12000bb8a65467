/*
 * Builds the texts that tie the planner to the desktop, in memory and without touching a file. The
 * menu entry passes its values through two layers of escaping, one for the Exec line and one for
 * the key file, and comes back empty when the directory holds control characters. The merge of
 * mimeapps.list splits the old text into lines, lets setKey change one key in each of two sections
 * and joins the lines again, so that the rest of the user's list survives.
 */
#include "setup/desktop_integration.h"

#include <vector>

#include "resources/string_table.h"
#include "setup/medium_files.h"
#include "setup/setup_strings.h"

namespace setup {
namespace {

using resources::utf8String;

constexpr std::string_view kDefaultSection = "[Default Applications]";
constexpr std::string_view kAddedSection = "[Added Associations]";

// The cast matters where char is signed: the bytes of a UTF-8 umlaut would be negative there and
// would pass for control characters.
bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

// A plain string value of a key file (the paths here are absolute, so none
// begins with a blank): only the backslash needs escaping.
std::string keyFileString(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '\\') {
            out += '\\';
        }
    }
    return out;
}

// A final newline makes no extra empty line: "a\nb" and "a\nb\n" both give two lines. A '\r'
// before the newline stays in its line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The '\r' is dropped at the end only, so that the lines of a file with CRLF endings still match
// section names and keys.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool isSectionLine(std::string_view line) {
    return !trimmed(line).empty() && trimmed(line).front() == '[';
}

// A line without '=' gives an empty key, which matches no key that setKey is asked for.
std::string_view keyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
}

// Sets key=value in the section (made at the end when missing). `update` turns
// the old value (empty when there was none) into the new one.
template <typename Update>
void setKey(std::vector<std::string>& lines, std::string_view section, std::string_view key,
            Update update) {
    std::size_t at = 0;
    // The first section of this name is the one edited; a later one with the same name stays
    // untouched.
    while (at < lines.size() && trimmed(lines[at]) != section) {
        ++at;
    }
    if (at == lines.size()) {
        // A blank line sets the new section off from the text before it, unless the list is empty
        // or already ends with one.
        if (!lines.empty() && !trimmed(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.emplace_back(section);
        lines.push_back(std::string(key) + "=" + update(std::string_view()));
        return;
    }
    // Starts at the section line itself, so that in a section without keys the new line goes
    // directly below the heading.
    std::size_t lastKey = at;
    for (std::size_t i = at + 1; i < lines.size() && !isSectionLine(lines[i]); ++i) {
        if (keyOf(lines[i]) == key) {
            // A copy, so that the old value does not depend on the line that is about to be
            // replaced.
            const std::string old(
                trimmed(std::string_view(lines[i]).substr(lines[i].find('=') + 1)));
            lines[i] = std::string(key) + "=" + update(old);
            return;
        }
        if (!trimmed(lines[i]).empty()) {
            lastKey = i;
        }
    }
    // Behind the last line with content, before the blank lines that part this section from the
    // next. With the heading at 4, a key at 5, a blank line at 6 and the next heading at 7, the
    // new line becomes number 6.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                 std::string(key) + "=" + update(std::string_view()));
}

}  // namespace

XdgDirectories xdgDirectories(std::string_view home, std::string_view dataHome,
                              std::string_view configHome) {
    // Trailing slashes go first: "/home/a/" gives "/home/a/.local/share", not a doubled slash.
    std::string base(home);
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    XdgDirectories directories;
    directories.dataHome = !dataHome.empty() && dataHome.front() == '/' ? std::string(dataHome)
                                                                        : base + "/.local/share";
    directories.configHome = !configHome.empty() && configHome.front() == '/'
                                 ? std::string(configHome)
                                 : base + "/.config";
    return directories;
}

// Two layers: "/a$b" becomes "/a\$b" in quotes and then "/a\\$b" in the file. One backslash in the
// path therefore ends up as four, while a '%' only becomes "%%".
std::string execArgument(std::string_view path) {
    if (hasControlCharacter(path)) {
        return {};
    }
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    quoted += '"';
    // The key file reads "\\" as one backslash before the Exec rules see it.
    return keyFileString(quoted);
}

std::string desktopEntry(std::string_view programDirectory, bool withMimeType) {
    std::string directory(programDirectory);
    // Checked here as well as in execArgument, because Path and Icon take the directory without
    // going through that function.
    if (hasControlCharacter(directory)) {
        return {};
    }
    // The " %f" is added behind this argument, outside its quotes, since a field code must not
    // stand inside a quoted argument.
    const std::string program = execArgument(directory + "/" + std::string(kPlanner));
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Version=1.0\n"
        "Name=" +
        keyFileString(utf8String(strings::kEntryName)) +
        "\n"
        "GenericName=" +
        keyFileString(utf8String(strings::kEntryGenericName)) +
        "\n"
        "Comment=" +
        keyFileString(utf8String(strings::kEntryComment)) +
        "\n"
        "Exec=" +
        program +
        " %f\n"
        "Path=" +
        keyFileString(directory) +
        "\n"
        "Icon=" +
        keyFileString(directory + "/" + std::string(kIcon)) +
        "\n"
        "Terminal=false\n"
        "Categories=Office;Calendar;\n"
        "Keywords=" +
        keyFileString(utf8String(strings::kEntryKeywords)) + "\n";
    // makeMenuEntry looks for exactly this line, with its first ';', to see whether an existing
    // entry is tied to the type; both places must change together.
    if (withMimeType) {
        entry += "MimeType=" + std::string(kAppointmentMimeType) + ";\n";
    }
    return entry;
}

// The descriptions go into the XML unescaped, so the string table's texts for them must not
// contain '&' or '<'.
std::string mimePackage() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kAppointmentMimeType) +
           "\">\n"
           "    <comment>" +
           std::string(utf8String(strings::kFileTypeComment)) +
           "</comment>\n"
           "    <comment xml:lang=\"de\">" +
           std::string(utf8String(strings::kFileTypeCommentGerman)) +
           "</comment>\n"
           "    <generic-icon name=\"x-office-calendar\"/>\n"
           "    <glob pattern=\"*.ter\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string mergeMimeApps(std::string_view existing) {
    std::vector<std::string> lines = splitLines(existing);
    const std::string desktopFile(kDesktopFileName);
    // The old default is dropped here.
    setKey(lines, kDefaultSection, kAppointmentMimeType,
           [&](std::string_view) { return desktopFile; });
    setKey(lines, kAddedSection, kAppointmentMimeType, [&](std::string_view old) {
        // Other applications for the type stay, after the planner.
        std::string list = desktopFile + ";";
        // An earlier entry of the planner is skipped so that it appears once:
        // "a.desktop;kordavin.desktop" becomes "kordavin.desktop;a.desktop;". Empty items vanish
        // too, and a second installation leaves the list as it is.
        std::size_t start = 0;
        while (start < old.size()) {
            std::size_t end = old.find(';', start);
            if (end == std::string_view::npos) {
                end = old.size();
            }
            const std::string_view item = trimmed(old.substr(start, end - start));
            if (!item.empty() && item != desktopFile) {
                list += std::string(item) + ";";
            }
            start = end + 1;
        }
        return list;
    });
    // Each line gets its newline back, so the result ends with one even if the old text did not.
    std::string merged;
    for (const std::string& line : lines) {
        merged += line;
        merged += '\n';
    }
    return merged;
}

}  // namespace setup
