// A list fixture (or one derived from it) whose book is opened again over a
// file layer that counts the calls and fails a chosen one, below the block
// cache as in the planner.

#pragma once
#include <stdexcept>

#include "appointments/caching_file_system.h"
#include "platform/faulty_file_system.h"
#include "store/record_store.h"

namespace fixture {

template <class Base>
class OverFaultyFiles : public Base {
protected:
    OverFaultyFiles() {
        this->book->closeBook(false);
        m_store.initPageCache();
        this->book = appointments::AppointmentBook::openBook(this->services, m_store,
                                                             this->dir.path(), true);
        if (!this->book) {
            throw std::runtime_error("book not opened");
        }
    }
    // The book goes before the file layers it uses.
    ~OverFaultyFiles() override {
        this->frame.closeAll();
        faulty.clearFaults();
        this->book->closeBook(false);
        this->book.reset();
    }

    [[nodiscard]] int syncs() const { return faulty.callCount(platform::FileCall::Sync); }

    platform::FaultyFileSystem faulty{this->posix};

private:
    appointments::CachingFileSystem m_cache{faulty, appointments::CachingFileSystem::isIndexFile};
    store::RecordStore m_store{m_cache};
};

}  // namespace fixture
