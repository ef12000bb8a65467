// appointments/book_listener.h
//
// Who hears of every stored change: the main frame implements this and passes
// each call on to its child windows (notices 0405h and 0406h). Calls arrive
// synchronously inside storeAppointment, so a handler must not store again.

#pragma once
#include "appointments/appointment.h"

namespace appointments {

class BookListener {
public:
    virtual ~BookListener() = default;
    // This appointment, as it was stored, is gone (notice 0405h).
    virtual void appointmentRemoved(const Appointment& old) = 0;
    // This appointment is now stored (notice 0406h).
    virtual void appointmentAdded(const Appointment& added) = 0;
    // Closes every list and day overview window; sent before packing (notice 0407h).
    virtual void closeViews() = 0;
};

// For runs without windows (kdwtool, benchmarks, tests that do not watch):
// nobody to tell.
class NoViews final : public BookListener {
public:
    void appointmentRemoved(const Appointment&) override {}
    void appointmentAdded(const Appointment&) override {}
    void closeViews() override {}
};

}  // namespace appointments
