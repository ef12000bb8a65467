// platform/notices.h
//
// The numbers of the notices between windows. They are delivered as typed calls,
// but the numbers stay fixed because help texts and logs name them.

#pragma once

namespace platform {

inline constexpr int kNoticeDateChanged = 0x400;         // posted; new day number
inline constexpr int kNoticeStartDateChanged = 0x401;    // posted; calculation windows
inline constexpr int kNoticeCalendarQuery = 0x402;       // posted
inline constexpr int kNoticeCalendarEdited = 0x403;      // posted
inline constexpr int kNoticeAppointmentRemoved = 0x405;  // sent
inline constexpr int kNoticeAppointmentAdded = 0x406;    // sent
inline constexpr int kNoticeCloseViews = 0x407;          // sent to the frame

}  // namespace platform
