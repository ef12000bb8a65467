#include "appointments/appointment_book.h"

#include <array>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "appointments/book_files.h"
#include "platform/charset.h"
#include "platform/services.h"
#include "resources/string_table.h"
#include "util/messages.h"

namespace appointments {
namespace {

constexpr std::uint16_t kSize = static_cast<std::uint16_t>(kRecordSize);

std::string keyText(const Key& k) {
    return std::string(reinterpret_cast<const char*>(k.data()), k.size());
}

Key keyOf(IndexKind kind, const Appointment& a) {
    switch (kind) {
        case IndexKind::Date:
            return dateKeyOf(a);
        case IndexKind::Department:
            return departmentKeyOf(a);
        case IndexKind::Area:
            break;
    }
    return areaKeyOf(a);
}

// Looks for a plain run in stored text bytes as they read once each byte is
// put through `toCompared` (character set and case folding), without making
// the compared text first. Horspool's shifts are taken from the last byte of
// the window, so most bytes of a text are never looked at.
class PlainFinder {
public:
    PlainFinder(std::string_view run, const std::array<char, 256>& toCompared)
        : m_run(run), m_toCompared(toCompared) {
        const std::size_t m = m_run.size();
        std::array<std::size_t, 256> shiftOfCompared;
        shiftOfCompared.fill(m);
        for (std::size_t j = 0; j + 1 < m; ++j) {
            shiftOfCompared[static_cast<std::uint8_t>(m_run[j])] = m - 1 - j;
        }
        for (std::size_t b = 0; b < m_shift.size(); ++b) {
            m_shift[b] = shiftOfCompared[static_cast<std::uint8_t>(m_toCompared[b])];
        }
    }

    [[nodiscard]] bool occursIn(const std::uint8_t* text, std::size_t length) const {
        const std::size_t m = m_run.size();
        if (m == 0) {
            return true;
        }
        if (m > length) {
            return false;
        }
        const char last = m_run[m - 1];
        for (std::size_t at = 0; at + m <= length;) {
            const std::uint8_t tail = text[at + m - 1];
            if (m_toCompared[tail] == last) {
                std::size_t j = m - 1;
                while (j > 0 && m_toCompared[text[at + j - 1]] == m_run[j - 1]) {
                    --j;
                }
                if (j == 0) {
                    return true;
                }
            }
            at += m_shift[tail];
        }
        return false;
    }

private:
    std::string_view m_run;
    const std::array<char, 256>& m_toCompared;
    std::array<std::size_t, 256> m_shift{};
};

}  // namespace

AppointmentBook::AppointmentBook(platform::FileSystem& /*files*/, platform::Services& services,
                                 store::RecordStore& store, std::string directory,
                                 bool asciiStorage)
    // Every access to the book's files, the store's and the book's own raw
    // steps alike, goes through one file layer, so that a block cache under the
    // store never holds bytes the book wrote around it.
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
    m_current.reset();
    if (m_data.isOpen()) {
        m_data.closeFile();
        if (wasChanging) {
            setInUseMark(m_files, m_names[0], true);
        }
    }
}

std::unique_ptr<AppointmentBook> AppointmentBook::openBook(platform::FileSystem& files,
                                                           platform::Services& services,
                                                           store::RecordStore& store,
                                                           const std::string& programDirectory,
                                                           bool asciiStorage) {
    std::unique_ptr<AppointmentBook> book(
        new AppointmentBook(files, services, store, programDirectory, asciiStorage));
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
            return nullptr;
        }
    }
    // A PLAN.TER shorter than its header (a first start that ended before the
    // header was written) holds no appointment and is made anew as well.
    const bool exists = rc == platform::kOk && bytes >= static_cast<std::int64_t>(kRecordSize);
    const bool ok = exists ? book->open() : book->create();
    if (!ok) {
        return nullptr;
    }
    book->m_dataOpen = true;
    return book;
}

