/*
 * Serves reads and writes from 16384-byte blocks in memory and goes to the forwarded file layer
 * when a block is missing or bytes must reach the disk. open ties a handle to a File shared by
 * path and to an Open holding two positions: where the caller stands and where the handle below
 * stands. After that, one flag per file picks the path: write-through files go through block and
 * write, write-back files through loaded, readBack and writeBackBytes until flush. seek moves just
 * the caller's position; seekBase moves the one below when a transfer needs it. A handle missing
 * from m_open is passed straight down.
 */
#include "appointments/caching_file_system.h"

#include <algorithm>
#include <cstring>

namespace appointments {

// Only whole blocks are kept. The last, partial block of a file is read from
// below every time, so appending never has to reconcile a cached file end.

std::shared_ptr<CachingFileSystem::File> CachingFileSystem::fileOf(const std::string& path) {
    // operator[] adds a null entry for a new path, filled below. Handles opened on the same path
    // string share one File, so what one writes the other reads.
    auto& f = m_files[path];
    if (!f) {
        f = std::make_shared<File>();
    }
    return f;
}

int CachingFileSystem::open(const std::string& path, platform::OpenMode mode,
                            platform::FileHandle& handle) {
    const int rc = base().open(path, mode, handle);
    if (rc != platform::kOk) {
        return rc;
    }
    std::shared_ptr<File> file = fileOf(path);
    if (mode == platform::OpenMode::Create) {
        file->clear();
    }
    file->writeBack = m_writeBack && m_writeBack(path);
    // A length already known is kept across close and reopen. After a close whose flush failed,
    // the file below may be shorter than the one in memory, so asking it again would cut off
    // unwritten bytes.
    if (file->writeBack && !file->lengthKnown) {
        if (mode == platform::OpenMode::Create) {
            file->length = 0;
        } else if (const int sizeRc = base().size(handle, file->length); sizeRc != platform::kOk) {
            base().close(handle);
            return sizeRc;
        }
        file->lengthKnown = true;
    }
    // A new handle stands at 0 both here and below, so a first read of block 0 needs no seek.
    m_open[handle] = Open{file, 0, 0};
    return rc;
}

bool CachingFileSystem::isIndexFile(const std::string& path) {
    // Without this, size() - 4 would wrap round and substr would throw.
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return end == ".IDX";
}

std::uint8_t* CachingFileSystem::loaded(Open& o, platform::FileHandle handle, std::int64_t number,
                                        int& rc) {
    File& f = *o.file;
    const auto index = static_cast<std::size_t>(number);
    // Both vectors grow together, so a block returned from here has a dirty flag that
    // writeBackBytes can set.
    if (index >= f.blocks.size()) {
        f.blocks.resize(index + 1);
        f.dirty.resize(index + 1, false);
    }
    if (f.blocks[index]) {
        return f.blocks[index].get();
    }
    auto bytes = std::make_unique<std::uint8_t[]>(kBlockSize);  // zeros past the end
    const std::int64_t start = number * static_cast<std::int64_t>(kBlockSize);
    rc = seekBase(o, start, handle);
    if (rc != platform::kOk) {
        return nullptr;
    }
    std::size_t got = 0;
    rc = base().read(handle, bytes.get(), kBlockSize, got);
    if (rc != platform::kOk) {
        // A failed read may have moved the handle by an unknown amount; -1 forces a real seek next
        // time. The block is not stored, so the next call reads it again.
        o.basePosition = -1;
        return nullptr;
    }
    o.basePosition += static_cast<std::int64_t>(got);
    f.blocks[index] = std::move(bytes);
    return f.blocks[index].get();
}

int CachingFileSystem::readBack(Open& o, platform::FileHandle handle, void* buffer, std::size_t n,
                                std::size_t& got) {
    got = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const auto size = static_cast<std::int64_t>(kBlockSize);
    // The length in memory sets the end of the file, because the zeros that pad the last block are
    // not file content.
    while (got < n && o.position < o.file->length) {
        int rc = platform::kOk;
        const std::uint8_t* b = loaded(o, handle, o.position / size, rc);
        if (b == nullptr) {
            return rc;
        }
        const std::int64_t offset = o.position % size;
        // The step ends at whichever comes first: the request, the block or the file. With length
        // 20000, position 16000 and n 10000, the first step copies 384 bytes and the second 3616,
        // so got is 4000.
        const auto k = static_cast<std::size_t>(std::min(
            {static_cast<std::int64_t>(n - got), size - offset, o.file->length - o.position}));
        std::memcpy(out + got, b + offset, k);
        got += k;
        o.position += static_cast<std::int64_t>(k);
    }
    return platform::kOk;
}

int CachingFileSystem::writeBackBytes(Open& o, platform::FileHandle handle, const void* data,
                                      std::size_t n) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    const auto size = static_cast<std::int64_t>(kBlockSize);
    std::size_t done = 0;
    while (done < n) {
        int rc = platform::kOk;
        const std::int64_t number = o.position / size;
        // The block is loaded even when it will be partly overwritten, since flush later writes
        // the bytes around the change too.
        std::uint8_t* b = loaded(o, handle, number, rc);
        if (b == nullptr) {
            return rc;
        }
        const std::int64_t offset = o.position % size;
        const auto k =
            static_cast<std::size_t>(std::min(static_cast<std::int64_t>(n - done), size - offset));
        std::memcpy(b + offset, in + done, k);
        o.file->dirty[static_cast<std::size_t>(number)] = true;
        done += k;
        o.position += static_cast<std::int64_t>(k);
        // Updated after each block, so if a later block fails to load, the length still covers the
        // bytes already taken.
        o.file->length = std::max(o.file->length, o.position);
    }
    return platform::kOk;
}

