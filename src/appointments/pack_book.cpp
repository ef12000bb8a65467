#include "appointments/pack_book.h"

#include "appointments/book_files.h"
#include "resources/string_table.h"
#include "util/messages.h"

namespace appointments {
namespace {

constexpr int kPackFailedString = 1103;
constexpr int kPackedNotIndexedString = 1104;

void failed(platform::Services& services) {
    util::attentionMessage(services, kPackFailedString, platform::Icon::Error);
}

// The packed file is in place and whole, but it could not be opened or its
// indexes made: the book opens and rebuilds at its next use.
PackResult packedButNotIndexed(AppointmentBook& book) {
    book.setNeedsReopen();
    util::attentionMessage(book.services(), kPackedNotIndexedString, platform::Icon::Error);
    return PackResult::Failed;
}

}  // namespace

PackResult packBook(BookContext& context, bool confirmed) {
    AppointmentBook& book = context.book;
    platform::Services& services = book.services();
    if (book.fileLength() - 1 == book.usedRecords()) {
        util::attentionMessage(services, 62, platform::Icon::Warning);
        return PackResult::NotNeeded;
    }
    if (!confirmed && services.messageBox({resources::loadString(63), resources::loadString(40),
                                           platform::Icon::Question, platform::Buttons::YesNo}) !=
                          platform::Answer::Yes) {
        return PackResult::Declined;
    }
    context.listener.closeViews();
    if (!book.closeAllIndexes()) {
        // The block cache keeps what could not be written, so the indexes open
        // again at their next use as they were.
        failed(services);
        return PackResult::Failed;
    }
    util::HourglassCursor hourglass(services);
    platform::FileSystem& files = book.files();
    const std::string temporary = book.directory() + kPackFileName;
    {
        store::DataFile packed(book.store());
        if (!book.withRetry(temporary, [&] {
                packed.makeFile(temporary, static_cast<std::uint16_t>(kRecordSize));
            })) {
            files.remove(temporary);
            failed(services);
            return PackResult::Failed;
        }
        const bool copied =
            book.forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
                std::int32_t n = 0;
                return book.withRetry(temporary, [&] { packed.addRecord(n, r); });
            });
        const bool closed = copied && book.withRetry(temporary, [&] { packed.closeFile(); });
        if (!closed) {
            if (packed.isOpen()) {
                packed.closeFile();
            }
            files.remove(temporary);
            failed(services);
            return PackResult::Failed;
        }
    }
    // The new file counts as not closed properly until its indexes exist. It
    // must be on the disk before it replaces PLAN.TER: a rename that reaches the
    // disk before the data would leave an empty file in its place.
    if (!book.withRetryCode(temporary, [&] { return setInUseMark(files, temporary, true); }) ||
        !book.withRetryCode(temporary, [&] { return syncFile(files, temporary); }) ||
        !book.closeDataFile()) {
        files.remove(temporary);
        if (!book.dataFile().isOpen()) {
            // PLAN.TER's close failed after its handle was gone: opened again as
            // at a start, since its header may not have reached the disk.
            book.reopen();
        }
        failed(services);
        return PackResult::Failed;
    }
    if (!book.withRetryCode(book.dataFileName(),
                            [&] { return files.rename(temporary, book.dataFileName()); })) {
        files.remove(temporary);
        if (!book.openDataFile()) {
            book.setNeedsReopen();
        }
        failed(services);
        return PackResult::Failed;
    }
    if (!book.openDataFile()) {
        return packedButNotIndexed(book);
    }
    book.markChanging();
    if (!book.rebuildIndexes()) {
        return packedButNotIndexed(book);
    }
    return PackResult::Packed;
}

}  // namespace appointments