bool AppointmentBook::askRetry(const std::string& file) {
    return askIoRetry(m_services, m_store.status(), file);
}

bool AppointmentBook::askIoRetryCode(int code, const std::string& file) {
    return askIoRetry(m_services, code, file);
}

bool AppointmentBook::beginChange() {
    if (m_changing) {
        return true;
    }
    if (!withRetryCode(m_names[0], [&] { return setInUseMark(m_files, m_names[0], true); })) {
        return false;
    }
    m_changing = true;
    return true;
}

// ---- making, opening and closing the files ------------------------------------

bool AppointmentBook::makeAllIndexes() {
    m_current.reset();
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
    m_current.reset();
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

bool AppointmentBook::resetHeaderAndTail() {
    if (withRetryCode(m_names[0], [&] { return resetFreeChainHeader(m_files, m_names[0]); }) &&
        withRetryCode(m_names[0], [&] { return completeLastRecord(m_files, m_names[0]); })) {
        return true;
    }
    // The chain may be emptied already: a header written over it later must
    // keep the mark, or the freed records would be lost from the chain for good.
    m_suspect = true;
    return false;
}

bool AppointmentBook::closeFiles() {
    // The indexes first, then PLAN.TER, whose header write clears the in-use
    // mark: an end in between leaves the mark and so a rebuild.
    const bool indexesClosed = closeAllIndexes();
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
    platform::Answer answer = platform::Answer::Yes;
    if (askUser && m_modified) {
        answer = m_services.messageBox({platform::ansi("Änderungen in der Termindatei speichern?"),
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
            m_services.messageBox(
                {platform::ansi("Die Änderungen können nicht verworfen werden, weil keine "
                                "Sicherungskopie der Termindatei angelegt werden konnte. Die "
                                "Termindatei bleibt, wie sie ist."),
                 resources::loadString(40), platform::Icon::Warning, platform::Buttons::Ok});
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
        m_services.messageBox({platform::ansi("Die Sicherungskopie PLAN.TE~ konnte nicht "
                                              "angelegt werden."),
                               resources::loadString(40), platform::Icon::Warning,
                               platform::Buttons::Ok});
    }
}

// ---- indexes --------------------------------------------------------------------

bool AppointmentBook::useIndex(IndexKind kind) {
    store::IndexFile& index = *m_index[static_cast<int>(kind)];
    if (!index.isOpen()) {
        const std::string& name = m_names[1 + static_cast<int>(kind)];
        if (!withRetry(name, [&] { index.openIndex(name, kKeyLength, true); })) {
            return false;
        }
    }
    m_current = kind;
    return true;
}

bool AppointmentBook::seekKey(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                              bool& found) {
    store::IndexFile& index = this->index(kind);
    const std::string wanted = key;
    const bool ok = withRetry(indexFileName(kind), [&] {
        key = wanted;
        index.seekKey(recordNumber, key);
    });
    found = ok && m_store.result();
    return ok;
}

bool AppointmentBook::nextEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                                bool& found) {
    store::IndexFile& index = this->index(kind);
    const bool ok = withRetry(indexFileName(kind), [&] { index.nextEntry(recordNumber, key); });
    found = ok && m_store.result();
    return ok;
}

bool AppointmentBook::previousEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                                    bool& found) {
    store::IndexFile& index = this->index(kind);
    const bool ok = withRetry(indexFileName(kind), [&] { index.previousEntry(recordNumber, key); });
    found = ok && m_store.result();
    return ok;
}

bool AppointmentBook::insertKey(IndexKind kind, const Key& key, std::int32_t recordNumber) {
    if (!useIndex(kind)) {
        return false;
    }
    store::IndexFile& index = this->index(kind);
    return withRetry(indexFileName(kind), [&] {
        std::string k = keyText(key);
        index.insertEntry(recordNumber, k);
    });
}

bool AppointmentBook::removeKey(IndexKind kind, const Key& key, std::int32_t recordNumber) {
    if (!useIndex(kind)) {
        return false;
    }
    store::IndexFile& index = this->index(kind);
    // A key that is missing is no error: the result flag alone says so.
    return withRetry(indexFileName(kind), [&] {
        std::string k = keyText(key);
        std::int32_t r = recordNumber;
        index.removeEntry(r, k);
    });
}

bool AppointmentBook::addKeys(const Appointment& a) {
    if (!beginChange()) {
        return false;
    }
    return insertKey(IndexKind::Date, dateKeyOf(a), a.recordNumber) &&
           insertKey(IndexKind::Area, areaKeyOf(a), a.recordNumber) &&
           insertKey(IndexKind::Department, departmentKeyOf(a), a.recordNumber);
}

bool AppointmentBook::removeKeys(const Appointment& a) {
    if (!beginChange()) {
        return false;
    }
    return removeKey(IndexKind::Department, departmentKeyOf(a), a.recordNumber) &&
           removeKey(IndexKind::Area, areaKeyOf(a), a.recordNumber) &&
           removeKey(IndexKind::Date, dateKeyOf(a), a.recordNumber);
}

// ---- records --------------------------------------------------------------------

void AppointmentBook::toFileText(std::string& text) const {
    if (m_asciiStorage && !text.empty()) {
        text = platform::ansiToOem(text);
    }
}

void AppointmentBook::toMemoryText(std::string& text) const {
    if (m_asciiStorage && !text.empty()) {
        text = platform::oemToAnsi(text);
    }
}

bool AppointmentBook::readAppointment(Appointment& a) {
    Record record{};
    const std::int32_t n = a.recordNumber;
    if (!withRetry(m_names[0], [&] { m_data.getRecord(n, record); })) {
        return false;
    }
    const bool deleteRequested = a.deleteRequested;
    a = decodeRecord(record);
    a.recordNumber = n;
    a.deleteRequested = deleteRequested;
    toMemoryText(a.text);
    return true;
}

bool AppointmentBook::writeAppointment(Appointment& a) {
    if (!beginChange()) {
        return false;
    }
    Appointment stored = a;
    stored.status = 0;
    toFileText(stored.text);
    const Record record = encodeRecord(stored);
    return withRetry(m_names[0], [&] { m_data.putRecord(a.recordNumber, record); });
}

bool AppointmentBook::addRawRecord(const Record& record, std::int32_t& recordNumber) {
    if (!beginChange()) {
        return false;
    }
    const std::int32_t lengthBefore = m_data.fileLength();
    const std::int32_t headBefore = m_data.firstFree();
    recordNumber = 0;
    m_data.addRecord(recordNumber, record);
    if (!m_store.errorFree()) {
        const bool allocated =
            m_data.fileLength() != lengthBefore || m_data.firstFree() != headBefore;
        m_suspect = true;
        if (!allocated) {
            // Nothing was handed out: the whole addRecord can run again.
            if (!askRetry(m_names[0])) {
                return false;
            }
            return addRawRecord(record, recordNumber);
        }
        // The number is taken; repeating addRecord would take a second one and
        // leave the first as an empty record in use. The write is repeated.
        const std::int32_t n = recordNumber;
        if (!withRetry(m_names[0], [&] { m_data.putRecord(n, record); })) {
            // Give the number back so that no half-written record stays in use.
            m_data.deleteRecord(n);
            return false;
        }
    }
    const Appointment keys = [&] {
        Appointment k = decodeRecord(record);
        k.recordNumber = recordNumber;
        return k;
    }();
    return addKeys(keys);
}

bool AppointmentBook::addAppointment(Appointment& a) {
    Appointment stored = a;
    stored.status = 0;
    toFileText(stored.text);
    std::int32_t n = 0;
    if (!addRawRecord(encodeRecord(stored), n)) {
        if (n != 0) {
            a.recordNumber = n;
        }
        return false;
    }
    a.recordNumber = n;
    a.status = 0;
    return true;
}

bool AppointmentBook::deleteRecord(std::int32_t recordNumber) {
    if (!beginChange()) {
        return false;
    }
    return withRetry(m_names[0], [&] { m_data.deleteRecord(recordNumber); });
}

bool AppointmentBook::readRecords(std::int32_t first, std::int32_t count, std::uint8_t* buffer) {
    return withRetry(m_names[0], [&] {
        m_data.getRecords(
            first, count,
            std::span<std::uint8_t>(buffer, static_cast<std::size_t>(count) * kRecordSize));
    });
}

// ---- queries --------------------------------------------------------------------

bool AppointmentBook::rangeQuery(IndexKind kind, const Key& low, const Key& high,
                                 AppointmentSelection& selection) {
    if (!useIndex(kind)) {
        return false;
    }
    const std::string highKey = keyText(high);
    std::string key = keyText(low);
    std::int32_t recordNumber = 0;
    bool found = false;
    if (!seekKey(kind, recordNumber, key, found)) {
        return false;
    }
    util::HourglassCursor hourglass(m_services);
    // Collected first and put in with one sort; what was read before a
    // failure stays in the selection.
    std::vector<Appointment> batch;
    bool ok = true;
    try {
        while (found && key <= highKey) {
            Appointment a;
            a.recordNumber = recordNumber;
            if (!readAppointment(a)) {
                ok = false;
                break;
            }
            batch.push_back(std::move(a));
            if (!nextEntry(kind, recordNumber, key, found)) {
                ok = false;
                break;
            }
        }
        selection.insertAll(std::move(batch));
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_services);
        return false;
    }
    return ok;
}

