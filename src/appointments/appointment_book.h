// appointments/appointment_book.h
//
// The one owner of the appointment files: PLAN.TER (136-byte records, see
// appointment.h) and its three indexes PLANDAT.IDX (by date), PLANABT.IDX (by
// department) and PLANBER.IDX (by area), all in the program directory.
// Layout of the files: docs/formats/appointment-file.md.
//
// Every store operation runs with retry: a failure shows the input/output error
// dialog with the status and the file concerned, and "retry" repeats the same
// store call; any other answer makes the book operation return false.
//
// All three index files stay open for the run and their changed pages reach
// the disk when their cache slot is needed or at closeBook, because switching
// files per operation costs a full flush. Whether the files agree is told by
// two things: at closeBook the three index files get the modification time of
// PLAN.TER, and before the first change of a run the in-use mark is set in
// PLAN.TER's header (book_files.h), which only the header write of closeBook
// clears. So any end other than closeBook (a crash, a kill) leaves the mark,
// and the next openBook rebuilds, as it does when the times differ. A rebuild
// after an unclean end also rebuilds PLAN.TER's chain of freed records and its
// counts from the records themselves, because its header is written only at
// close and may name records that are in use again.
//
// The work is kept in four files by job: appointment_book.cpp (the file set:
// open, close, stamps, backup), book_records.cpp (records, keys and index
// steps), book_queries.cpp (range queries and the text scan) and
// book_rebuild.cpp (the indexes and the freed chain made anew from the records).

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "appointments/appointment.h"
#include "appointments/appointment_selection.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "store/data_file.h"
#include "store/index_file.h"
#include "store/record_store.h"
#include "util/text_pattern.h"

namespace appointments {

inline constexpr const char* kDataFileName = "PLAN.TER";
inline constexpr const char* kDateIndexName = "PLANDAT.IDX";
inline constexpr const char* kDepartmentIndexName = "PLANABT.IDX";
inline constexpr const char* kAreaIndexName = "PLANBER.IDX";
inline constexpr const char* kBackupName = "PLAN.TE~";

enum class IndexKind { Date, Department, Area };

class AppointmentBook {
public:
    // Opens the files in `programDirectory` (with or without trailing "/"), or
    // creates them when PLAN.TER does not exist; rebuilds when the files do not
    // agree (see above). Nothing when the files cannot be opened or created (the
    // user has seen the error dialog). The store needs its page cache. Every
    // access to the files, the store's and the book's own raw steps alike, goes
    // through store.files(), so that a block cache under the store never holds
    // bytes the book wrote around it (the application gives the store a
    // CachingFileSystem with the isIndexFile rule, see caching_file_system.h).
    // When it fails, `failure` (if given) gets the error the user gave up on
    // and its file, so that the caller can say why the book is not there. Once
    // the user has given up, the steps that tidy up ask no more.
    struct OpenFailure {
        int code = 0;
        std::string file;
    };
    static std::unique_ptr<AppointmentBook> openBook(platform::Services& services,
                                                     store::RecordStore& store,
                                                     const std::string& programDirectory,
                                                     bool asciiStorage,
                                                     OpenFailure* failure = nullptr);
    ~AppointmentBook();
    AppointmentBook(const AppointmentBook&) = delete;
    AppointmentBook& operator=(const AppointmentBook&) = delete;

    // Closes the files and stamps the indexes. With askUser and a change in this
    // run asks "Änderungen in der Termindatei speichern?": Cancel returns false
    // and leaves the book open; No brings back PLAN.TE~ when this run made it
    // (otherwise says the changes cannot be discarded and keeps PLAN.TER).
    // After true the book is closed; only destruction is left.
    bool closeBook(bool askUser);
    // After closeBook returned true: its files could not all be written (or the
    // backup not brought back at No). The user has seen the error; the files
    // keep the in-use mark where they could, so the next openBook rebuilds.
    [[nodiscard]] bool closeFailed() const { return m_closeFailed; }
    [[nodiscard]] bool isOpen() const { return m_dataOpen; }

