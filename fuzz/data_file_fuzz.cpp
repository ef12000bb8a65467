// The data file: a hostile PLAN.TER (or a file of another record size) is
// opened, records are added, read and freed as the input says, and the file is
// closed. A file that opened must close with a header that opens again, and the
// count of records in use never leaves 0 .. fileLength - 1.

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"
#include "store/data_file.h"
#include "store/record_store.h"
#include "store/store_status.h"

namespace {

void expectSaneCounts(const store::DataFile& file) {
    fuzz::expect(file.usedRecords() >= 0 && file.usedRecords() <= file.fileLength() - 1,
                 "records in use lie within the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    constexpr std::uint16_t kSizes[] = {136, 14, 40, 136};
    const std::uint16_t recordSize = kSizes[in.byte() % 4];
    const std::string_view operations = in.take(32);
    const std::string_view bytes = in.rest();

    platform::MemoryFileSystem files;
    const std::string path = fuzz::putHostileFile(files, "PLAN.TER", bytes, 1u << 20);
    store::RecordStore store(files);
    store::DataFile file(store);
    file.openFile(path, recordSize);
    if (!store.errorFree()) {
        file.closeFile();
        return 0;
    }
    expectSaneCounts(file);
    std::vector<std::uint8_t> buffer(recordSize, 0);
    for (const char op : operations) {
        const auto value = static_cast<std::uint8_t>(op);
        std::int32_t n = value >> 2;
        switch (value & 3) {
            case 0:
                buffer.assign(recordSize, value);
                buffer[0] = buffer[1] = buffer[2] = buffer[3] = 0;
                file.addRecord(n, buffer);
                break;
            case 1:
                // As the book does: only a record whose status says "in use" is
                // freed (freeing one twice is the caller's fault).
                file.getRecord(n, buffer);
                if (store.errorFree() && buffer[0] == 0 && buffer[1] == 0 && buffer[2] == 0 &&
                    buffer[3] == 0) {
                    file.deleteRecord(n);
                }
                break;
            case 2:
                file.getRecord(n, buffer);
                break;
            default: {
                const std::int32_t count = std::min(file.fileLength(), 64);
                std::vector<std::uint8_t> block(static_cast<std::size_t>(count) * recordSize);
                file.getRecords(0, count, block);
                break;
            }
        }
        expectSaneCounts(file);
    }
    file.closeFile();
    if (!store.errorFree()) {
        return 0;
    }
    store::DataFile again(store);
    again.openFile(path, recordSize);
    fuzz::expect(store.status() != store::kStatusFileDamaged,
                 "the header written at close has counts the file can have");
    again.closeFile();
    return 0;
}
