// platform/qt/dbus_notifier.h
//
// The desktop notifier over the session bus: org.freedesktop.Notifications,
// method Notify. A bus or service that does not answer within a few seconds
// counts as none, so a reminder never holds the program up for long.

#pragma once
#include "platform/notifier.h"

namespace platform::qt {

class DbusNotifier final : public Notifier {
public:
    bool notify(std::string_view title, std::string_view body) override;
};

}  // namespace platform::qt
