/*
 * Sends one desktop notification over the session bus and answers true only when the service
 * returned an id for it.
 */
#include "platform/qt/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

constexpr int kAnswerTimeoutMs = 3000;

}  // namespace

bool DbusNotifier::notify(std::string_view title, std::string_view body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"),
                           QStringLiteral("/org/freedesktop/Notifications"),
                           QStringLiteral("org.freedesktop.Notifications"), bus);
    if (!service.isValid()) {
        return false;
    }
    // Has to be set before the call, which waits for the answer. In the arguments, 0U replaces no
    // earlier notification and -1 leaves the display time to the service.
    service.setTimeout(kAnswerTimeoutMs);
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    const QDBusReply<unsigned int> reply =
        service.call(QStringLiteral("Notify"), QStringLiteral("Kordavin"), 0U,
                     QStringLiteral("appointment-soon"), toQString(title), toQString(body),
                     QStringList(), QVariantMap(), -1);
    // An error, a timeout or an answer of another type makes the reply invalid.
    return reply.isValid();
}

}  // namespace platform::qt