bool AppointmentBook::queryByDate(std::int32_t from, std::int32_t to,
                                  AppointmentSelection& selection) {
    selection.fromDate = from;
    selection.toDate = to;
    const bool ok =
        rangeQuery(IndexKind::Date, dateKey(from, 0, 0, 0), dateKey(to, -1, -1, -1), selection);
    selection.listKind = ListKind::All;
    return ok;
}

bool AppointmentBook::queryByDepartment(std::int16_t department, std::int32_t from, std::int32_t to,
                                        AppointmentSelection& selection) {
    selection.fromDate = from;
    selection.toDate = to;
    selection.departmentLow = selection.departmentHigh = department;
    const bool ok = rangeQuery(IndexKind::Department, departmentKey(department, from, 0, 0),
                               departmentKey(department, to, -1, -1), selection);
    selection.listKind = ListKind::Department;
    return ok;
}

bool AppointmentBook::queryByArea(std::int16_t area, std::int32_t from, std::int32_t to,
                                  AppointmentSelection& selection) {
    selection.fromDate = from;
    selection.toDate = to;
    selection.areaLow = selection.areaHigh = area;
    const bool ok = rangeQuery(IndexKind::Area, areaKey(area, from, 0, 0),
                               areaKey(area, to, -1, -1), selection);
    selection.listKind = ListKind::Area;
    return ok;
}

