// store/store_fixture.h
//
// A temporary directory, the real file layer (behind a fault injector that does
// nothing until told) and a record store with its page cache.

#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "store/index_file.h"
#include "store/record_store.h"
#include "support/temp_dir.h"

namespace fixture {

class StoreTest : public ::testing::Test {
protected:
    StoreTest() : files(posix), store(files) { store.initPageCache(); }

    std::string path(const std::string& name) const { return dir.file(name); }

    std::vector<std::uint8_t> bytes(const std::string& name) const {
        const auto text = dir.read(name);
        EXPECT_TRUE(text.has_value()) << name;
        return text ? std::vector<std::uint8_t>(text->begin(), text->end())
                    : std::vector<std::uint8_t>{};
    }

    // The store's three results after the last call, for one-line expectations.
    void expectOk() const {
        EXPECT_EQ(store.status(), 0);
        EXPECT_TRUE(store.errorFree());
    }

    support::TempDir dir;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem files;
    store::RecordStore store;
};

// A key of the given bytes (as the book builds them: binary, any byte value).
inline std::string key(std::initializer_list<int> bytes) {
    std::string k;
    for (int b : bytes) {
        k.push_back(static_cast<char>(b));
    }
    return k;
}

// All entries of an open index in nextEntry order.
inline std::vector<std::pair<std::string, std::int32_t>> entriesOf(store::IndexFile& index,
                                                                   store::RecordStore& rs) {
    std::vector<std::pair<std::string, std::int32_t>> out;
    std::int32_t rec = 0;
    std::string k;
    while (true) {
        index.nextEntry(rec, k);
        if (!rs.errorFree() || !rs.result()) {
            break;
        }
        out.emplace_back(k, rec);
    }
    return out;
}

}  // namespace fixture