int CachingFileSystem::flush(Open& o, platform::FileHandle handle) {
    File& f = *o.file;
    const auto size = static_cast<std::int64_t>(kBlockSize);
    for (std::size_t i = 0; i < f.dirty.size(); ++i) {
        if (!f.dirty[i]) {
            continue;
        }
        const std::int64_t start = static_cast<std::int64_t>(i) * size;
        // Clipped to the length so that padding does not lengthen the file: with length 20000,
        // block 1 is written from 16384 to 20000, 3616 bytes.
        const std::int64_t end = std::min(start + size, f.length);
        if (end > start) {
            int rc = seekBase(o, start, handle);
            if (rc == platform::kOk) {
                rc = base().write(handle, f.blocks[i].get(), static_cast<std::size_t>(end - start));
            }
            if (rc != platform::kOk) {
                o.basePosition = -1;
                return rc;
            }
            o.basePosition = end;
        }
        // Cleared one block at a time after its write succeeds. If a later block fails, a repeated
        // flush resumes with the blocks still marked.
        f.dirty[i] = false;
    }
    return platform::kOk;
}

int CachingFileSystem::seekBase(Open& o, std::int64_t position, platform::FileHandle handle) {
    // Skips the call below when the handle already stands there, as in sequential reads. An
    // unknown position, -1, matches no valid target.
    if (o.basePosition == position) {
        return platform::kOk;
    }
    const int rc = base().seek(handle, position);
    o.basePosition = rc == platform::kOk ? position : -1;
    return rc;
}

void CachingFileSystem::File::drop(std::int64_t first, std::int64_t last) {
    // Both ends are inclusive and clamped to the vector; blocks beyond it were never cached.
    for (std::int64_t n = std::max<std::int64_t>(first, 0);
         n <= last && n < static_cast<std::int64_t>(blocks.size()); ++n) {
        blocks[static_cast<std::size_t>(n)].reset();
    }
}

CachingFileSystem::Bytes CachingFileSystem::block(Open& o, platform::FileHandle handle,
                                                  std::int64_t number, int& rc) {
    auto& blocks = o.file->blocks;
    const auto index = static_cast<std::size_t>(number);
    if (index < blocks.size() && blocks[index]) {
        return {blocks[index].get(), kBlockSize};
    }
    rc = seekBase(o, number * static_cast<std::int64_t>(kBlockSize), handle);
    if (rc != platform::kOk) {
        return {};
    }
    // Read straight into a spare block: a whole one is kept as it is, and the
    // spare of a short last block serves again for the next read.
    if (!m_spare) {
        // The memory is left uninitialised, so the bytes past got must not be used; the returned
        // size carries that limit.
        m_spare = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize);
    }
    std::size_t got = 0;
    rc = base().read(handle, m_spare.get(), kBlockSize, got);
    if (rc != platform::kOk) {
        o.basePosition = -1;
        return {};
    }
    o.basePosition += static_cast<std::int64_t>(got);
    // At the exact end of a file got is 0 but data is not null, which is how read tells the end
    // from an error.
    if (got < kBlockSize) {
        return {m_spare.get(), got};
    }
    if (index >= blocks.size()) {
        blocks.resize(index + 1);
    }
    // The move leaves m_spare null, so the next miss allocates a new one and cannot overwrite this
    // block.
    blocks[index] = std::move(m_spare);
    return {blocks[index].get(), kBlockSize};
}

int CachingFileSystem::read(platform::FileHandle handle, void* buffer, std::size_t n,
                            std::size_t& got) {
    const auto it = m_open.find(handle);
    if (it == m_open.end()) {
        return base().read(handle, buffer, n, got);
    }
    Open& o = it->second;
    if (o.file->writeBack) {
        return readBack(o, handle, buffer, n, got);
    }
    got = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (got < n) {
        const std::int64_t number = o.position / static_cast<std::int64_t>(kBlockSize);
        const auto offset =
            static_cast<std::size_t>(o.position % static_cast<std::int64_t>(kBlockSize));
        int rc = platform::kOk;
        const Bytes b = block(o, handle, number, rc);
        if (b.data == nullptr) {
            return rc;
        }
        // Also taken when the position lies beyond the end, where b.size - offset would wrap
        // round.
        if (offset >= b.size) {
            break;  // the end of the file
        }
        const std::size_t k = std::min(n - got, b.size - offset);
        std::memcpy(out + got, b.data + offset, k);
        got += k;
        o.position += static_cast<std::int64_t>(k);
        // A short block used up is the end of the file, so stopping here saves another read below.
        // In a 20000-byte file, 10000 bytes asked for at 15000 give 1384 from block 0 and 3616
        // from block 1, then stop.
        if (b.size < kBlockSize && offset + k == b.size) {
            break;
        }
    }
    return platform::kOk;
}

