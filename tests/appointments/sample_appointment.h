// The appointment the record and clipboard tests encode: every field set, the
// area's two bytes different so that their order shows.

#pragma once
#include "appointments/appointment.h"

namespace fixture {

// Thursday 5 March 1992, 14:30 for 45 minutes, department 3, area 0x0102,
// "Zahnarzt", no follow-up rule.
inline appointments::Appointment zahnarzt() {
    appointments::Appointment a;
    a.department = 3;
    a.area = 0x0102;
    a.text = "Zahnarzt";
    a.date = 2448687;  // 5 March 1992
    a.start = 870;     // 14:30
    a.duration = 45;
    return a;
}

}  // namespace fixture
