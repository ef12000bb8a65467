// The appointment book's records and keys: reading, writing, adding and
// freeing records with the character-set conversion, the three keys of an
// appointment, and the index steps with retry.

#include "appointments/appointment_book.h"

#include <span>

#include "platform/charset.h"

namespace appointments {

// ---- indexes --------------------------------------------------------------------

bool AppointmentBook::useIndex(IndexKind kind) {
    if (!ensureUsable()) {
        return false;
    }
    store::IndexFile& index = *m_index[static_cast<int>(kind)];
    if (!index.isOpen()) {
        const std::string& name = m_names[1 + static_cast<int>(kind)];
        if (!withRetry(name, [&] { index.openIndex(name, kKeyLength, true); })) {
            return false;
        }
    }
    return true;
}

namespace {

// One step of the position in an index, with retry; `found` is the store's
// result flag (the step ended on an entry).
template <class Step>
bool positionStep(AppointmentBook& book, IndexKind kind, bool& found, Step step) {
    store::IndexFile& index = book.index(kind);
    const bool ok = book.withRetry(book.indexFileName(kind), [&] { step(index); });
    found = ok && book.store().result();
    return ok;
}

// Inserts or removes one key, with retry, in the index named (opened first).
template <class Change>
bool changeKey(AppointmentBook& book, IndexKind kind, const Key& key, Change change) {
    if (!book.useIndex(kind)) {
        return false;
    }
    store::IndexFile& index = book.index(kind);
    return book.withRetry(book.indexFileName(kind), [&] {
        std::string k = keyText(key);
        change(index, k);
    });
}

}  // namespace

bool AppointmentBook::seekKey(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                              bool& found) {
    const std::string wanted = key;
    return positionStep(*this, kind, found, [&](store::IndexFile& index) {
        key = wanted;
        index.seekKey(recordNumber, key);
    });
}

bool AppointmentBook::nextEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                                bool& found) {
    return positionStep(*this, kind, found,
                        [&](store::IndexFile& index) { index.nextEntry(recordNumber, key); });
}

bool AppointmentBook::previousEntry(IndexKind kind, std::int32_t& recordNumber, std::string& key,
                                    bool& found) {
    return positionStep(*this, kind, found,
                        [&](store::IndexFile& index) { index.previousEntry(recordNumber, key); });
}

bool AppointmentBook::insertKey(IndexKind kind, const Key& key, std::int32_t recordNumber) {
    return changeKey(*this, kind, key, [&](store::IndexFile& index, std::string& k) {
        index.insertEntry(recordNumber, k);
    });
}

bool AppointmentBook::removeKey(IndexKind kind, const Key& key, std::int32_t recordNumber) {
    // A key that is missing is no error: the result flag alone says so.
    return changeKey(*this, kind, key, [&](store::IndexFile& index, std::string& k) {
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
    if (!ensureUsable()) {
        return false;
    }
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
    if (!ensureUsable()) {
        return false;
    }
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
    return addRawRecord(record, recordNumber, true);
}

bool AppointmentBook::addRawRecord(const Record& record, std::int32_t& recordNumber, bool mayMend) {
    if (!ensureUsable()) {
        return false;
    }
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
        if (!allocated && mayMend && m_store.status() == store::kStatusFileDamaged) {
            // The chain of freed records is damaged (it is walked only at its
            // first use, and the start trusted a header closed properly). Left
            // so, every later add would stop here until the next start; it is
            // made anew now, nothing changed yet, and the add runs once more.
            if (mendFreeChain()) {
                return addRawRecord(record, recordNumber, false);
            }
            // The error the mend gave up on was shown; the damage is reported
            // as before, and a retry adds to what the mend could chain.
            if (!askIoRetryCode(store::kStatusFileDamaged, m_names[0])) {
                return false;
            }
            return addRawRecord(record, recordNumber, false);
        }
        m_suspect = true;
        if (!allocated) {
            // Nothing was handed out: the whole addRecord can run again.
            if (!askRetry(m_names[0])) {
                return false;
            }
            return addRawRecord(record, recordNumber, mayMend);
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
    if (!ensureUsable()) {
        return false;
    }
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
    if (!ensureUsable()) {
        return false;
    }
    if (!beginChange()) {
        return false;
    }
    return withRetry(m_names[0], [&] { m_data.deleteRecord(recordNumber); });
}

bool AppointmentBook::readRecords(std::int32_t first, std::int32_t count, std::uint8_t* buffer) {
    if (!ensureUsable()) {
        return false;
    }
    return withRetry(m_names[0], [&] {
        m_data.getRecords(
            first, count,
            std::span<std::uint8_t>(buffer, static_cast<std::size_t>(count) * kRecordSize));
    });
}

}  // namespace appointments
