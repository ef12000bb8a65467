/*
 * Carries out an installation as a fixed chain of steps: directory, unpacking, calendar, menu
 * entry, file association, manual and closing dialog. Up to the calendar a failure or a cancelled
 * dialog ends the run with its own InstallationEnd; after that, failures only bring a message and
 * the run goes on. The steps share m_setupDirectory and m_target, which run sets before they are
 * read, and m_failure, which hands the extractor's error text to unpackArchives. Texts and paths
 * are handled as UTF-8 and converted to ANSI where a dialog shows them.
 */
#include "setup/installation.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "resources/string_table.h"
#include "setup/desktop_integration.h"
#include "setup/last_dialog.h"
#include "setup/medium_files.h"
#include "setup/setup_strings.h"

namespace setup {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Message;

// The installer's text `id` (UTF-8) with its "%s" and "%d" replaced by the
// values in turn, in one pass, so that a "%s" inside a path is never taken for a
// place of its own.
std::string fill(int id, std::initializer_list<std::string_view> values) {
    const std::string_view pattern = resources::utf8String(id);
    std::string text;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Both marks are treated alike because numbers arrive here already as text. A mark for
        // which no value is left is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 's' || pattern[i + 1] == 'd') && value != values.end()) {
            text += *value++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string fill(int id, std::string_view value) {
    return fill(id, {value});
}

std::string fill(int id, int value) {
    // The temporary string lives until the call has returned, so the view of it in the list stays
    // valid while fill reads it.
    return fill(id, {std::to_string(value)});
}

// The installer's text `id` as it stands, UTF-8.
std::string utf8(int id) {
    return std::string(resources::utf8String(id));
}

// Turns a file system code into words for a message; a code without a text of its own is shown as
// its number.
std::string errorText(int code) {
    switch (code) {
        case platform::kErrFileNotFound:
            return utf8(strings::kFileNotFound);
        case platform::kErrPathNotFound:
            return utf8(strings::kPathNotFound);
        case platform::kErrAccessDenied:
            return utf8(strings::kAccessDenied);
        case platform::kErrRead:
            return utf8(strings::kReadError);
        case platform::kErrWrite:
            return utf8(strings::kWriteError);
        default:
            return fill(strings::kOtherError, code);
    }
}

// Changes a to z only. The bytes of multi-byte UTF-8 characters are left alone, so a name never
// becomes invalid, but "ä" and "Ä" remain different.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// A directory that cannot be listed looks like an empty one to the callers. Sorting makes the
// order of the archives, and the choice among names that differ only in case, independent of the
// order in which the file system lists them.
std::vector<std::string> directoryNames(platform::FileSystem& files, const std::string& directory) {
    std::vector<std::string> names;
    if (files.listDirectory(directory, names) != platform::kOk) {
        names.clear();
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The directory's entry with this name: the exact name, else the first one that
// differs only in the case of a to z (media copied through other systems change
// the case of names).
std::string pathInDirectory(platform::FileSystem& files, const std::string& directory,
                            std::string_view name) {
    std::string base = directory;
    if (base.empty() || base.back() != '/') {
        base += '/';
    }
    const std::string exact = base + std::string(name);
    if (files.exists(exact)) {
        return exact;
    }
    const std::string wanted = upper(name);
    for (const std::string& entry : directoryNames(files, directory)) {
        if (upper(entry) == wanted) {
            return base + entry;
        }
    }
    // Without a match the exact path is returned although nothing exists there. Callers need no
    // separate case: their next access fails, and the message can name the file that was expected.
    return exact;
}

bool hasContent(platform::FileSystem& files, const std::string& path) {
    platform::FileHandle handle = platform::kNoFile;
    if (files.open(path, platform::OpenMode::Read, handle) != platform::kOk) {
        return false;
    }
    std::int64_t size = 0;
    // The handle is closed before the result is judged, so that a failing size query does not
    // leave it open.
    const int code = files.size(handle, size);
    files.close(handle);
    return code == platform::kOk && size > 0;
}

int writeText(platform::FileSystem& files, const std::string& path, const std::string& text) {
    return platform::writeFileAtomically(files, path, text.data(), text.size());
}

}  // namespace

Installation::Installation(platform::Services& services, platform::FileSystem& files,
                           InstallerSystem& system)
    : m_services(services), m_files(files), m_system(system) {}

InstallationEnd Installation::run() {
    m_setupDirectory = m_system.setupDirectory();
    std::string target;
    if (!askProgramDirectory(target)) {
        return InstallationEnd::Cancelled;
    }
    if (!makeProgramDirectory(target)) {
        return InstallationEnd::NoDirectory;
    }
    // Taken over only now, because makeProgramDirectory may have rewritten target into an absolute
    // path; the later steps rely on that form.
    m_target = target;
    if (!unpackArchives()) {
        return InstallationEnd::UnpackingFailed;
    }
    const std::optional<Country> country = chooseCountry(m_services);
    if (!country) {
        return InstallationEnd::Cancelled;
    }
    if (!installCalendar(*country)) {
        return InstallationEnd::CalendarFailed;
    }
    // The menu entry comes before the association, which adds the file type to that entry and must
    // know whether there is one.
    const bool menuEntryMade = makeMenuEntry();
    associateAppointmentFiles(menuEntryMade);
    openDocumentation();
    // The old platform's common dialog library needs no removing here.
    showLastDialog(m_services);
    return InstallationEnd::Completed;
}

bool Installation::askProgramDirectory(std::string& target) {
    // The proposal is the directory KORDAVIN in the user's home: "/home/a" and "/home/a/" both
    // give "/home/a/KORDAVIN". The dialog works with ANSI text, hence the conversion on the way in
    // and back again on the way out.
    std::string proposal = m_system.homeDirectory();
    if (proposal.empty() || proposal.back() != '/') {
        proposal += '/';
    }
    proposal += "KORDAVIN";
    const std::optional<std::string> typed = m_services.inputText(
        resources::loadString(strings::kDirectoryCaption),
        resources::loadString(strings::kDirectoryPrompt), platform::utf8ToAnsi(proposal), 255);
    if (!typed) {
        return false;
    }
    target = platform::ansiToUtf8(*typed);
    return true;
}

// Rewrites target in place to an absolute path and creates the directory if it does not exist yet.
// The order counts: the '~' must be replaced before the test for a leading '/', or it would be
// taken for a relative name. Empty input, to which a lone "/" is also reduced, is refused with a
// message.
bool Installation::makeProgramDirectory(std::string& target) {
    if (!target.empty() && target.back() == '/') {
        target.pop_back();
    }
    if (target == "~" || target.starts_with("~/")) {
        std::string home = m_system.homeDirectory();
        while (home.size() > 1 && home.back() == '/') {
            home.pop_back();
        }
        // Only the '~' is cut off, so the slash behind it joins the two parts: with the home
        // "/home/a", "~/x" gives "/home/a/x" and "~" alone gives "/home/a".
        target = home + target.substr(1);
    }
    if (!target.empty() && target.front() != '/') {
        target = m_system.currentDirectory() + "/" + target;
    }
    // A file of that name is no directory to install into.
    const bool usable =
        !target.empty() &&
        (m_files.exists(target) ? m_files.isDirectory(target) : m_system.makeDirectories(target));
    if (usable) {
        return true;
    }
    m_services.beep();
    m_services.messageBox(Message{resources::loadString(strings::kCannotMakeDirectory), "",
                                  Icon::Error, Buttons::Ok});
    return false;
}

// Runs the extractor once for each archive with the target as current directory. Errors are
// collected in `failure` instead of returning at once, so that every path passes the lines that
// restore directory and cursor.
bool Installation::unpackArchives() {
    const platform::Cursor previousCursor = m_services.setCursor(platform::Cursor::Hourglass);
    const std::string previousDirectory = m_system.currentDirectory();

    std::string failure;
    const std::string extractor = pathInDirectory(m_files, m_setupDirectory, kExtractor);
    std::vector<std::string> archives;
    for (const std::string& name : directoryNames(m_files, m_setupDirectory)) {
        // The name is compared in upper case, so kArchiveExtension must be upper case as well. A
        // name that consists of nothing but the extension is no archive.
        if (name.size() > kArchiveExtension.size() && upper(name).ends_with(kArchiveExtension)) {
            // Joined without a separator: the setup directory must end with '/'.
            archives.push_back(m_setupDirectory + name);
        }
    }
    if (archives.empty()) {
        failure = fill(strings::kNoArchives, m_setupDirectory);
    } else if (!m_system.setCurrentDirectory(m_target)) {
        failure = fill(strings::kExtractorNotStarted, extractor);
    } else {
        // One bound for the whole unpacking, however many archives there are.
        const std::int64_t deadline = m_system.milliseconds() + kUnpackBoundMilliseconds;
        for (const std::string& archive : archives) {
            if (!runExtractor(extractor, archive, deadline)) {
                // The first failing archive ends the loop; later ones are not tried.
                failure = m_failure;
                break;
            }
        }
        if (failure.empty()) {
            // Exit codes of 0 alone do not count as success: the area file must also be in the
            // target directory and must not be empty.
            const std::string areas = pathInDirectory(m_files, m_target, kAreaFile);
            if (!hasContent(m_files, areas)) {
                failure = fill(strings::kFileMissing, areas);
            }
        }
    }

    // Restored before the message appears, so that the user does not answer it under the
    // hourglass.
    m_system.setCurrentDirectory(previousDirectory);
    m_services.setCursor(previousCursor);
    if (!failure.empty()) {
        showError(failure);
        return false;
    }
    return true;
}

// False means that m_failure holds the text for the user. The deadline is a point in time shared
// by all archives, not a span for this one.
bool Installation::runExtractor(const std::string& extractor, const std::string& archive,
                                std::int64_t deadline) {
    // The extractor takes one archive per start: a second archive on its command
    // line would be read as the name of a member to pick from the first.
    const ProcessId process = m_system.startProgram(extractor, {"e", archive});
    if (process == 0) {
        m_failure = fill(strings::kExtractorNotStarted, extractor);
        return false;
    }
    const std::optional<int> code = waitForProgram(process, deadline);
    if (!code) {
        // The message names the bound in seconds, and it is the bound for the whole unpacking, not
        // the time this archive took.
        m_failure = fill(strings::kExtractorTimedOut, kUnpackBoundMilliseconds / 1000);
        return false;
    }
    if (*code != 0) {
        m_failure = fill(strings::kExtractorFailed, {archive, std::to_string(*code)});
        return false;
    }
    return true;
}

// Looks at the program at intervals until it ends or the deadline passes. An empty result means
// that time ran out and stopProgram was called; an exit code of any value means that the program
// ended by itself.
std::optional<int> Installation::waitForProgram(ProcessId process, std::int64_t deadline) {
    for (;;) {
        // Asked before the clock, so that a program which has ended counts as ended even if the
        // deadline has passed meanwhile.
        if (const std::optional<int> code = m_system.exitCode(process)) {
            return code;
        }
        if (m_system.milliseconds() >= deadline) {
            m_system.stopProgram(process);
            return std::nullopt;
        }
        m_system.pause(kLookIntervalMilliseconds);
    }
}

// Copies the chosen country's calendar under the name of the active one, in the same directory.
// The country's own file stays, so the source is still there for another copy.
bool Installation::installCalendar(Country country) {
    const std::string_view name = country == Country::Austria       ? kAustrianCalendar
                                  : country == Country::Switzerland ? kSwissCalendar
                                                                    : kGermanCalendar;
    const std::string source = pathInDirectory(m_files, m_target, name);
    // Cuts behind the last slash and keeps it: "/home/a/K/X" gives "/home/a/K/". There is always a
    // slash, because pathInDirectory puts one before the name.
    const std::string directory = source.substr(0, source.rfind('/') + 1);
    std::string bytes;
    int code = platform::readWholeFile(m_files, source, bytes);
    // Written only after the source was read completely, so a source that cannot be read leaves an
    // existing active calendar as it was.
    if (code == platform::kOk) {
        code = platform::writeFileAtomically(m_files, directory + std::string(kActiveCalendar),
                                             bytes.data(), bytes.size());
    }
    if (code != platform::kOk) {
        showError(fill(strings::kCalendarCopyFailed, {source, errorText(code)}));
        return false;
    }
    // The planner takes D_KAL.DK3 in its exact case first: an older copy in
    // another case would hide the one just chosen.
    const std::string wanted = upper(kActiveCalendar);
    // Reached only after the new calendar was written; a failed copy removes nothing.
    for (const std::string& entry : directoryNames(m_files, directory)) {
        if (entry != kActiveCalendar && upper(entry) == wanted) {
            m_files.remove(directory + entry);
        }
    }
    return true;
}

// Writes the menu entry for the current user. A failure is shown as a warning and returned as
// false, which keeps the next step from rewriting an entry that was not made.
bool Installation::makeMenuEntry() {
    const XdgDirectories xdg =
        xdgDirectories(m_system.homeDirectory(), m_system.environment("XDG_DATA_HOME"),
                       m_system.environment("XDG_CONFIG_HOME"));
    const std::string applications = xdg.dataHome + "/applications";
    const auto warn = [this](const std::string& text) {
        m_services.messageBox(Message{platform::ansi(text),
                                      resources::loadString(strings::kErrorCaption), Icon::Warning,
                                      Buttons::Ok});
    };
    if (!m_system.makeDirectories(applications)) {
        warn(fill(strings::kNoMenu, applications));
        warn(utf8(strings::kMenuEntryFailed));
        return false;
    }
    // An entry that an earlier installation tied to the appointment files keeps
    // that tie: the association is the question of the next step, and No there
    // changes nothing.
    const std::string entryPath = applications + "/" + std::string(kDesktopFileName);
    std::string previous;
    // The leading newline ties the match to the start of a line, and the ';' to the complete type
    // name. An entry that is missing or cannot be read counts as not associated.
    const bool associated =
        m_files.exists(entryPath) &&
        platform::readWholeFile(m_files, entryPath, previous) == platform::kOk &&
        previous.find("\nMimeType=" + std::string(kAppointmentMimeType) + ";") != std::string::npos;
    const std::string entry = desktopEntry(m_target, associated);
    // An empty entry means that the directory cannot be written into one; the file is then not
    // touched at all.
    if (entry.empty() || writeText(m_files, entryPath, entry) != platform::kOk) {
        warn(utf8(strings::kMenuEntryFailed));
        return false;
    }
    return true;
}

// Asks first, and on Yes registers the type in order: MIME package, MIME database, menu entry,
// default application. If a file cannot be written, its path is reported and the remaining steps
// are skipped.
void Installation::associateAppointmentFiles(bool menuEntryMade) {
    const Answer answer = m_services.messageBox(
        Message{resources::loadString(strings::kAssociationQuestion),
                resources::loadString(strings::kMainTitle), Icon::Question, Buttons::YesNo});
    if (answer != Answer::Yes) {
        return;
    }
    // The same call as in makeMenuEntry, so that the entry rewritten below is the file made there.
    const XdgDirectories xdg =
        xdgDirectories(m_system.homeDirectory(), m_system.environment("XDG_DATA_HOME"),
                       m_system.environment("XDG_CONFIG_HOME"));
    const auto fail = [this](const std::string& path) {
        m_services.messageBox(Message{platform::ansi(fill(strings::kAssociationFailed, path)),
                                      resources::loadString(strings::kMainTitle), Icon::Warning,
                                      Buttons::Ok});
    };

    const std::string mimeDirectory = xdg.dataHome + "/mime";
    const std::string packages = mimeDirectory + "/packages";
    if (!m_system.makeDirectories(packages) ||
        writeText(m_files, packages + "/" + std::string(kMimePackageName), mimePackage()) !=
            platform::kOk) {
        fail(packages);
        return;
    }
    // Only a warning, no return: the package is already in place, and a later run of the tool can
    // still take it up.
    if (!updateMimeDatabase(mimeDirectory)) {
        m_services.messageBox(
            Message{platform::ansi(fill(strings::kMimeDatabaseNotUpdated, mimeDirectory)),
                    resources::loadString(strings::kMainTitle), Icon::Warning, Buttons::Ok});
    }

    // The whole entry is written anew, this time with the file type. Without an entry this is
    // skipped, since its failure has already been reported.
    if (menuEntryMade) {
        const std::string entryPath =
            xdg.dataHome + "/applications/" + std::string(kDesktopFileName);
        if (writeText(m_files, entryPath, desktopEntry(m_target, true)) != platform::kOk) {
            fail(entryPath);
            return;
        }
    }

    // The user's other associations stay: the list is read whole and merged, and
    // a list that cannot be read is not written over.
    const std::string mimeApps = xdg.configHome + "/mimeapps.list";
    std::string existing;
    // One code runs through all three steps, and each is taken only if the one before succeeded. A
    // list that does not exist leaves `existing` empty, and the merge then produces a new file
    // with just the two sections.
    int code =
        m_system.makeDirectories(xdg.configHome) ? platform::kOk : platform::kErrPathNotFound;
    if (code == platform::kOk && m_files.exists(mimeApps)) {
        code = platform::readWholeFile(m_files, mimeApps, existing);
    }
    if (code == platform::kOk) {
        code = writeText(m_files, mimeApps, mergeMimeApps(existing));
    }
    if (code != platform::kOk) {
        fail(mimeApps);
    }
}

// A tool that cannot be started, one that exceeds its time and one that ends with a code other
// than 0 all give false. The bound is its own and starts here, independent of the one for
// unpacking.
bool Installation::updateMimeDatabase(const std::string& mimeDirectory) {
    const ProcessId process = m_system.startProgram("update-mime-database", {mimeDirectory});
    if (process == 0) {
        return false;
    }
    const std::optional<int> code =
        waitForProgram(process, m_system.milliseconds() + kToolBoundMilliseconds);
    return code && *code == 0;
}

void Installation::openDocumentation() {
    // The desktop's own viewer. It may run until the user closes the manual, so
    // it is watched only briefly: one that could not start or gave up at once
    // (no viewer for HTML) gets the message with the manual's place.
    const std::string manual = pathInDirectory(m_files, m_target, kDocumentation);
    const ProcessId process = m_system.startProgram("xdg-open", {manual});
    bool failed = process == 0;
    // waitForProgram does not fit here: at the deadline it would stop the viewer while the user is
    // reading.
    const std::int64_t deadline = m_system.milliseconds() + kViewerWatchMilliseconds;
    while (!failed) {
        if (const std::optional<int> code = m_system.exitCode(process)) {
            failed = *code != 0;
            break;
        }
        // Still running after the watch time counts as opened; the viewer is left alone and the
        // installation goes on.
        if (m_system.milliseconds() >= deadline) {
            break;
        }
        m_system.pause(kLookIntervalMilliseconds);
    }
    if (failed) {
        m_services.messageBox(
            Message{platform::ansi(fill(strings::kDocumentationNotOpened, manual)),
                    resources::loadString(strings::kMainTitle), Icon::Information, Buttons::Ok});
    }
}

// Adds the sentence that the installation ends, so it is meant for errors after which run returns.
// Steps that let the run continue show their own messages. The text is UTF-8 and is converted
// once, after both parts are joined.
void Installation::showError(std::string_view text) {
    std::string message(text);
    message += resources::utf8String(strings::kInstallationEnds);
    m_services.messageBox(Message{platform::ansi(message),
                                  resources::loadString(strings::kMainTitle), Icon::Error,
                                  Buttons::Ok});
}

}  // namespace setup
