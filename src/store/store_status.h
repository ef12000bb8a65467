// store/store_status.h
//
// The status codes of the record store. Every store operation leaves one of these
// in RecordStore::status(); 0 is success. Codes below 1000 other than 100 and 101
// are the file layer's own error numbers passed through unchanged (2 file not
// found, 3 path not found, 4 too many open files, 5 access denied, ...), so the
// input/output error dialog can show them with their usual texts. Codes from
// 1000 up are the store's own; the error dialog shows them as
// "Unbekannter Fehler" with the number.

#pragma once
#include <cstdint>

namespace store {

// 16-bit signed, as stored and shown by the callers.
using StoreStatus = std::int16_t;

inline constexpr StoreStatus kStatusOk = 0;
// A record could not be read: its number lies at or beyond the end of the file
// (a read error of the system gives the same code).
inline constexpr StoreStatus kStatusReadError = 100;
// A record could not be written (disk full, or a write error of the system).
inline constexpr StoreStatus kStatusWriteError = 101;
// Record size above 136 given to make or open a data file.
inline constexpr StoreStatus kStatusRecordTooLarge = 1000;
// Record size below 14 given to make or open a data file.
inline constexpr StoreStatus kStatusRecordTooSmall = 1001;
// Key length above 10 (or below 1) given to make or open an index file.
inline constexpr StoreStatus kStatusKeyTooLong = 1002;
// Opening a data file: the record size in its header differs from the one given.
inline constexpr StoreStatus kStatusRecordSizeMismatch = 1003;
// Opening an index file: the record size in its header differs from the one
// that follows from the key length.
inline constexpr StoreStatus kStatusIndexSizeMismatch = 1004;
// Not enough memory for the page cache.
inline constexpr StoreStatus kStatusNoMemory = 1005;
// The file is damaged: a page with more than 80 entries, a key length byte above
// the key length, a child page or chain link outside the file, a cycle in the
// chain of freed records or a tree deeper than four levels. The operation stops
// before it reads or writes anything on the strength of the bad bytes; the
// remedy is to rebuild the index from the data file.
inline constexpr StoreStatus kStatusFileDamaged = 1006;
// The index would need more than 32 767 pages. The insertion is refused before
// anything is changed.
inline constexpr StoreStatus kStatusIndexFull = 1007;

}  // namespace store
