// store/data_file.h
//
// Fixed-length records in one file. Record 0 is the header; records 1 and up
// hold the caller's data; freed records form a last-in first-out chain that is
// used again before the file grows. The header on disk is written only by make
// and close, so after a crash it holds the counts of the last close.
// Byte layout: docs/formats/data-file.md.
//
// Every operation reports through the RecordStore (status, error-free flag,
// result flag); see record_store.h. Record numbers are 32-bit signed; buffers
// are the caller's and at least recordSize() bytes long.
//
// Bytes from disk are not trusted: a link of the freed chain that points outside
// the file, a chain longer than the file or one that runs in a circle stops
// addRecord with kStatusFileDamaged before any record is handed out twice.
// Names are full Linux paths and are used whole: a name cut short (to 66
// characters, say) would open another file.
// Record operations on a file that is not open, or that was refused by make or
// open, report 6 (invalid handle).

#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "store/record_store.h"

namespace store {

inline constexpr std::uint16_t kMinRecordSize = 14;
inline constexpr std::uint16_t kMaxRecordSize = 136;
// Index pages are records of a data file too, up to this size (key length 10).
inline constexpr std::uint16_t kMaxPageRecordSize = 1525;
// The header fields take the first 14 bytes; the signature follows at 19.
inline constexpr std::size_t kHeaderFieldsSize = 14;

// Whether a header's chain head and freed count can belong to a file of
// `recordCount` records (the header included): the count 0 .. recordCount - 1,
// an empty chain (-1) exactly when the count is 0, else a head inside the file.
[[nodiscard]] bool headerCountsPossible(std::int32_t firstFree, std::int32_t freeCount,
                                        std::int32_t recordCount);

class DataFile {
public:
    explicit DataFile(RecordStore& store) : m_store(store) {}
    // Closes the file (header written) if it is still open; errors are lost.
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Creates or truncates the file and writes a fresh header (firstFree -1,
    // freeCount 0, rootPage 0); recordCount 1. Result true when the file could be
    // created. Status 1000/1001 for a record size outside 14..136: then no header
    // is written and the file stays open at the system level; closeFile then
    // closes it without writing a header (the same for 1003 after openFile).
    void makeFile(const std::string& name, std::uint16_t recordSize);
    // Opens an existing file and reads its header; recordCount = file length
    // divided by the record size. Result true when the file could be opened.
    // 1000/1001 as for makeFile, 1003 when the header's record size differs from
    // recordSize, 1006 when its counts cannot be true for the file's length
    // (headerCountsPossible); in all of them the file stays open at the system
    // level.
    void openFile(const std::string& name, std::uint16_t recordSize);
    // Writes the header from the fields into record 0, then closes the file.
    // A failed header write leaves the file open so that the caller may retry.
    void closeFile();

    // Takes the head of the freed chain or appends; returns the number in
    // recordNumber (also when the write of the buffer fails).
    void addRecord(std::int32_t& recordNumber, std::span<const std::uint8_t> buffer);
    // Reads record recordNumber; 100 (buffer unchanged) at or beyond the end.
    void getRecord(std::int32_t recordNumber, std::span<std::uint8_t> buffer);
    // Reads `count` consecutive records from `first` into buffer (count times
    // recordSize bytes) with one system read; for scans of the whole file.
    // 100 when the range reaches beyond the end (buffer unchanged).
    void getRecords(std::int32_t first, std::int32_t count, std::span<std::uint8_t> buffer);
    // Writes the buffer over record recordNumber (1 .. fileLength()-1; other
    // numbers give 100 and write nothing).
    void putRecord(std::int32_t recordNumber, std::span<const std::uint8_t> buffer);
    // Puts the record at the head of the freed chain (1 .. fileLength()-1, else
    // 100). Freeing a record twice corrupts the chain: callers free each once.
    void deleteRecord(std::int32_t recordNumber);
    // Writes the header as closeFile would, without closing: after it the file
    // on disk is complete by itself.
    void flushHeader();
    // Forgets the chain of freed records in memory (head -1, count 0) for a
    // caller that frees every free record again itself, as a rebuild does; no
    // record is touched and the header on disk keeps its bytes until close.
    void forgetFreeChain();

    // Number of records including the header record.
    [[nodiscard]] std::int32_t fileLength() const { return m_recordCount; }
    [[nodiscard]] std::int32_t usedRecords() const { return m_recordCount - m_freeCount - 1; }
    [[nodiscard]] bool isOpen() const { return m_handle != platform::kNoFile; }
    [[nodiscard]] std::uint16_t recordSize() const { return m_recordSize; }
    [[nodiscard]] std::int32_t firstFree() const { return m_firstFree; }
    [[nodiscard]] std::int32_t freeCount() const { return m_freeCount; }
    [[nodiscard]] std::int32_t rootPage() const { return m_rootPage; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] RecordStore& store() { return m_store; }

private:
    friend class IndexFile;

    // Begins an operation on this file; false with status 6 when the file is
    // not open and usable.
    bool beginOnUsableFile();
    // The part make and open share: the operation begun, the system file opened
    // in `mode` and the record size checked. False when the operation is over.
    bool startFile(const std::string& name, platform::OpenMode mode, std::uint16_t recordSize);

    // The steps below belong to an operation already begun (no beginOperation);
    // each returns the store's errorFree().
    // Clears the fields and opens (or creates) the system file; result flag set.
    bool openStep(const std::string& name, platform::OpenMode mode, std::uint16_t recordSize);
    // 1000/1001 for a data file's record size outside 14..136.
    bool checkSizeStep(std::uint16_t recordSize);
    bool writeHeaderStep();
    // Reads record 0 and takes the header fields from it.
    bool readHeaderStep();
    bool closeStep();
    // Allocates a record number exactly as addRecord does, writing nothing.
    bool allocateStep(std::int32_t& recordNumber);
    bool deleteStep(std::int32_t recordNumber);
    // One whole record at n * recordSize; a read that delivers no record gives 100.
    bool readStep(std::int32_t recordNumber, std::span<std::uint8_t> buffer);
    bool writeStep(std::int32_t recordNumber, std::span<const std::uint8_t> buffer);
    bool seekStep(std::int32_t recordNumber);
    // Reads up to n bytes at the current position until the end of the file;
    // `total` is what was read. A read error is stepped into the store (false).
    bool readBytes(std::uint8_t* out, std::size_t n, std::size_t& total);
    // Walks the freed chain once before its first use; 1006 when a link leaves
    // the file, the chain runs in a circle or its length is not freeCount.
    bool checkChainStep();
    // The file was refused (1000, 1001, 1003, 1004): close only closes it.
    void markUnusable() { m_usable = false; }
    void clear();

    RecordStore& m_store;
    platform::FileHandle m_handle = platform::kNoFile;
    std::string m_name;
    std::int32_t m_firstFree = -1;  // -1: the chain is empty
    std::int32_t m_freeCount = 0;
    std::int32_t m_rootPage = 0;
    std::uint16_t m_recordSize = 0;
    std::int32_t m_recordCount = 0;
    bool m_chainChecked = false;
    bool m_usable = false;         // header may be written back
    std::int64_t m_position = -1;  // where the system file stands; -1 unknown
};

}  // namespace store
