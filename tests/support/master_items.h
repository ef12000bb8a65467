// support/master_items.h
//
// Departments and areas for tests, named in UTF-8 and stored in ANSI as the
// lists hold them.

#pragma once
#include <cstdint>
#include <string>

#include "master_data/department_list.h"
#include "platform/charset.h"

namespace support {

inline master_data::Department department(const std::string& nameUtf8, int number) {
    master_data::Department d;
    d.name = platform::ansi(nameUtf8);
    d.number = static_cast<std::int16_t>(number);
    return d;
}

inline master_data::Area area(const std::string& nameUtf8, int number, int department,
                              int normalDuration) {
    master_data::Area a;
    a.name = platform::ansi(nameUtf8);
    a.number = static_cast<std::int16_t>(number);
    a.department = static_cast<std::int16_t>(department);
    a.normalDuration = static_cast<std::int16_t>(normalDuration);
    return a;
}

}  // namespace support
