// What the benchmarks open a book on: its file layers on disk (the block cache
// over the files, as in the application, and the record store with its page
// cache) and a loaded calendar with the German names.

#pragma once
#include "appointments/caching_file_system.h"
#include "calendar/calendar.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "store/record_store.h"
#include "support/german_names.h"

namespace bench {

struct BookOnDisk {
    explicit BookOnDisk(const platform::Clock& clock) : calendar(clock) {
        store.initPageCache();
        support::fillGermanNames(calendar);
        calendar.setLoaded(true);
    }

    platform::PosixFileSystem posix;
    appointments::CachingFileSystem cache{posix, appointments::CachingFileSystem::isIndexFile};
    store::RecordStore store{cache};
    calendar::Calendar calendar;
};

}  // namespace bench