int CachingFileSystem::write(platform::FileHandle handle, const void* data, std::size_t n) {
    const auto it = m_open.find(handle);
    if (it == m_open.end()) {
        return base().write(handle, data, n);
    }
    Open& o = it->second;
    if (o.file->writeBack) {
        return writeBackBytes(o, handle, data, n);
    }
    const std::int64_t from = o.position;
    const auto to = from + static_cast<std::int64_t>(n);
    const auto size = static_cast<std::int64_t>(kBlockSize);
    int rc = seekBase(o, from, handle);
    if (rc == platform::kOk) {
        rc = base().write(handle, data, n);
    }
    auto& blocks = o.file->blocks;
    if (rc != platform::kOk) {
        // What reached the disk is unknown: read it again next time.
        o.basePosition = -1;
        if (n > 0) {
            // to is exclusive, hence to - 1: a write of 16384 bytes at 0 drops block 0 and leaves
            // block 1.
            o.file->drop(from / size, (to - 1) / size);
        }
        return rc;
    }
    o.basePosition = to;
    o.position = to;
    if (n == 0) {
        return rc;
    }
    const auto* in = static_cast<const std::uint8_t*>(data);
    // Blocks past the end of the vector are not cached and need no update; with an empty vector
    // last is -1 and the loop does not run.
    const auto last =
        std::min<std::int64_t>((to - 1) / size, static_cast<std::int64_t>(blocks.size()) - 1);
    for (std::int64_t number = from / size; number <= last; ++number) {
        auto& b = blocks[static_cast<std::size_t>(number)];
        if (!b) {
            continue;
        }
        const std::int64_t start = number * size;
        // Copies the part of the write that falls in this block. Writing 1000 bytes at 16000 puts
        // 384 at the end of block 0 and the other 616, from in + 384, at the start of block 1.
        const std::int64_t s = std::max(from, start);
        const std::int64_t e = std::min(to, start + size);
        std::memcpy(b.get() + (s - start), in + (s - from), static_cast<std::size_t>(e - s));
    }
    return rc;
}

int CachingFileSystem::seek(platform::FileHandle handle, std::int64_t position) {
    const auto it = m_open.find(handle);
    if (it == m_open.end()) {
        return base().seek(handle, position);
    }
    // The layer below is not asked here, so a negative position must be refused before it reaches
    // the block arithmetic.
    if (position < 0) {
        return platform::kErrRead;
    }
    it->second.position = position;
    return platform::kOk;
}

int CachingFileSystem::size(platform::FileHandle handle, std::int64_t& bytes) {
    // A write-back file may have grown in memory without the layer below knowing, so its length
    // comes from here.
    if (const auto it = m_open.find(handle); it != m_open.end() && it->second.file->writeBack) {
        bytes = it->second.file->length;
        return platform::kOk;
    }
    return base().size(handle, bytes);
}

int CachingFileSystem::sync(platform::FileHandle handle) {
    if (const auto it = m_open.find(handle); it != m_open.end() && it->second.file->writeBack) {
        // Flushing comes first, or the sync below would miss the blocks still in memory. A failed
        // flush ends the call, so success is not reported for unwritten data.
        if (const int rc = flush(it->second, handle); rc != platform::kOk) {
            return rc;
        }
    }
    return base().sync(handle);
}

int CachingFileSystem::close(platform::FileHandle handle) {
    int rc = platform::kOk;
    if (const auto it = m_open.find(handle); it != m_open.end()) {
        if (it->second.file->writeBack) {
            // Blocks that could not be written stay in memory, still marked
            // unwritten: the caller has already let go of its own copy (an index
            // drops its pages before closing), so these are the only up-to-date
            // bytes, and the next open of the file sees them and writes them.
            rc = flush(it->second, handle);
        }
        m_open.erase(it);
    }
    // The handle below is closed even after a failed flush, and the flush error takes precedence
    // over the result of the close.
    const int closeRc = base().close(handle);
    return rc != platform::kOk ? rc : closeRc;
}

int CachingFileSystem::rename(const std::string& from, const std::string& to) {
    const int rc = base().rename(from, to);
    for (const std::string* path : {&from, &to}) {
        if (auto it = m_files.find(*path); it != m_files.end()) {
            // Open handles hold their own pointer to this File, so erasing the map entry alone
            // would leave them reading the old blocks. This is done whether or not the rename
            // succeeded.
            it->second->clear();
            m_files.erase(it);
        }
    }
    return rc;
}

int CachingFileSystem::remove(const std::string& path) {
    const int rc = base().remove(path);
    if (auto it = m_files.find(path); it != m_files.end()) {
        // Cleared before erasing for the same reason as in rename: a handle still open shares
        // these blocks.
        it->second->clear();
        m_files.erase(it);
    }
    return rc;
}

}  // namespace appointments
