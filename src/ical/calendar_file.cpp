/*
 * Moves a whole file between disk and a string, passing on the first error code met. Once a file
 * is open, both functions reach the close whatever happened before, and a failed close counts as
 * an error.
 */
#include "ical/calendar_file.h"

namespace ical {

int readCalendarFile(platform::FileSystem& files, const std::string& path, std::string& text) {
    platform::FileHandle handle = platform::kNoFile;
    if (const int rc = files.open(path, platform::OpenMode::Read, handle); rc != 0) {
        return rc;
    }
    std::int64_t size = 0;
    int rc = files.size(handle, size);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (rc == 0 && size > kMaxCalendarFileSize) {
        rc = -1;
    }
    if (rc == 0) {
        text.assign(static_cast<std::size_t>(size), '\0');
        std::size_t done = 0;
        while (rc == 0 && done < text.size()) {
            std::size_t got = 0;
            rc = files.read(handle, text.data() + done, text.size() - done, got);
            // A read may deliver less than asked, hence the loop; no bytes at all means the file
            // ended early, and the text is cut to what arrived.
            if (got == 0) {
                break;
            }
            done += got;
        }
        text.resize(done);
    }
    const int closed = files.close(handle);
    return rc != 0 ? rc : closed;
}

int writeCalendarFile(platform::FileSystem& files, const std::string& path,
                      const std::string& text) {
    const std::string temporary = path + ".tmp";
    platform::FileHandle handle = platform::kNoFile;
    if (const int rc = files.open(temporary, platform::OpenMode::Create, handle); rc != 0) {
        return rc;
    }
    int rc = files.write(handle, text.data(), text.size());
    // The order matters: the data must be on disk and the handle closed before the rename replaces
    // the old file.
    if (rc == 0) {
        rc = files.sync(handle);
    }
    const int closed = files.close(handle);
    if (rc == 0) {
        rc = closed;
    }
    if (rc == 0) {
        rc = files.rename(temporary, path);
    }
    if (rc != 0) {
        (void)files.remove(temporary);
    }
    return rc;
}

}  // namespace ical