    // For a caller that steps through an index itself: opens the index named
    // when it is not open (packing closes them), with retry; false when it
    // cannot be opened. The others stay open.
    bool useDateIndex() { return useIndex(IndexKind::Date); }
    bool useDepartmentIndex() { return useIndex(IndexKind::Department); }
    bool useAreaIndex() { return useIndex(IndexKind::Area); }
    bool useIndex(IndexKind kind);
    store::IndexFile& dateIndex() { return *m_index[0]; }
    store::IndexFile& departmentIndex() { return *m_index[1]; }
    store::IndexFile& areaIndex() { return *m_index[2]; }
    store::IndexFile& index(IndexKind kind) { return *m_index[static_cast<int>(kind)]; }

    // Index steps with retry, on the index named (callers use* it first). Each
    // gives the store's result flag in `found`; false after a failure given up.
    bool seekKey(IndexKind kind, std::int32_t& recordNumber, std::string& key, bool& found);
    bool nextEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key, bool& found);
    bool previousEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key, bool& found);

    // Reads record a.recordNumber into a (text converted to ANSI).
    bool readAppointment(Appointment& a);
    // Writes a over its record (text converted to the file's set meanwhile).
    bool writeAppointment(Appointment& a);
    // Adds the record (sets recordNumber) and its three keys.
    bool addAppointment(Appointment& a);
    // Adds a raw record as read from a file (no conversion) and its keys.
    bool addRawRecord(const Record& record, std::int32_t& recordNumber);
    // The keys: date, area, department index on adding; department, area, date
    // on removing, where a missing key is no error.
    bool addKeys(const Appointment& a);
    bool removeKeys(const Appointment& a);
    // Frees the record (deleteRecord with retry).
    bool deleteRecord(std::int32_t recordNumber);

    // Range queries: a copy of every appointment in the key range goes into the
    // selection in index order; the selection records the criteria. With a
    // progress, it hears how many were read now and then, and a cancel there
    // ends the query with false and an empty selection.
    bool queryByDate(std::int32_t from, std::int32_t to, AppointmentSelection& selection,
                     platform::Progress* progress = nullptr);
    bool queryByDepartment(std::int16_t department, std::int32_t from, std::int32_t to,
                           AppointmentSelection& selection, platform::Progress* progress = nullptr);
    bool queryByArea(std::int16_t area, std::int32_t from, std::int32_t to,
                     AppointmentSelection& selection, platform::Progress* progress = nullptr);
    // Every record in use whose text matches the pattern (records read in blocks).
    bool scanText(const util::SearchPattern& pattern, bool ignoreCase,
                  AppointmentSelection& selection);
    // Visits every record in use in record order (raw, text as stored); stops
    // and returns false when the visitor does or on a read failure given up.
    template <class Visitor>
    bool forEachRecord(Visitor visit);
    // The same walk over every record, freed ones included.
    template <class Visitor>
    bool forEveryRecord(Visitor visit);

    // Makes the three index files anew from the records in use.
    bool rebuildIndexes();
    // Makes PLAN.TER's chain of freed records and its counts anew from the
    // records' status fields; the header must have been emptied before the open.
    bool rebuildFreeChain();
    // Both: PLAN.TER is closed, its chain emptied, opened again, the chain and
    // the three indexes rebuilt (kdwtool rebuild).
    bool rebuildAll();

    [[nodiscard]] std::int32_t fileLength() const { return m_data.fileLength(); }
    [[nodiscard]] std::int32_t usedRecords() const { return m_data.usedRecords(); }
    store::DataFile& dataFile() { return m_data; }

    // A change was stored in this run (storeAppointment sets it): closeBook
    // with askUser asks whether to keep the run's changes.
    [[nodiscard]] bool modified() const { return m_modified; }
    void setModified(bool v) { m_modified = v; }
    void setBackupMade(bool v) { m_backupMade = v; }
    // Clears both flags (for an edit that rewrote appointments itself, such as
    // deleting a department): the run's changes can no longer be undone at close.
    void commitChanges();
    // Before the first change of a run: PLAN.TER is copied to PLAN.TE~ and
    // backupMade set (also when the copy fails; then No at close cannot restore).
    void makeBackupIfNeeded();
    // Makes PLAN.TER's records durable (fsync), with the error dialog: what the
    // user is told is stored survives a power cut. storeAppointment calls it.
    // Inside a batch (a run of stores in one command: an import, a bulk load)
    // the sync waits for the batch's end, which reports whether it was made.
    bool syncDataFile();
    void beginSyncBatch() { ++m_syncBatch; }
    bool endSyncBatch();

    // The character set of the stored texts, taken at every read and write
    // (true: OEM in the file); switching it converts nothing by itself.
    [[nodiscard]] bool asciiStorage() const { return m_asciiStorage; }
    void setAsciiStorage(bool v) { m_asciiStorage = v; }

    [[nodiscard]] const std::string& directory() const { return m_directory; }
    [[nodiscard]] const std::string& dataFileName() const { return m_names[0]; }
    [[nodiscard]] std::string indexFileName(IndexKind kind) const {
        return m_names[1 + static_cast<int>(kind)];
    }
    [[nodiscard]] const std::string& backupFileName() const { return m_backupName; }
    platform::Services& services() { return m_services; }
    platform::FileSystem& files() { return m_files; }
    store::RecordStore& store() { return m_store; }

    // The error dialog for the store's last status on `file`; true for retry.
    bool askRetry(const std::string& file);
    // Runs op until the store reports no error or the user gives up. Any
    // failure, even one that a retry got past, may have left an index half
    // changed (a split stopped in the middle): the files then count as not
    // closed properly, and the next openBook rebuilds them.
    template <class Op>
    bool withRetry(const std::string& file, Op op) {
        for (;;) {
            op();
            if (m_store.errorFree()) {
                return true;
            }
            m_suspect = true;
            if (!askRetry(file)) {
                return false;
            }
        }
    }

    // Called before anything is written: sets the in-use mark once per open (see
    // book_files.h), so that an end without closeBook makes the next openBook
    // rebuild. False when the mark cannot be written and the user gave up.
    bool beginChange();
    // Runs a file-layer step (returning 0 or an error code) with the error dialog.
    template <class Op>
    bool withRetryCode(const std::string& file, Op op) {
        for (;;) {
            const int rc = op();
            if (rc == 0) {
                return true;
            }
            if (!askIoRetryCode(rc, file)) {
                return false;
            }
        }
    }
    bool askIoRetryCode(int code, const std::string& file);
    // PLAN.TER was just put in place with its in-use mark set (packing).
    void markChanging() { m_changing = true; }

    // After a failure given up that left PLAN.TER closed or its indexes half
    // made (packing): the book opens its files again at its next use.
    void setNeedsReopen() { m_needsReopen = true; }
    [[nodiscard]] bool needsReopen() const { return m_needsReopen; }
    // Closes what is open (keeping the in-use mark) and opens the files again as
    // openBook does, rebuilding what does not agree. False when that fails too;
    // the next use tries again.
    bool reopen();
    // True when the book can be used now: one that needs it is opened again
    // first; when that fails the user is told, and false.
    bool ensureUsable();

    // For packing: closes PLAN.TER and the indexes (with retry), and opens
    // PLAN.TER again.
    bool closeAllIndexes();
    bool closeDataFile();
    bool openDataFile();

    // ---- For tests and the benchmark's report only -----------------------------
    // What the book did; nothing in the program decides by these.
    enum class OpenKind { Created, Opened, Rebuilt };
    [[nodiscard]] OpenKind openKind() const { return m_openKind; }
    // makeBackupIfNeeded ran in this run (whether or not the copy was written).
    [[nodiscard]] bool backupMade() const { return m_backupMade; }
    // PLAN.TE~ was really written in this run (backupMade without it: the copy failed).
    [[nodiscard]] bool backupOnDisk() const { return m_backupOnDisk; }
    // ---- end of the test-only part ---------------------------------------------

