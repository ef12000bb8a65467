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

// "Abteilung <number>" and "Bereich <number>", the areas with the number's
// letter as their symbol (1: 'A'): the plain lists most set-ups need.
inline master_data::Department numberedDepartment(int number) {
    master_data::Department d;
    d.number = static_cast<std::int16_t>(number);
    d.name = "Abteilung " + std::to_string(number);
    return d;
}

inline master_data::Area numberedArea(int number, int department = 0) {
    master_data::Area a;
    a.number = static_cast<std::int16_t>(number);
    a.name = "Bereich " + std::to_string(number);
    a.department = static_cast<std::int16_t>(department);
    a.symbol = static_cast<std::uint8_t>('A' + number - 1);
    return a;
}

}  // namespace support
