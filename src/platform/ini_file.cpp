/*
 * Keeps a settings file as a list of text lines and interprets them anew on each lookup, so
 * whatever it does not understand survives a load and save. load() fills the lines, the read
 * methods find a key through findKey(), writeString() and removeKey() change the lines in memory,
 * and save() writes the result of text(). The constructor reads nothing, so load() has to come
 * before the first lookup. Changes are lost without a save().
 */
#include "platform/ini_file.h"

#include "platform/posix_file_system.h"

namespace platform {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> sectionOf(std::string_view line) {
    // Text behind the closing bracket is ignored: " [ View ] x" gives "View". A line with "[" but
    // no "]" is not a section line.
    const std::string_view t = trim(line);
    if (t.size() >= 2 && t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string_view::npos) {
            return trim(t.substr(1, close - 1));
        }
    }
    return std::nullopt;
}

bool isComment(std::string_view line) {
    const std::string_view t = trim(line);
    return !t.empty() && t.front() == ';';
}

// The key of a "key=value" line, or nullopt.
std::optional<std::string_view> keyOf(std::string_view line) {
    // A comment or section line may contain "=" too, so both are ruled out before the search for
    // it.
    if (isComment(line) || sectionOf(line)) {
        return std::nullopt;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    // The first "=" ends the key, so a value may contain further ones: "a = b=c" has the key "a".
    return trim(line.substr(0, eq));
}

}  // namespace

// Holds a reference to the file system, which must outlive this object.
IniFile::IniFile(FileSystem& files, std::string path) : m_files(files), m_path(std::move(path)) {}

int IniFile::load() {
    // The old content goes first, so a missing file or a failed read leaves the object empty and
    // set to CRLF.
    m_lines.clear();
    m_crlf = true;
    if (!m_files.exists(m_path)) {
        return kOk;
    }
    std::string bytes;
    if (const int code = readWholeFile(m_files, m_path, bytes, 1u << 20)) {
        return code;
    }
    bool sawLf = false;
    bool sawCrLf = false;
    std::size_t start = 0;
    // A line feed at the end of the file adds no empty line, because start then equals the size. A
    // last line without one is still taken.
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        } else {
            sawLf = true;
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            sawCrLf = true;
        }
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
    // One CRLF is enough to have the whole file saved with CRLF. LF is used only when the file has
    // line feeds and no CRLF; a file with no line ends gets CRLF.
    m_crlf = sawCrLf || !sawLf;
    return kOk;
}

std::string IniFile::text() const {
    std::string out;
    const char* eol = m_crlf ? "\r\n" : "\n";
    // The last line gets a line end too, even if the file had none there.
    for (const auto& line : m_lines) {
        out += line;
        out += eol;
    }
    return out;
}

int IniFile::save() {
    const std::string bytes = text();
    return writeFileAtomically(m_files, m_path, bytes.data(), bytes.size());
}

std::optional<std::size_t> IniFile::findKey(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto s = sectionOf(m_lines[i])) {
            // A section name that occurs twice switches this on again, so its later parts are
            // searched as well.
            inSection = sameName(*s, section);
        } else if (inSection) {
            if (const auto k = keyOf(m_lines[i]); k && sameName(*k, key)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return findKey(section, key).has_value();
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const auto at = findKey(section, key);
    if (!at) {
        return std::string(fallback);
    }
    const std::string& line = m_lines[*at];
    // findKey() returns only lines with "=", so find() succeeds here; with nothing behind it the
    // value is empty.
    std::string_view value = trim(std::string_view(line).substr(line.find('=') + 1));
    // A value in quotes is read without them, as the old reader did.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    if (!hasKey(section, key)) {
        return fallback;
    }
    const std::string value = readString(section, key, "");
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && value[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= value.size() || value[i] < '0' || value[i] > '9') {
        return fallback;
    }
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        // Tested after every digit, so n cannot overflow. The limit applies before the sign:
        // "-2147483648" gives the fallback, "-2147483647" is read. Text behind the digits is
        // ignored, so "12px" gives 12.
        if (n > 2147483647LL) {
            return fallback;
        }
    }
    return static_cast<int>(negative ? -n : n);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // The reader trims blanks and takes off one pair of quotes: a value it would
    // change goes in quotes, so that reading gives it back exactly.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    const bool blankEnds = !value.empty() && (trim(value).size() != value.size());
    std::string line = std::string(key) + "=";
    // The value "a" with its quotes is stored as ""a"", and readString() takes off the outer pair
    // only.
    if (quoted || blankEnds) {
        line += '"';
        line += value;
        line += '"';
    } else {
        line += value;
    }
    bool inSection = false;
    std::optional<std::size_t> sectionEnd;  // index after the last key line of the section
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto s = sectionOf(m_lines[i])) {
            inSection = sameName(*s, section);
            if (inSection) {
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (const auto k = keyOf(m_lines[i])) {
                if (sameName(*k, key)) {
                    // The whole line is replaced, so the key takes the caller's spelling and
                    // blanks around "=" disappear.
                    m_lines[i] = std::move(line);
                    return;
                }
                sectionEnd = i + 1;
            } else if (!trim(m_lines[i]).empty()) {
                // Comments count as part of the section, blank lines do not. After "[A]", "x=1",
                // "" and "[B]", a new key for A goes to index 2, ahead of the blank line that
                // separates the sections.
                sectionEnd = i + 1;
            }
        }
    }
    if (sectionEnd) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), std::move(line));
        return;
    }
    // Sets the new section off with a blank line, unless the file is empty or already ends in one.
    if (!m_lines.empty() && !trim(m_lines.back()).empty()) {
        m_lines.emplace_back();
    }
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(std::move(line));
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
    // Removes the first match only; a further line with the same key is then the one that lookups
    // find.
    if (const auto at = findKey(section, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*at));
    }
}

}  // namespace platform