private:
    AppointmentBook(platform::Services& services, store::RecordStore& store, std::string directory,
                    bool asciiStorage);

    // The file set (appointment_book.cpp).
    bool create();
    bool open();
    bool stampsAgree();
    void stampIndexes();
    bool closeFiles();
    // Makes the closed index files durable, before PLAN.TER's header clears the mark.
    bool syncIndexFiles();
    // After a failure given up: closes what is open as the destructor does,
    // putting the in-use mark back that closing PLAN.TER clears, so that the
    // next openBook rebuilds.
    void abandonFiles();
    bool restoreBackup();
    bool makeAllIndexes();
    bool openAllIndexes();
    bool makeDataFile();

    // Records and keys (book_records.cpp).
    bool readRecords(std::int32_t first, std::int32_t count, std::uint8_t* buffer);
    bool insertKey(IndexKind kind, const Key& key, std::int32_t recordNumber);
    bool removeKey(IndexKind kind, const Key& key, std::int32_t recordNumber);
    void toFileText(std::string& text) const;
    void toMemoryText(std::string& text) const;

    // Queries (book_queries.cpp).
    bool rangeQuery(IndexKind kind, const Key& low, const Key& high, ListKind listKind,
                    AppointmentSelection& selection, platform::Progress* progress);

    // Rebuilds (book_rebuild.cpp). Empties the header's freed chain (setting
    // the in-use mark) and completes a cut last record, before the file is
    // opened for a rebuild of the chain.
    bool resetHeaderAndTail();
    // A chain of freed records found damaged while the book is in use (the
    // start trusted its header): the chain and the indexes made anew from the
    // records as the start would, with the in-use mark kept set throughout.
    // False after a failure given up; the next start then rebuilds.
    bool mendFreeChain();
    // addRawRecord; `mayMend` once per store: a damaged chain is mended and
    // the add tried again before the damage is reported.
    bool addRawRecord(const Record& record, std::int32_t& recordNumber, bool mayMend);

    platform::FileSystem& m_files;
    platform::Services& m_services;
    store::RecordStore& m_store;
    std::string m_directory;   // with trailing "/"
    std::string m_names[4];    // PLAN.TER, PLANDAT.IDX, PLANABT.IDX, PLANBER.IDX
    std::string m_backupName;  // PLAN.TE~
    store::DataFile m_data;
    std::unique_ptr<store::IndexFile> m_index[3];
    bool m_dataOpen = false;
    bool m_modified = false;
    bool m_backupMade = false;
    bool m_backupOnDisk = false;  // PLAN.TE~ really written in this run
    bool m_asciiStorage = true;
    bool m_changing = false;  // the in-use mark is set in PLAN.TER
    bool m_suspect = false;   // a failure was given up: files may disagree
    bool m_closeFailed = false;
    int m_syncBatch = 0;
    bool m_syncPending = false;
    bool m_needsReopen = false;  // see setNeedsReopen
    bool m_opening = false;      // inside openBook
    bool m_gaveUp = false;       // the user gave up inside openBook: ask no more
    OpenFailure m_failure;       // what the user gave up on last
    OpenKind m_openKind = OpenKind::Opened;
};

template <class Visitor>
bool AppointmentBook::forEveryRecord(Visitor visit) {
    constexpr std::int32_t kBlock = 512;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kBlock) * kRecordSize);
    const std::int32_t length = m_data.fileLength();
    for (std::int32_t first = 1; first < length; first += kBlock) {
        const std::int32_t count = std::min(kBlock, length - first);
        if (!readRecords(first, count, buffer.data())) {
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            std::span<const std::uint8_t, kRecordSize> record(
                buffer.data() + static_cast<std::size_t>(i) * kRecordSize, kRecordSize);
            if (!visit(first + i, record)) {
                return false;
            }
        }
    }
    return true;
}

template <class Visitor>
bool AppointmentBook::forEachRecord(Visitor visit) {
    return forEveryRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> record) {
        return recordStatus(record) != 0 || visit(n, record);
    });
}

}  // namespace appointments
