// appointments/book_checker.h
//
// The integrity check of a closed appointment book, read straight from the files
// through the file layer (nothing is written, no file time changes):
//   - PLAN.TER: header (record size 136, a whole number of records, the in-use
//     mark clear), the chain of freed records (links inside the file, no cycle,
//     only freed records, its length equal to the header's count) and no freed
//     record outside the chain;
//   - each index: the store's structural check, then its entries against the
//     records: every record in use has exactly its key with its record number,
//     and there is no other entry.
// Problems are German ANSI texts.

#pragma once
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace appointments {

struct BookCheck {
    std::vector<std::string> problems;
    std::int32_t recordsInUse = 0;
    [[nodiscard]] bool sound() const { return problems.empty(); }
};

// `directory` is the program directory (with or without trailing "/").
BookCheck checkBookFiles(platform::FileSystem& files, const std::string& directory,
                         std::size_t maxProblems = 50);

}  // namespace appointments
