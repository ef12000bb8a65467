/*
 * Builds two lines of text about one appointment and draws them one below the other. The control
 * keeps no appointment of its own: each paint asks the callback for the current one and draws
 * nothing when there is none. The texts come from a free function that needs only the calendar and
 * the appointment. The control holds the calendar by reference, so the calendar must outlive it.
 */
#include "ui/list/list_header.h"

#include <cstdio>

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "followup/recurrence_rule.h"
#include "followup/rule_description.h"
#include "resources/string_table.h"

namespace ui {
namespace {

constexpr int kFollowUpText = 67;
constexpr int kDurationText = 68;
constexpr int kMinutesText = 71;
constexpr std::size_t kHolidayLength = 40;

}  // namespace

std::pair<std::string, std::string> headerLines(const calendar::Calendar& calendar,
                                                const appointments::Appointment& a) {
    std::string first = resources::loadString(kFollowUpText) + ": " +
                        followup::describeRule(&calendar, followup::decodeRule(a.recurrence));
    std::string second;
    if (a.hasTime()) {
        char minutes[16];
        // Width four keeps the unit in one place: 45 is padded with two blanks, 1440 fills the
        // field.
        std::snprintf(minutes, sizeof minutes, "%4d", a.duration);
        second = resources::loadString(kDurationText) + ": " + minutes + " " +
                 resources::loadString(kMinutesText) + "      ";
    }
    // A date out of range skips the calendar look-ups; the line then holds only the duration, or
    // nothing for an appointment without a time.
    if (calendar::dayNumberInRange(a.date)) {
        const auto& names = calendar.weekdayNames();
        const auto weekday = static_cast<std::size_t>(calendar::weekdayOf(a.date));
        if (weekday < names.size()) {
            second += names[weekday];
        }
        const std::string holiday = calendar.holidayNameOf(a.date);
        if (!holiday.empty()) {
            second += " (" + holiday.substr(0, kHolidayLength) + ")";
        }
    }
    return {std::move(first), std::move(second)};
}

ListHeader::ListHeader(const calendar::Calendar& calendar,
                       std::function<const appointments::Appointment*()> current)
    : m_calendar(calendar), m_current(std::move(current)) {}

void ListHeader::paint(platform::Canvas& canvas) {
    const appointments::Appointment* a = m_current ? m_current() : nullptr;
    if (a == nullptr) {
        return;
    }
    const auto [first, second] = headerLines(m_calendar, *a);
    canvas.drawText(1, 1, first);
    // With a text height of 16 the lines start at 1 and 17, matching the 33 that heightFor
    // returns.
    canvas.drawText(1, canvas.textHeight() + 1, second);
}

platform::Rect ListHeader::preferredSize(int textHeight) const {
    return {0, 0, 30 * textHeight, heightFor(textHeight)};
}

}  // namespace ui
