// ical/calendar_file.h
//
// Reading and writing a whole iCalendar file on the file layer. A file is
// written beside its place under a temporary name, synced and renamed over
// it, so an interrupted export never leaves half a file where a whole one was.

#pragma once
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace ical {

// Files larger than this are not read (no calendar of an office comes near).
inline constexpr std::int64_t kMaxCalendarFileSize = 64LL * 1024 * 1024;

// 0 or the file layer's error code; a file over the limit gives -1.
int readCalendarFile(platform::FileSystem& files, const std::string& path, std::string& text);
int writeCalendarFile(platform::FileSystem& files, const std::string& path,
                      const std::string& text);

}  // namespace ical
