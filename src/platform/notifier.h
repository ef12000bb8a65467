// platform/notifier.h
//
// The desktop's notification service: a short message that appears beside the
// work and goes away by itself. Realised in platform/qt/ over the session bus;
// tests record what would be shown.

#pragma once
#include <string_view>

namespace platform {

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows one notification (ANSI texts). False when no service answered, so
    // that the caller can tell the user once.
    virtual bool notify(std::string_view title, std::string_view body) = 0;
};

}  // namespace platform