bool AppointmentBook::scanText(const util::SearchPattern& pattern, bool ignoreCase,
                               AppointmentSelection& selection) {
    selection.pattern = pattern;
    selection.ignoreCase = ignoreCase;
    util::HourglassCursor hourglass(m_services);
    std::vector<Appointment> batch;
    bool ok = true;
    try {
        // Room for every record in use, so the batch never moves while it grows:
        // only the part the matches fill is ever touched. The count comes from
        // the header, so the records the file really holds bound it.
        const std::int32_t inUse =
            std::clamp(m_data.usedRecords(), 0, std::max(m_data.fileLength() - 1, 0));
        batch.reserve(static_cast<std::size_t>(inUse));
        // A pattern without wildcards matches where it occurs in the text: that
        // case is searched in place, without making an appointment of every
        // record first.
        const bool plain =
            pattern.items.find(util::SearchPattern::kAnySequence) == std::string::npos &&
            pattern.items.find(util::SearchPattern::kOneCharacter) == std::string::npos;
        // One table for what each stored byte becomes in the compared text (the
        // character set, and the case folding of a plain search), so the scan does
        // a single lookup per character.
        std::array<char, 256> toCompared{};
        for (std::size_t b = 0; b < toCompared.size(); ++b) {
            char c = static_cast<char>(b);
            if (m_asciiStorage) {
                c = platform::oemToAnsi(c);
            }
            if (plain && ignoreCase && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
            toCompared[b] = c;
        }
        const PlainFinder finder(pattern.items, toCompared);
        char text[kMaxTextLength];
        ok = forEachRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> bytes) {
            const std::size_t length = std::min<std::size_t>(bytes[kOffsetText], kMaxTextLength);
            const std::uint8_t* stored = bytes.data() + kOffsetText + 1;
            bool match = false;
            if (plain) {
                match = finder.occursIn(stored, length);
            } else {
                for (std::size_t i = 0; i < length; ++i) {
                    text[i] = toCompared[stored[i]];
                }
                match = util::matchPattern(std::string_view(text, length), &pattern, ignoreCase);
            }
            if (match) {
                // Only matches are decoded, straight into the batch; the text is
                // converted where it lies.
                Appointment& a = batch.emplace_back(decodeRecord(bytes));
                a.recordNumber = n;
                if (m_asciiStorage) {
                    for (char& c : a.text) {
                        c = platform::oemToAnsi(c);
                    }
                }
            }
            return true;
        });
        selection.insertAll(std::move(batch));
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_services);
        return false;
    }
    return ok;
}

