// setup/desktop_integration.h
//
// The planner on a freedesktop.org desktop: its menu entry (a .desktop file in
// the user's applications directory) and the MIME type of appointment files with
// the planner as their default application. Pure texts and merges; the
// installation writes them. All texts here are UTF-8; the words a user reads in
// them (name, comment, the type's description) come from the string table.

#pragma once
#include <string>
#include <string_view>

namespace setup {

inline constexpr std::string_view kDesktopFileName = "kordavin.desktop";
inline constexpr std::string_view kAppointmentMimeType = "application/x-kordavin-ter";
inline constexpr std::string_view kMimePackageName = "kordavin.xml";

struct XdgDirectories {
    std::string dataHome;    // XDG_DATA_HOME, else ~/.local/share
    std::string configHome;  // XDG_CONFIG_HOME, else ~/.config
};

// A relative or empty XDG_* value is ignored, as the base-directory rules say.
[[nodiscard]] XdgDirectories xdgDirectories(std::string_view home, std::string_view dataHome,
                                            std::string_view configHome);

// One argument of an Exec line, quoted so that the desktop passes it unchanged:
// in double quotes, with ", `, $ and \ escaped and % doubled, then with the
// backslashes doubled once more for the key file. Empty for a path the desktop
// cannot carry (control characters).
[[nodiscard]] std::string execArgument(std::string_view path);

// The menu entry that starts the planner of `programDirectory` with the file the
// desktop hands it (%f). With `withMimeType` it names the appointment file type.
// Empty when the directory cannot be written into an entry.
[[nodiscard]] std::string desktopEntry(std::string_view programDirectory, bool withMimeType);

// The shared-MIME-info package that gives *.ter (any case) its type.
[[nodiscard]] std::string mimePackage();

// `existing` (the user's mimeapps.list, possibly empty) with the planner's entry
// as the default application and an added association of the appointment type.
// Every other line stays as it was.
[[nodiscard]] std::string mergeMimeApps(std::string_view existing);

}  // namespace setup
