// The index file and its checker: a hostile index is checked, opened and walked;
// entries are inserted and removed as the input says, and the index is closed.
// When the checker called the file sound, the index after the changes must be
// sound too and hold exactly the entries a simple model of them holds.

#include <map>
#include <set>

#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"
#include "store/index_checker.h"
#include "store/index_file.h"
#include "store/record_store.h"

namespace {

using Entries = std::multiset<std::pair<std::string, std::int32_t>>;

// Every entry in order; false when the walk fails or runs away.
bool walk(store::IndexFile& index, store::RecordStore& store, Entries& entries) {
    entries.clear();
    std::int32_t n = 0;
    std::string key;
    for (int i = 0; i < 100000; ++i) {
        index.nextEntry(n, key);
        if (!store.errorFree()) {
            return false;
        }
        if (!store.result()) {
            return true;
        }
        entries.insert({key, n});
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const int keyLength = 1 + flags % 10;
    const bool duplicates = (flags & 0x80) != 0;
    const std::string_view operations = in.piece(64);
    const std::string_view file = in.rest();

    platform::MemoryFileSystem files;
    const std::string path = fuzz::putHostileFile(files, "PLAN.IDX", file, 4u << 20);
    const bool sound = store::checkIndexFile(files, path, keyLength, duplicates, 5).sound();

    store::RecordStore store(files);
    store.initPageCache();
    store::IndexFile index(store);
    index.openIndex(path, keyLength, duplicates);
    if (!store.errorFree()) {
        fuzz::expect(!sound, "an index the checker calls sound opens");
        index.closeIndex();
        return 0;
    }
    Entries model;
    const bool walked = walk(index, store, model);
    fuzz::expect(walked || !sound, "a sound index can be walked");
    for (std::size_t i = 0; i + 2 <= operations.size(); i += 2) {
        const auto op = static_cast<std::uint8_t>(operations[i]);
        std::string key(static_cast<std::size_t>(keyLength), static_cast<char>(operations[i + 1]));
        key[0] = static_cast<char>(op & 0x0F);
        std::int32_t n = 1 + (op >> 5);
        if ((op & 0x10) == 0) {
            index.insertEntry(n, key);
            if (store.errorFree() && store.result()) {
                model.insert({key, n});
            }
        } else {
            index.removeEntry(n, key);
            if (store.errorFree() && store.result()) {
                const auto it =
                    duplicates ? model.find({key, n}) : model.lower_bound({key, INT32_MIN});
                if (sound) {
                    fuzz::expect(it != model.end() && it->first == key,
                                 "a removed entry was in the index");
                }
                if (it != model.end()) {
                    model.erase(it);
                }
            }
        }
        if (!store.errorFree()) {
            fuzz::expect(!sound, "changes to a sound index succeed");
            index.closeIndex();
            return 0;
        }
    }
    index.closeIndex();
    if (!sound || !store.errorFree()) {
        return 0;
    }
    fuzz::expect(store::checkIndexFile(files, path, keyLength, duplicates, 5).sound(),
                 "a sound index stays sound");
    store::IndexFile again(store);
    again.openIndex(path, keyLength, duplicates);
    Entries after;
    fuzz::expect(store.errorFree() && walk(again, store, after), "the index opens and walks");
    fuzz::expect(after == model, "the index holds the entries of the model");
    again.closeIndex();
    return 0;
}
