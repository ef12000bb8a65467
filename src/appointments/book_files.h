// appointments/book_files.h
//
// Raw steps on the appointment files that the record store does not offer:
// the in-use mark in PLAN.TER's header, clearing the header's chain of freed
// records, and copying a file whole. All through the file layer; each returns 0
// or the file layer's error code.
//
// The in-use mark is byte 14 of the header record (one of the five bytes that
// are zero in a closed file). The book sets it before its first write of a run
// and closeFile clears it by writing the header, so a file that still carries
// it was not closed properly. This does not lean on file times, which on a
// coarse clock can agree by chance after a crash.

#pragma once
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/services.h"

namespace appointments {

inline constexpr std::size_t kInUseMarkOffset = 14;

// Whether the file carries the mark; 0 or the error code (a file too short to
// hold the byte gives kErrRead).
int readInUseMark(platform::FileSystem& files, const std::string& path, bool& mark);
// 0 when the file exists (its length in `bytes`), kErrFileNotFound when it
// does not, or another error.
int probeFile(platform::FileSystem& files, const std::string& path, std::int64_t& bytes);
int setInUseMark(platform::FileSystem& files, const std::string& path, bool mark);
// Whether the header's chain head and freed count can be true for the file's
// length (store::headerCountsPossible); false too when they cannot be read.
bool headerCountsPossible(platform::FileSystem& files, const std::string& path);
// Header fields firstFree = -1 and freeCount = 0, and the in-use mark set.
int resetFreeChainHeader(platform::FileSystem& files, const std::string& path);
// A file whose length is not a whole number of records (an append cut short by
// a crash) gets its last record completed as a freed one (status -1), so that
// the chain rebuilt from the records takes it in.
int completeLastRecord(platform::FileSystem& files, const std::string& path);
// Makes what was written to the file durable (opened, synced, closed): a file
// written through another handle must reach the disk before it is renamed over
// the only other copy.
int syncFile(platform::FileSystem& files, const std::string& path);
// Copies `from` to `to` through a temporary file beside `to` that is renamed
// over it, so that `to` is at every moment either the old or the whole new
// file. The copy gets the modification time of `from`.
int copyWhole(platform::FileSystem& files, const std::string& from, const std::string& to);

// The path of one of the book's files in `directory` (with trailing "/"): the
// existing file whose name equals `name` in any case of a to z (the exact name
// first), else directory + name as the system spells it.
std::string bookFilePath(platform::FileSystem& files, const std::string& directory,
                         std::string_view name);

// The input/output error dialog for a store status or file error on `file`;
// true when the user chose to repeat.
bool askIoRetry(platform::Services& services, int code, const std::string& file);

}  // namespace appointments
