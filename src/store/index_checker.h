// store/index_checker.h
//
// An independent check of an index file on disk, read directly through the file
// layer (not through the page cache, so it sees what a restart would see). It
// reports every problem it finds as a text:
//   - header: record size, root page and freed chain within the file;
//   - every page: n at most 80, key length bytes at most the key length, keys
//     in ascending order (with duplicates: key, then record number) also across
//     pages, every page but the root at least 40 entries, all leaves at the same
//     depth, child page numbers inside the file, no page reached twice;
//   - freed chain: links inside the file, no cycle, its length equal to the
//     header's count, no freed page in the tree, and no page that is neither in
//     the tree nor on the chain.
// The index must be closed (or flushed) for its file to be complete.

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace store {

struct IndexCheck {
    std::vector<std::string> problems;  // ANSI texts; empty: the file is sound
    std::int64_t entries = 0;           // entries found in the tree
    int depth = 0;                      // levels of the tree (0: empty)
    std::int32_t pages = 0;             // pages in the tree
    [[nodiscard]] bool sound() const { return problems.empty(); }
};

// At most `maxProblems` texts are collected; the check stops after that.
IndexCheck checkIndexFile(platform::FileSystem& files, const std::string& path, int keyLength,
                          bool duplicatesAllowed, std::size_t maxProblems = 50);

}  // namespace store
