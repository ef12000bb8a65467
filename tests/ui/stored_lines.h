// What the commands that store appointments left in the book, one line each.

#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appointments/appointment_book.h"
#include "appointments/appointment_selection.h"
#include "appointments/list_period.h"
#include "calendar/date.h"
#include "platform/charset.h"

namespace fixture {

// Every stored appointment in date order as "d.m.yyyy start duration
// department/area text" (UTF-8).
inline std::vector<std::string> storedLines(appointments::AppointmentBook& book) {
    appointments::AppointmentSelection all;
    EXPECT_TRUE(book.queryByDate(0, appointments::kLastListDate, all));
    std::vector<std::string> out;
    for (const auto& a : all.items()) {
        const auto d = calendar::dateOf(a.date);
        out.push_back(std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                      std::to_string(d.year) + " " + std::to_string(a.start) + " " +
                      std::to_string(a.duration) + " " + std::to_string(a.department) + "/" +
                      std::to_string(a.area) + " " + platform::ansiToUtf8(a.text));
    }
    return out;
}

}  // namespace fixture
