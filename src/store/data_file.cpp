/*
 * Keeps a file of fixed-size records in which record 0 is the header and freed records are chained
 * through their first four bytes for reuse. Operations on the file begin an operation on the store
 * and then run the Step methods, which report their status to the store and return false to end
 * the sequence. The free chain's head and count live in memory and reach the disk when the header
 * is written, at flushHeader or at closing. The scratch buffer belongs to the store, so a step
 * that fills it overwrites what an earlier step left there.
 */
#include "store/data_file.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "store/byte_order.h"

namespace store {

namespace {

// Header layout: first free record at 0, free count at 4, root page at 8, record size at 12,
// signature length at 19 and the signature itself at 20 to 51.
constexpr std::size_t kSignatureLengthAt = 19;
constexpr std::size_t kSignatureAt = 20;
// 26 characters, five blanks and the end-of-file byte: 32 bytes.
constexpr char kSignature[] = "K2 Termindatei Format 1.00     \x1A";
// Leaves out the terminating zero of the literal.
constexpr std::size_t kSignatureLength = sizeof(kSignature) - 1;
static_assert(kSignatureLength == 32);

std::int64_t offsetOf(std::int32_t recordNumber, std::uint16_t recordSize) {
    // Widened before multiplying: record 3,000,000 of 1,000 bytes starts at 3,000,000,000, which
    // no int32 can hold.
    return static_cast<std::int64_t>(recordNumber) * recordSize;
}

}  // namespace

// Record 0 is the header, so of 10 records at most 9 can be free and a chain must start at 1 to 9;
// an empty chain starts at -1. A file of no records fails with any count. Only the head is judged
// here; checkChainStep follows the links.
bool headerCountsPossible(std::int32_t firstFree, std::int32_t freeCount,
                          std::int32_t recordCount) {
    if (freeCount < 0 || freeCount >= recordCount) {
        return false;
    }
    if (freeCount == 0) {
        return firstFree == -1;
    }
    return firstFree >= 1 && firstFree < recordCount;
}

DataFile::~DataFile() {
    if (isOpen()) {
        closeFile();
    }
    if (isOpen()) {
        // The header could not be written; the handle must not leak all the same.
        m_store.files().close(m_handle);
        m_handle = platform::kNoFile;
    }
}

// Does not touch the handle, which is why openStep closes an old file before calling this.
void DataFile::clear() {
    m_firstFree = -1;
    m_freeCount = 0;
    m_rootPage = 0;
    m_recordSize = 0;
    m_recordCount = 0;
    m_chainChecked = false;
    m_usable = false;
    m_position = -1;
}

bool DataFile::openStep(const std::string& name, platform::OpenMode mode,
                        std::uint16_t recordSize) {
    if (isOpen()) {
        // Making or opening over an open file: let go of the old one first.
        m_store.files().close(m_handle);
        m_handle = platform::kNoFile;
    }
    clear();
    m_name = name;
    // Opened into a local, so that m_handle stays kNoFile when the open fails.
    platform::FileHandle handle = platform::kNoFile;
    const int rc = m_store.files().open(m_name, mode, handle);
    m_store.setResult(rc == 0);
    if (!m_store.step(rc)) {
        return false;
    }
    m_handle = handle;
    m_recordSize = recordSize;
    return true;
}

bool DataFile::checkSizeStep(std::uint16_t recordSize) {
    if (recordSize > kMaxRecordSize) {
        m_usable = false;
        return m_store.step(kStatusRecordTooLarge);
    }
    if (recordSize < kMinRecordSize) {
        m_usable = false;
        return m_store.step(kStatusRecordTooSmall);
    }
    return true;
}

bool DataFile::seekStep(std::int32_t recordNumber) {
    const std::int64_t at = offsetOf(recordNumber, m_recordSize);
    // Neighbouring records need no seek: with 100-byte records, reading record 4 leaves m_position
    // at 500, where record 5 starts.
    if (m_position == at) {
        return true;
    }
    // -1 means unknown. It is set first so that a failed seek forces a new one next time.
    m_position = -1;
    if (!m_store.step(m_store.files().seek(m_handle, at))) {
        return false;
    }
    m_position = at;
    return true;
}

// A read may deliver less than was asked for, so it is repeated until n bytes are there or a read
// of zero bytes marks the end of the file. Reaching the end early still returns true: the caller
// must compare total with what it needs, and must move m_position on itself.
bool DataFile::readBytes(std::uint8_t* out, std::size_t n, std::size_t& total) {
    total = 0;
    while (total < n) {
        std::size_t got = 0;
        const int rc = m_store.files().read(m_handle, out + total, n - total, got);
        if (rc != 0) {
            m_position = -1;
            return m_store.step(rc);
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    return true;
}

bool DataFile::readStep(std::int32_t recordNumber, std::span<std::uint8_t> buffer) {
    assert(buffer.size() >= m_recordSize);
    if (!isOpen()) {
        return m_store.step(platform::kErrInvalidHandle);
    }
    if (recordNumber < 0) {
        return m_store.step(kStatusReadError);
    }
    if (!seekStep(recordNumber)) {
        return false;
    }
    std::size_t total = 0;
    if (!readBytes(buffer.data(), m_recordSize, total)) {
        return false;
    }
    // The file ended before the record did. m_position no longer matches the real position, so it
    // is forgotten.
    if (total < m_recordSize) {
        m_position = -1;
        return m_store.step(kStatusReadError);
    }
    m_position += m_recordSize;
    return true;
}

// The record number is not checked against the count: addRecord writes to the number just past the
// end, and that makes the file one record longer.
bool DataFile::writeStep(std::int32_t recordNumber, std::span<const std::uint8_t> buffer) {
    assert(buffer.size() >= m_recordSize);
    if (!isOpen()) {
        return m_store.step(platform::kErrInvalidHandle);
    }
    if (!seekStep(recordNumber)) {
        return false;
    }
    const int rc = m_store.files().write(m_handle, buffer.data(), m_recordSize);
    if (rc != 0) {
        m_position = -1;
        return m_store.step(rc);
    }
    m_position += m_recordSize;
    return true;
}

bool DataFile::writeHeaderStep() {
    std::span<std::uint8_t> scratch = m_store.scratch();
    std::fill(scratch.begin(), scratch.end(), std::uint8_t{0});
    putInt32(scratch, 0, m_firstFree);
    putInt32(scratch, 4, m_freeCount);
    putInt32(scratch, 8, m_rootPage);
    putUint16(scratch, 12, m_recordSize);
    scratch[kSignatureLengthAt] = static_cast<std::uint8_t>(kSignatureLength);
    std::memcpy(scratch.data() + kSignatureAt, kSignature, kSignatureLength);
    // Only the first recordSize bytes go to disk: a short record cuts the signature.
    return writeStep(0, scratch);
}

bool DataFile::readHeaderStep() {
    std::span<std::uint8_t> scratch = m_store.scratch();
    std::fill(scratch.begin(), scratch.end(), std::uint8_t{0});
    if (!seekStep(0)) {
        return false;
    }
    std::size_t total = 0;
    if (!readBytes(scratch.data(), m_recordSize, total)) {
        return false;
    }
    // Right for a short read too, because reading began at 0.
    m_position = static_cast<std::int64_t>(total);
    if (total < kHeaderFieldsSize) {
        return m_store.step(kStatusReadError);
    }
    m_firstFree = getInt32(scratch, 0);
    m_freeCount = getInt32(scratch, 4);
    m_rootPage = getInt32(scratch, 8);
    const std::uint16_t stored = getUint16(scratch, 12);
    std::int64_t bytes = 0;
    if (!m_store.step(m_store.files().size(m_handle, bytes))) {
        return false;
    }
    // Only whole records count: 1,050 bytes in records of 100 give 10.
    const std::int64_t records = bytes / m_recordSize;
    m_recordCount = static_cast<std::int32_t>(std::min<std::int64_t>(records, INT32_MAX));
    if (stored != m_recordSize) {
        // The given size stays in force: the stored one may be anything at all.
        return m_store.step(kStatusRecordSizeMismatch);
    }
    // Comes after the size comparison, so that a file holding just a 64-byte header, opened with
    // 128, is reported as a size mismatch and not as a read error.
    if (total < m_recordSize) {
        return m_store.step(kStatusReadError);
    }
    // Counts used as read would overflow later (the freed count at a delete,
    // the records in use of a scan).
    if (!headerCountsPossible(m_firstFree, m_freeCount, m_recordCount)) {
        return m_store.step(kStatusFileDamaged);
    }
    return true;
}

bool DataFile::closeStep() {
    if (!isOpen()) {
        return true;
    }
    // A file that was refused at opening is not usable and keeps its header as it is.
    if (m_usable && !writeHeaderStep()) {
        return false;  // still open: the caller may try again
    }
    const int rc = m_store.files().close(m_handle);
    // Forgotten whatever close returned, so the same handle is not closed twice.
    m_handle = platform::kNoFile;
    m_usable = false;
    m_position = -1;
    return m_store.step(rc);
}

bool DataFile::checkChainStep() {
    // The walk reads every free record, so it is done once per opened file, at the first reuse of
    // a freed record.
    if (m_chainChecked) {
        return true;
    }
    // A link must name a record of the file, no record twice, and the chain must
    // end (-1) after exactly freeCount links; anything else would hand a record
    // in use out a second time.
    if (m_freeCount < 0 || m_freeCount >= m_recordCount) {
        return m_store.step(kStatusFileDamaged);
    }
    std::vector<bool> seen(static_cast<std::size_t>(m_recordCount), false);
    std::span<std::uint8_t> scratch = m_store.scratch();
    std::int32_t link = m_firstFree;
    std::int32_t length = 0;
    // With a free count of 2, the links 5, 3, -1 pass. The links 5, 3, 5 stop at the second 5, so
    // a loop cannot run on. The range tests come before the lookup, which would otherwise index
    // outside `seen`.
    while (link != -1) {
        if (link < 1 || link >= m_recordCount || seen[static_cast<std::size_t>(link)] ||
            length >= m_freeCount) {
            return m_store.step(kStatusFileDamaged);
        }
        seen[static_cast<std::size_t>(link)] = true;
        ++length;
        if (!readStep(link, scratch)) {
            return false;
        }
        link = getInt32(scratch, 0);
    }
    if (length != m_freeCount) {
        return m_store.step(kStatusFileDamaged);
    }
    m_chainChecked = true;
    return true;
}

// Reuses the record freed last and lets the file grow only when the chain is empty. Only the
// counts in memory change; the caller must still write the record.
bool DataFile::allocateStep(std::int32_t& recordNumber) {
    if (m_firstFree == -1) {
        if (m_recordCount == INT32_MAX) {
            return m_store.step(kStatusWriteError);
        }
        recordNumber = m_recordCount;
        ++m_recordCount;
        return true;
    }
    if (!checkChainStep()) {
        return false;
    }
    std::span<std::uint8_t> scratch = m_store.scratch();
    // Read again, because the walk of the chain leaves its last record in scratch and not the
    // first.
    if (!readStep(m_firstFree, scratch)) {
        return false;
    }
    recordNumber = m_firstFree;
    // If record 5 is first and links to 3, then 5 is handed out and 3 becomes the first.
    m_firstFree = getInt32(scratch, 0);
    --m_freeCount;
    return true;
}

bool DataFile::deleteStep(std::int32_t recordNumber) {
    if (recordNumber < 1 || recordNumber >= m_recordCount) {
        return m_store.step(kStatusReadError);
    }
    if (m_freeCount >= m_recordCount - 1) {
        // Every record is free already: this one is freed a second time.
        return m_store.step(kStatusFileDamaged);
    }
    // The rest of a freed record has no meaning; zeros make the same history
    // give the same file.
    std::span<std::uint8_t> scratch = m_store.scratch();
    std::fill(scratch.begin(), scratch.end(), std::uint8_t{0});
    putInt32(scratch, 0, m_firstFree);
    if (!writeStep(recordNumber, scratch)) {
        return false;
    }
    // Moved only after the write succeeded, so a failed delete leaves the chain in memory as it
    // was.
    m_firstFree = recordNumber;
    ++m_freeCount;
    return true;
}

bool DataFile::startFile(const std::string& name, platform::OpenMode mode,
                         std::uint16_t recordSize) {
    m_store.beginOperation();
    // The size is checked after the open, so a refused size leaves the file open but not usable,
    // and record operations on it fail.
    return openStep(name, mode, recordSize) && checkSizeStep(recordSize);
}

void DataFile::makeFile(const std::string& name, std::uint16_t recordSize) {
    if (!startFile(name, platform::OpenMode::Create, recordSize)) {
        return;
    }
    // The file becomes usable only once its header is on disk, as record 0 and so far the only
    // one.
    if (writeHeaderStep()) {
        m_recordCount = 1;
        m_chainChecked = true;
        m_usable = true;
    }
}

void DataFile::openFile(const std::string& name, std::uint16_t recordSize) {
    if (!startFile(name, platform::OpenMode::ReadWrite, recordSize)) {
        return;
    }
    m_usable = readHeaderStep();
}

void DataFile::closeFile() {
    m_store.beginOperation();
    closeStep();
}

bool DataFile::beginOnUsableFile() {
    m_store.beginOperation();
    return m_usable || m_store.step(platform::kErrInvalidHandle);
}

void DataFile::flushHeader() {
    if (!beginOnUsableFile()) {
        return;
    }
    writeHeaderStep();
}

// Changes memory only. The record count stays, so records of the old chain keep their place in the
// file and are not handed out again unless they are deleted anew.
void DataFile::forgetFreeChain() {
    m_firstFree = -1;
    m_freeCount = 0;
    // An empty chain is sound: what is freed from now on is linked by deleteStep.
    m_chainChecked = true;
}

void DataFile::addRecord(std::int32_t& recordNumber, std::span<const std::uint8_t> buffer) {
    if (!beginOnUsableFile()) {
        return;
    }
    // Kept because allocateStep changes the chain or the record count before anything is written.
    const std::int32_t firstFree = m_firstFree;
    const std::int32_t freeCount = m_freeCount;
    const std::int32_t recordCount = m_recordCount;
    if (!allocateStep(recordNumber)) {
        return;
    }
    if (!writeStep(recordNumber, buffer)) {
        // Nothing was stored: the record goes back where it came from, so that a
        // repeated call uses the same number and no hole or lost record remains.
        m_firstFree = firstFree;
        m_freeCount = freeCount;
        m_recordCount = recordCount;
    }
}

void DataFile::getRecord(std::int32_t recordNumber, std::span<std::uint8_t> buffer) {
    if (!beginOnUsableFile()) {
        return;
    }
    if (recordNumber < 0 || recordNumber >= m_recordCount) {
        m_store.step(kStatusReadError);
        return;
    }
    // Read by way of scratch, so that the caller's buffer is untouched when the read fails;
    // getRecords reads straight into the buffer instead.
    std::span<std::uint8_t> scratch = m_store.scratch();
    if (readStep(recordNumber, scratch)) {
        std::copy_n(scratch.begin(), m_recordSize, buffer.begin());
    }
}

void DataFile::getRecords(std::int32_t first, std::int32_t count, std::span<std::uint8_t> buffer) {
    if (!beginOnUsableFile()) {
        return;
    }
    // Subtracting avoids the overflow that first + count could cause. With 10 records, first 8 and
    // count 3 are refused, as 8 > 7.
    if (first < 0 || count < 0 || first > m_recordCount - count) {
        m_store.step(kStatusReadError);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * m_recordSize;
    assert(buffer.size() >= bytes);
    if (count == 0 || !seekStep(first)) {
        return;
    }
    std::size_t total = 0;
    if (!readBytes(buffer.data(), bytes, total)) {
        return;
    }
    if (total < bytes) {
        m_position = -1;
        m_store.step(kStatusReadError);
        return;
    }
    m_position += static_cast<std::int64_t>(bytes);
}

void DataFile::putRecord(std::int32_t recordNumber, std::span<const std::uint8_t> buffer) {
    if (!beginOnUsableFile()) {
        return;
    }
    // Record 0 is written by writeHeaderStep alone, and new records come from addRecord, so
    // neither number is accepted here.
    if (recordNumber < 1 || recordNumber >= m_recordCount) {
        m_store.step(kStatusReadError);
        return;
    }
    writeStep(recordNumber, buffer);
}

void DataFile::deleteRecord(std::int32_t recordNumber) {
    if (!beginOnUsableFile()) {
        return;
    }
    deleteStep(recordNumber);
}

}  // namespace store
