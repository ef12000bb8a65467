// The appointment book's file set: making, opening, stamping and closing the
// four files, the backup and its restore, and the retry dialogs.

#include "appointments/appointment_book.h"

#include <utility>

#include "appointments/book_files.h"
#include "platform/services.h"
#include "resources/string_table.h"

namespace appointments {
namespace {

constexpr int kSaveChangesString = 1100;
constexpr int kCannotDiscardString = 1101;
constexpr int kNoBackupString = 1102;
constexpr int kCannotOpenNowString = 1105;

constexpr std::uint16_t kSize = static_cast<std::uint16_t>(kRecordSize);

}  // namespace

AppointmentBook::AppointmentBook(platform::Services& services, store::RecordStore& store,
                                 std::string directory, bool asciiStorage)
    // Every access to the book's files goes through the store's file layer
    // (see openBook).
    : m_files(store.files()),
      m_services(services),
      m_store(store),
      m_directory(std::move(directory)),
      m_data(store),
      m_asciiStorage(asciiStorage) {
    if (m_directory.empty() || m_directory.back() != '/') {
        m_directory += '/';
    }
    // Files copied from another system may be spelt in lower case; they are
    // still the book, and a new PLAN.TER beside them would hide it.
    m_names[0] = bookFilePath(m_files, m_directory, kDataFileName);
    m_names[1] = bookFilePath(m_files, m_directory, kDateIndexName);
    m_names[2] = bookFilePath(m_files, m_directory, kDepartmentIndexName);
    m_names[3] = bookFilePath(m_files, m_directory, kAreaIndexName);
    m_backupName = bookFilePath(m_files, m_directory, kBackupName);
    for (auto& index : m_index) {
        index = std::make_unique<store::IndexFile>(store);
    }
}

AppointmentBook::~AppointmentBook() {
    // Without closeBook the files are left as after a crash: the store's own
    // destructors write what they can, the in-use mark is put back (closing the
    // data file clears it) and the stamps stay as they are, so the next
    // openBook rebuilds rather than trust files that may disagree.
    abandonFiles();
}

void AppointmentBook::abandonFiles() {
    const bool wasChanging = m_changing;
    for (auto& index : m_index) {
        if (index->isOpen()) {
            index->closeIndex();
        }
    }
    if (m_data.isOpen()) {
        m_data.closeFile();
        if (wasChanging) {
            setInUseMark(m_files, m_names[0], true);
        }
    }
}

bool AppointmentBook::reopen() {
    abandonFiles();
    // As at the start of a run: open() reads the mark from the disk.
    m_changing = false;
    m_needsReopen = false;
    if (open()) {
        return true;
    }
    m_needsReopen = true;
    return false;
}

bool AppointmentBook::ensureUsable() {
    if (!m_needsReopen) {
        return true;
    }
    if (reopen()) {
        return true;
    }
    m_services.messageBox({resources::loadString(kCannotOpenNowString), resources::loadString(40),
                           platform::Icon::Error, platform::Buttons::Ok});
    return false;
}

std::unique_ptr<AppointmentBook> AppointmentBook::openBook(platform::Services& services,
                                                           store::RecordStore& store,
                                                           const std::string& programDirectory,
                                                           bool asciiStorage,
                                                           OpenFailure* failure) {
    std::unique_ptr<AppointmentBook> book(
        new AppointmentBook(services, store, programDirectory, asciiStorage));
    book->m_opening = true;
    const auto fail = [&]() -> std::unique_ptr<AppointmentBook> {
        if (failure != nullptr) {
            *failure = book->m_failure;
            if (failure->code == 0) {
                // Given up without a question (a damaged file made anew failed):
                // the store's own status is the best cause there is.
                failure->code = store.status();
                failure->file = book->m_names[0];
            }
        }
        book.reset();
        return nullptr;
    };
    // Only a file that is really not there is made anew: any other failure to
    // look at it must not truncate the appointments.
    int rc = platform::kOk;
    std::int64_t bytes = 0;
    for (;;) {
        rc = probeFile(book->m_files, book->m_names[0], bytes);
        if (rc == platform::kOk || rc == platform::kErrFileNotFound) {
            break;
        }
        if (!book->askIoRetryCode(rc, book->m_names[0])) {
            return fail();
        }
    }
    // A PLAN.TER shorter than its header (a first start that ended before the
    // header was written) holds no appointment and is made anew as well.
    const bool exists = rc == platform::kOk && bytes >= static_cast<std::int64_t>(kRecordSize);
    const bool ok = exists ? book->open() : book->create();
    if (!ok) {
        return fail();
    }
    book->m_opening = false;
    book->m_dataOpen = true;
    return book;
}

bool AppointmentBook::askRetry(const std::string& file) {
    return askIoRetryCode(m_store.status(), file);
}

bool AppointmentBook::askIoRetryCode(int code, const std::string& file) {
    if (m_gaveUp) {
        return false;
    }
    if (askIoRetry(m_services, code, file)) {
        return true;
    }
    m_failure = {code, file};
    // A start that the user gave up is not asked about again for every file
    // that is tidied up after it.
    m_gaveUp = m_opening;
    return false;
}

bool AppointmentBook::beginChange() {
    if (m_changing) {
        return true;
    }
    // The mark is made durable before any record changes: a cut could
    // otherwise keep a new record but not the mark, and the next start would
    // trust indexes that lack it.
    if (!withRetryCode(m_names[0], [&] {
            const int rc = setInUseMark(m_files, m_names[0], true);
            return rc != platform::kOk ? rc : syncFile(m_files, m_names[0]);
        })) {
        return false;
    }
    m_changing = true;
    return true;
}

bool AppointmentBook::syncDataFile() {
    if (m_syncBatch > 0) {
        m_syncPending = true;
        return true;
    }
    m_syncPending = false;
    return withRetryCode(m_names[0], [&] { return syncFile(m_files, m_names[0]); });
}

bool AppointmentBook::endSyncBatch() {
    if (m_syncBatch > 0 && --m_syncBatch == 0 && m_syncPending) {
        return syncDataFile();
    }
    return true;
}

bool AppointmentBook::syncIndexFiles() {
    for (int i = 1; i < 4; ++i) {
        if (!withRetryCode(m_names[i], [&] { return syncFile(m_files, m_names[i]); })) {
            return false;
        }
    }
    return true;
}

// ---- making, opening and closing the files ------------------------------------

bool AppointmentBook::makeAllIndexes() {
    for (int i = 0; i < 3; ++i) {
        store::IndexFile& index = *m_index[i];
        const std::string& name = m_names[1 + i];
        if (index.isOpen() && !withRetry(name, [&] { index.closeIndex(); })) {
            return false;
        }
        if (!withRetry(name, [&] { index.makeIndex(name, kKeyLength, true); })) {
            return false;
        }
    }
    return true;
}

bool AppointmentBook::openAllIndexes() {
    for (int i = 0; i < 3; ++i) {
        store::IndexFile& index = *m_index[i];
        const std::string& name = m_names[1 + i];
        if (index.isOpen()) {
            continue;
        }
        for (;;) {
            index.openIndex(name, kKeyLength, true);
            if (m_store.errorFree()) {
                break;
            }
            // A damaged or cut index is not asked about: the caller makes it anew.
            if (m_store.status() >= 1000 || m_store.status() == store::kStatusReadError ||
                !askRetry(name)) {
                return false;
            }
        }
    }
    return true;
}

bool AppointmentBook::closeAllIndexes() {
    bool ok = true;
    for (int i : {1, 2, 0}) {
        store::IndexFile& index = *m_index[i];
        if (index.isOpen() && !withRetry(m_names[1 + i], [&] { index.closeIndex(); })) {
            ok = false;
        }
    }
    return ok;
}

bool AppointmentBook::makeDataFile() {
    return withRetry(m_names[0], [&] { m_data.makeFile(m_names[0], kSize); });
}

bool AppointmentBook::openDataFile() {
    return withRetry(m_names[0], [&] { m_data.openFile(m_names[0], kSize); });
}

bool AppointmentBook::closeDataFile() {
    if (!m_data.isOpen()) {
        return true;
    }
    if (!withRetry(m_names[0], [&] { m_data.closeFile(); })) {
        return false;
    }
    // The header written by closeFile has the in-use byte zero.
    m_changing = false;
    return true;
}

bool AppointmentBook::create() {
    m_openKind = OpenKind::Created;
    if (!makeAllIndexes()) {
        return false;
    }
    // The indexes are made first, so a PLAN.TER that exists always has them.
    if (!makeDataFile()) {
        closeAllIndexes();
        return false;
    }
    return true;
}

bool AppointmentBook::stampsAgree() {
    platform::FileTime stamp[4];
    for (int i = 0; i < 4; ++i) {
        if (m_files.modificationTime(m_names[i], stamp[i]) != platform::kOk) {
            stamp[i] = {};
        }
    }
    if (stamp[0] == platform::FileTime{}) {
        return false;
    }
    return stamp[1] == stamp[0] && stamp[2] == stamp[0] && stamp[3] == stamp[0];
}

bool AppointmentBook::open() {
    // A mark that cannot be read counts as set: rebuilding is always safe.
    bool mark = true;
    if (readInUseMark(m_files, m_names[0], mark) != platform::kOk) {
        mark = true;
    }
    // Counts that cannot be true are damage: the chain is rebuilt as after an
    // unclean end.
    const bool agree = !mark && headerCountsPossible(m_files, m_names[0]) && stampsAgree();
    if (!agree) {
        // The header was written at the last proper close at best; its chain of
        // freed records may point at records in use again. It is emptied before
        // the file is opened and rebuilt from the records below.
        if (!resetHeaderAndTail()) {
            return false;
        }
        m_changing = true;
    }
    if (!openDataFile()) {
        return false;
    }
    if (agree) {
        m_openKind = OpenKind::Opened;
        if (openAllIndexes()) {
            return true;
        }
        // An index that cannot be opened is made anew: the indexes hold nothing
        // that PLAN.TER does not.
        if (!beginChange()) {
            abandonFiles();
            return false;
        }
    }
    m_openKind = OpenKind::Rebuilt;
    if ((!agree && !rebuildFreeChain()) || !rebuildIndexes()) {
        abandonFiles();
        return false;
    }
    return true;
}

bool AppointmentBook::closeFiles() {
    // The indexes first, then PLAN.TER, whose header write clears the in-use
    // mark: an end in between leaves the mark and so a rebuild. The indexes are
    // synced before that header is written: the system may write PLAN.TER
    // first, and equal stamps would then vouch for index pages that never
    // reached the disk.
    const bool indexesClosed = closeAllIndexes() && syncIndexFiles();
    bool dataClosed = indexesClosed && closeDataFile();
    if (!indexesClosed && m_data.isOpen()) {
        // Keep the mark: the indexes on disk are not complete.
        m_data.closeFile();
        const bool wasChanging = m_changing;
        if (wasChanging || m_suspect) {
            setInUseMark(m_files, m_names[0], true);
        }
        dataClosed = false;
    }
    if (dataClosed && m_suspect) {
        // A failure was given up in this run: the files may disagree.
        setInUseMark(m_files, m_names[0], true);
        return true;
    }
    if (dataClosed) {
        stampIndexes();
    }
    return dataClosed;
}

void AppointmentBook::stampIndexes() {
    platform::FileTime time;
    if (m_files.modificationTime(m_names[0], time) != platform::kOk) {
        return;
    }
    for (int i = 1; i < 4; ++i) {
        m_files.setModificationTime(m_names[i], time);
    }
}

bool AppointmentBook::closeBook(bool askUser) {
    if (!m_dataOpen) {
        return true;  // closed already: stamping again could hide a later change
    }
    if (m_needsReopen && !reopen()) {
        // What is open is closed with the mark kept: the next start rebuilds.
        m_closeFailed = true;
        m_dataOpen = false;
        return true;
    }
    platform::Answer answer = platform::Answer::Yes;
    if (askUser && m_modified) {
        answer = m_services.messageBox({resources::loadString(kSaveChangesString),
                                        resources::loadString(40), platform::Icon::Warning,
                                        platform::Buttons::YesNoCancel});
        if (answer == platform::Answer::Cancel) {
            return false;
        }
    }
    m_closeFailed = !closeFiles();
    m_dataOpen = false;
    if (answer == platform::Answer::No) {
        if (m_backupOnDisk) {
            if (!restoreBackup()) {
                m_closeFailed = true;
            }
        } else {
            m_services.messageBox({resources::loadString(kCannotDiscardString),
                                   resources::loadString(40), platform::Icon::Warning,
                                   platform::Buttons::Ok});
        }
    }
    m_modified = false;
    m_backupMade = false;
    m_backupOnDisk = false;
    return true;
}

bool AppointmentBook::restoreBackup() {
    // PLAN.TE~ comes back whole or not at all (copied beside PLAN.TER and
    // renamed over it); the indexes are then made from it.
    if (!withRetryCode(m_names[0],
                       [&] { return copyWhole(m_files, backupFileName(), m_names[0]); })) {
        return false;
    }
    m_suspect = false;
    // A backup taken from a file that was not closed properly carries the mark;
    // its header chain is then rebuilt too. Otherwise it is the header of the
    // last close and comes back byte for byte.
    bool mark = true;
    if (readInUseMark(m_files, m_names[0], mark) != platform::kOk) {
        mark = true;
    }
    if (!mark && !headerCountsPossible(m_files, m_names[0])) {
        mark = true;
    }
    if (mark && !resetHeaderAndTail()) {
        return false;
    }
    if (!openDataFile()) {
        return false;
    }
    if (!beginChange() || (mark && !rebuildFreeChain()) || !rebuildIndexes()) {
        abandonFiles();
        return false;
    }
    return closeFiles();
}

void AppointmentBook::commitChanges() {
    m_modified = false;
    m_backupMade = false;
    m_backupOnDisk = false;
}

void AppointmentBook::makeBackupIfNeeded() {
    if (m_backupMade) {
        return;
    }
    m_backupMade = true;
    // The records on disk are current (every write goes through at once); the
    // header may be that of the last close, which is why restoring the backup
    // rebuilds the chain of freed records from the records themselves.
    m_backupOnDisk = copyWhole(m_files, m_names[0], backupFileName()) == platform::kOk;
    if (!m_backupOnDisk) {
        m_services.messageBox({resources::loadString(kNoBackupString), resources::loadString(40),
                               platform::Icon::Warning, platform::Buttons::Ok});
    }
}

}  // namespace appointments
