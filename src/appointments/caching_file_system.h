// appointments/caching_file_system.h
//
// A file layer that keeps what it has read in memory, in blocks, and writes
// through at once: the files on disk are at every moment exactly what they
// would be without it. The book's files are read far more often than written
// (every conflict check and query reads index pages and records the page cache
// of 42 slots cannot hold), so the application gives the record store of the
// book one of these over its own file layer.
//
// All access to the cached files must go through this object (it is the one
// file layer of the book); a change made behind its back is not seen. Blocks are
// keyed by path; opening with Create, renaming, removing or a failed write drops
// the blocks concerned. Errors of the layer below are passed on unchanged.

#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"

namespace appointments {

class CachingFileSystem final : public platform::FileSystem {
public:
    static constexpr std::size_t kBlockSize = 16384;

    explicit CachingFileSystem(platform::FileSystem& base) : m_base(base) {}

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
    bool exists(const std::string& path) override { return m_base.exists(path); }
    bool isDirectory(const std::string& path) override { return m_base.isDirectory(path); }
    int modificationTime(const std::string& path, platform::FileTime& time) override {
        return m_base.modificationTime(path, time);
    }
    int setModificationTime(const std::string& path, const platform::FileTime& time) override {
        return m_base.setModificationTime(path, time);
    }
    int listDirectory(const std::string& path, std::vector<std::string>& names) override {
        return m_base.listDirectory(path, names);
    }
    std::int64_t freeSpace(const std::string& path) override { return m_base.freeSpace(path); }

    // Forgets every cached block.
    void clear() { m_files.clear(); }

private:
    // A whole block, or (for the last, partial block of a file, which is not
    // kept) a view of the read buffer.
    struct Bytes {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };
    struct File {
        // By block number; null: not read yet.
        std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
        void drop(std::int64_t first, std::int64_t last);
        void clear() { blocks.clear(); }
    };
    struct Open {
        std::shared_ptr<File> file;
        std::int64_t position = 0;      // where the caller stands
        std::int64_t basePosition = 0;  // where the handle below stands; -1 unknown
    };

    std::shared_ptr<File> fileOf(const std::string& path);
    int seekBase(Open& o, std::int64_t position, platform::FileHandle handle);
    // Block `number` of the file, read from below when missing; the error in
    // `rc` (and data null) when that fails.
    Bytes block(Open& o, platform::FileHandle handle, std::int64_t number, int& rc);

    platform::FileSystem& m_base;
    std::unordered_map<std::string, std::shared_ptr<File>> m_files;
    std::unordered_map<platform::FileHandle, Open> m_open;
    std::vector<std::uint8_t> m_readBuffer = std::vector<std::uint8_t>(kBlockSize);
};

}  // namespace appointments
