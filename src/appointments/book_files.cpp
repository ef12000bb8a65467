/*
 * Works on closed appointment files by path: the raw steps open the file themselves and close it
 * before returning, so no handle or position passes from one call to the next. Those with a single
 * action run it through onOpenFile, while the probe, the header check and the copy manage their
 * handles by hand. The rebuild runs resetFreeChainHeader and then completeLastRecord while the
 * book's own data file is closed, and opens it again afterwards. Header reads that start at byte 0
 * do so directly after the open, without a seek.
 */
#include "appointments/book_files.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "store/byte_order.h"
#include "store/data_file.h"
#include "util/file_utils.h"
#include "util/messages.h"

namespace appointments {
namespace {

// Opens the file, runs `step` on it (0 or an error code) and closes it again.
// The step's error wins over the close's; a file that did not open is not
// closed.
template <class Step>
int onOpenFile(platform::FileSystem& files, const std::string& path, platform::OpenMode mode,
               Step step) {
    platform::FileHandle h = platform::kNoFile;
    const int openRc = files.open(path, mode, h);
    if (openRc != platform::kOk) {
        return openRc;
    }
    const int rc = step(h);
    const int closeRc = files.close(h);
    // A failure that shows only at the close is still returned when the step itself succeeded.
    return rc != platform::kOk ? rc : closeRc;
}

// Replaces n bytes in place from `at`. A failed seek skips the write, which would otherwise land
// at the wrong position.
int writeAt(platform::FileSystem& files, const std::string& path, std::int64_t at,
            const std::uint8_t* bytes, std::size_t n) {
    return onOpenFile(files, path, platform::OpenMode::ReadWrite, [&](platform::FileHandle h) {
        const int rc = files.seek(h, at);
        return rc == platform::kOk ? files.write(h, bytes, n) : rc;
    });
}

}  // namespace

int readInUseMark(platform::FileSystem& files, const std::string& path, bool& mark) {
    // Cleared first, so `mark` is also false after an error; the return code has to be checked
    // before it is believed.
    mark = false;
    return onOpenFile(files, path, platform::OpenMode::Read, [&](platform::FileHandle h) {
        std::uint8_t b = 0;
        std::size_t got = 0;
        int rc = files.seek(h, static_cast<std::int64_t>(kInUseMarkOffset));
        if (rc == platform::kOk) {
            rc = files.read(h, &b, 1, got);
        }
        if (rc == platform::kOk && got != 1) {
            rc = platform::kErrRead;
        }
        if (rc == platform::kOk) {
            // Any nonzero byte counts as set, although setInUseMark itself writes 1.
            mark = b != 0;
        }
        return rc;
    });
}

// Existence is tested by opening, so a file that is there but cannot be opened gives the open's
// error. The close result is dropped because nothing was written.
int probeFile(platform::FileSystem& files, const std::string& path, std::int64_t& bytes) {
    bytes = 0;
    platform::FileHandle h = platform::kNoFile;
    int rc = files.open(path, platform::OpenMode::Read, h);
    if (rc == platform::kOk) {
        rc = files.size(h, bytes);
        files.close(h);
    }
    return rc;
}

bool headerCountsPossible(platform::FileSystem& files, const std::string& path) {
    constexpr std::int64_t kSize = 136;
    platform::FileHandle h = platform::kNoFile;
    if (files.open(path, platform::OpenMode::Read, h) != platform::kOk) {
        return false;
    }
    std::uint8_t bytes[8] = {};
    std::size_t got = 0;
    std::int64_t length = 0;
    const bool read = files.read(h, bytes, sizeof bytes, got) == platform::kOk &&
                      got == sizeof bytes && files.size(h, length) == platform::kOk;
    files.close(h);
    if (!read) {
        return false;
    }
    const std::span<const std::uint8_t> header(bytes);
    // The division drops an incomplete last record and counts the header as one: 300 bytes give 2.
    // The cap at INT32_MAX keeps the cast below from overflowing.
    const std::int64_t records = std::min<std::int64_t>(length / kSize, INT32_MAX);
    return store::headerCountsPossible(store::getInt32(header, 0), store::getInt32(header, 4),
                                       static_cast<std::int32_t>(records));
}

int setInUseMark(platform::FileSystem& files, const std::string& path, bool mark) {
    const std::uint8_t b = mark ? 1 : 0;
    return writeAt(files, path, static_cast<std::int64_t>(kInUseMarkOffset), &b, 1);
}

int resetFreeChainHeader(platform::FileSystem& files, const std::string& path) {
    std::uint8_t bytes[15] = {0xFF, 0xFF, 0xFF, 0xFF};
    // firstFree -1, freeCount 0; rootPage (8..11) and recordSize (12..13) are
    // read back and rewritten unchanged.
    return onOpenFile(files, path, platform::OpenMode::ReadWrite, [&](platform::FileHandle h) {
        std::size_t got = 0;
        int rc = files.read(h, bytes, sizeof bytes, got);
        // A header shorter than 15 bytes is refused before anything is written.
        if (rc == platform::kOk && got < sizeof bytes) {
            rc = platform::kErrRead;
        }
        if (rc == platform::kOk) {
            for (int i = 0; i < 4; ++i) {
                bytes[i] = 0xFF;
                bytes[4 + i] = 0;
            }
            // The mark goes out in the same write as the emptied chain, so an interruption before
            // the chain is rebuilt still leaves the file marked.
            bytes[kInUseMarkOffset] = 1;
            // The read left the position at 15; without this seek the header bytes would be
            // written over bytes 15 to 29.
            rc = files.seek(h, 0);
        }
        if (rc == platform::kOk) {
            rc = files.write(h, bytes, sizeof bytes);
        }
        return rc;
    });
}

int completeLastRecord(platform::FileSystem& files, const std::string& path) {
    constexpr std::int64_t kSize = 136;
    return onOpenFile(files, path, platform::OpenMode::ReadWrite, [&](platform::FileHandle h) {
        std::int64_t bytes = 0;
        int rc = files.size(h, bytes);
        // A length that is already a multiple of 136, including 0, is left alone.
        if (rc == platform::kOk && bytes % kSize != 0) {
            std::vector<std::uint8_t> record(static_cast<std::size_t>(kSize), 0);
            record[0] = record[1] = record[2] = record[3] = 0xFF;
            // Back to the start of the incomplete record: for 300 bytes this is 272, and the full
            // write then overwrites the fragment and ends the file at 408.
            rc = files.seek(h, bytes / kSize * kSize);
            if (rc == platform::kOk) {
                rc = files.write(h, record.data(), record.size());
            }
        }
        return rc;
    });
}

int syncFile(platform::FileSystem& files, const std::string& path) {
    return onOpenFile(files, path, platform::OpenMode::ReadWrite,
                      [&](platform::FileHandle h) { return files.sync(h); });
}

int copyWhole(platform::FileSystem& files, const std::string& from, const std::string& to) {
    const std::string temporary = to + ".new";
    platform::FileHandle in = platform::kNoFile;
    int rc = files.open(from, platform::OpenMode::Read, in);
    if (rc != platform::kOk) {
        return rc;
    }
    platform::FileHandle out = platform::kNoFile;
    rc = files.open(temporary, platform::OpenMode::Create, out);
    if (rc != platform::kOk) {
        files.close(in);
        return rc;
    }
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        std::size_t got = 0;
        rc = files.read(in, buffer.data(), buffer.size(), got);
        // A successful read of 0 bytes is the end of the file, and rc stays kOk for the steps
        // below.
        if (rc != platform::kOk || got == 0) {
            break;
        }
        rc = files.write(out, buffer.data(), got);
        if (rc != platform::kOk) {
            break;
        }
    }
    if (rc == platform::kOk) {
        // Synced before the rename, so that `to` is not replaced by contents that have yet to
        // reach the disk.
        rc = files.sync(out);
    }
    const int closeOut = files.close(out);
    files.close(in);
    if (rc == platform::kOk) {
        rc = closeOut;
    }
    platform::FileTime time;
    // The time is set after the close, as later writes could change it again. Failing to read or
    // set it does not fail the copy.
    if (rc == platform::kOk && files.modificationTime(from, time) == platform::kOk) {
        files.setModificationTime(temporary, time);
    }
    if (rc == platform::kOk) {
        rc = files.rename(temporary, to);
    }
    // Also reached when the rename fails: the temporary file is removed and the error returned.
    if (rc != platform::kOk) {
        files.remove(temporary);
    }
    return rc;
}

std::string bookFilePath(platform::FileSystem& files, const std::string& directory,
                         std::string_view name) {
    std::string found = util::findFileInDirectory(files, directory, name);
    return found.empty() ? directory + std::string(name) : found;
}

bool askIoRetry(platform::Services& services, int code, const std::string& file) {
    // Every choice other than Retry counts as giving up.
    return util::ioErrorDialog(services, code, file) == util::IoErrorChoice::Retry;
}

}  // namespace appointments
