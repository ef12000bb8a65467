// appointments/caching_file_system.h
//
// A file layer that keeps what it has read in memory, in blocks, and writes
// through at once: the files on disk are at every moment exactly what they
// would be without it. The book's files are read far more often than written
// (every conflict check and query reads index pages and records the page cache
// of 42 slots cannot hold), so the application gives the record store of the
// book one of these over its own file layer.
//
// Files chosen by the write-back rule (the book's index files) are held in
// memory while open and written at sync and close only: the book rebuilds its
// indexes after every end that did not close them (see appointment_book.h),
// so their state on disk between open and close does not matter, and the page
// evictions of the store's small cache no longer cost a write each. A close
// whose writing fails reports the error and keeps the unwritten blocks, so the
// file reopened in the same run reads what was last written to it, and a later
// sync or close writes them.
//
// All access to the cached files must go through this object (it is the one
// file layer of the book); a change made behind its back is not seen. Blocks are
// keyed by path; opening with Create, renaming, removing or a failed write drops
// the blocks concerned (unwritten blocks of a write-back file too, so rename or
// remove such a file only when it is closed). Errors of the layer below are
// passed on unchanged; the calls on paths it does not cache (exists, the
// times, the listing, the free space) go to it through the forwarding base.

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace appointments {

class CachingFileSystem final : public platform::ForwardingFileSystem {
public:
    static constexpr std::size_t kBlockSize = 16384;

    using WriteBackRule = std::function<bool(const std::string& path)>;

    explicit CachingFileSystem(platform::FileSystem& base, WriteBackRule writeBack = {})
        : ForwardingFileSystem(base), m_writeBack(std::move(writeBack)) {}

    // The rule for the appointment book: its index files (names ending ".IDX",
    // in any case).
    static bool isIndexFile(const std::string& path);

    int open(const std::string& path, platform::OpenMode mode,
             platform::FileHandle& handle) override;
    int read(platform::FileHandle handle, void* buffer, std::size_t n, std::size_t& got) override;
    int write(platform::FileHandle handle, const void* data, std::size_t n) override;
    int seek(platform::FileHandle handle, std::int64_t position) override;
    int size(platform::FileHandle handle, std::int64_t& bytes) override;
    int sync(platform::FileHandle handle) override;
    int close(platform::FileHandle handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;

    // Forgets every cached block.
    void clear() { m_files.clear(); }

private:
    // A whole block, or (for the last, partial block of a file, which is not
    // kept) a view of the spare block, valid until the next read from below.
    struct Bytes {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };
    struct File {
        // By block number; null: not read yet.
        std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
        // Write-back files: the length in memory and the blocks not yet written.
        bool writeBack = false;
        bool lengthKnown = false;
        std::int64_t length = 0;
        std::vector<bool> dirty;
        void drop(std::int64_t first, std::int64_t last);
        void clear() {
            blocks.clear();
            dirty.clear();
            lengthKnown = false;
        }
    };
    struct Open {
        std::shared_ptr<File> file;
        std::int64_t position = 0;      // where the caller stands
        std::int64_t basePosition = 0;  // where the handle below stands; -1 unknown
    };

    std::shared_ptr<File> fileOf(const std::string& path);
    // Write-back files: the block in memory (read from below, zeros past the
    // end), or null with the error in rc.
    std::uint8_t* loaded(Open& o, platform::FileHandle handle, std::int64_t number, int& rc);
    int readBack(Open& o, platform::FileHandle handle, void* buffer, std::size_t n,
                 std::size_t& got);
    int writeBackBytes(Open& o, platform::FileHandle handle, const void* data, std::size_t n);
    int flush(Open& o, platform::FileHandle handle);
    int seekBase(Open& o, std::int64_t position, platform::FileHandle handle);
    // Block `number` of the file, read from below when missing; the error in
    // `rc` (and data null) when that fails.
    Bytes block(Open& o, platform::FileHandle handle, std::int64_t number, int& rc);

    WriteBackRule m_writeBack;
    std::unordered_map<std::string, std::shared_ptr<File>> m_files;
    std::unordered_map<platform::FileHandle, Open> m_open;
    // Where a missing block is read; it becomes the block when whole.
    std::unique_ptr<std::uint8_t[]> m_spare;
};

}  // namespace appointments