// ---- rebuilding -----------------------------------------------------------------

bool AppointmentBook::rebuildFreeChain() {
    // Every record whose status is not 0 is free; they are chained anew, the
    // lowest number at the head. The header follows at close.
    std::vector<std::int32_t> freed;
    const bool read =
        forEveryRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> record) {
            if (recordStatus(record) != 0) {
                freed.push_back(n);
            }
            return true;
        });
    if (!read) {
        return false;
    }
    if (m_data.firstFree() != -1 || m_data.freeCount() != 0) {
        // The header was not emptied before the open; chaining again would
        // free records twice.
        return false;
    }
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
        if (!deleteRecord(*it)) {
            return false;
        }
    }
    return true;
}

bool AppointmentBook::rebuildAll() {
    if (!closeAllIndexes() || !closeDataFile()) {
        return false;
    }
    if (!resetHeaderAndTail()) {
        openDataFile();
        return false;
    }
    m_changing = true;
    if (!openDataFile()) {
        return false;
    }
    return rebuildFreeChain() && rebuildIndexes();
}

bool AppointmentBook::rebuildIndexes() {
    if (!beginChange()) {
        return false;
    }
    // The keys are sorted before they go in: in ascending order every insertion
    // lands on the rightmost path of the tree, which stays in the page cache.
    struct Entry {
        Key key;
        std::int32_t recordNumber;
    };
    std::vector<Entry> entries[3];
    util::HourglassCursor hourglass(m_services);
    const bool read =
        forEachRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> bytes) {
            const Appointment a = decodeRecord(bytes);
            for (int i = 0; i < 3; ++i) {
                entries[i].push_back({keyOf(static_cast<IndexKind>(i), a), n});
            }
            return true;
        });
    if (!read || !makeAllIndexes()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        auto& list = entries[i];
        std::sort(list.begin(), list.end(), [](const Entry& x, const Entry& y) {
            return x.key != y.key ? x.key < y.key : x.recordNumber < y.recordNumber;
        });
        store::IndexFile& index = *m_index[i];
        const std::string& name = m_names[1 + i];
        for (const Entry& e : list) {
            if (!withRetry(name, [&] {
                    std::string k = keyText(e.key);
                    index.insertEntry(e.recordNumber, k);
                })) {
                return false;
            }
        }
        list.clear();
        list.shrink_to_fit();
    }
    return true;
}

}  // namespace appointments
