// platform/ini_file.h
//
// A settings file in the manner of the old private settings files: "[Section]"
// lines and "Key=Value" lines. Sections and keys are found case-insensitively
// (ASCII letters), a written key is rewritten in place, every other line (comments,
// unknown keys, blank lines) is kept as it was. Saving writes a new file and
// renames it over the old one, so a crash never leaves a half-written file.
// Texts are ANSI bytes, stored as they are.

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class IniFile {
public:
    IniFile(FileSystem& files, std::string path);

    // Reads the file. A missing file is an empty one (0); other errors give the code.
    int load();
    // Writes the whole file atomically; 0 or the error code.
    int save();

    [[nodiscard]] std::string readString(std::string_view section, std::string_view key,
                                         std::string_view fallback) const;
    // As the old profile reader: optional blanks and minus, then digits; the value
    // of the leading digits, or `fallback` when the value does not start with one.
    [[nodiscard]] int readInt(std::string_view section, std::string_view key, int fallback) const;
    [[nodiscard]] bool hasKey(std::string_view section, std::string_view key) const;

    // Changes the text in memory; save() writes it. A new key goes at the end of
    // its section, a new section at the end of the file. A value that begins and
    // ends with a quote, or with a blank or tab, is written in quotes, so that
    // readString gives it back exactly.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);

    [[nodiscard]] const std::string& path() const { return m_path; }
    // The file's text as save() would write it.
    [[nodiscard]] std::string text() const;

private:
    // The line of the first `key` in a section named `section` (both without
    // regard to case), or nothing.
    [[nodiscard]] std::optional<std::size_t> findKey(std::string_view section,
                                                     std::string_view key) const;

    FileSystem& m_files;
    std::string m_path;
    std::vector<std::string> m_lines;  // without line ends
    bool m_crlf = true;                // keep the line ends the file had
};

}  // namespace platform
