/*
 * Checks whether an X server answers before any Qt GUI object exists. x11DisplayReachable opens
 * and drops a single xcb connection. graphicalSessionProblem consults it only when the chosen
 * platform is xcb or unset, and turns a missing or unreachable DISPLAY into a one-line bilingual
 * message.
 */
#include "DisplayCheck.h"

#include <xcb/xcb.h>

namespace zentalo {

bool x11DisplayReachable(const QString& display) {
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    if (name.isEmpty())
        return false;
    // xcb_connect hands back a connection object even when it fails, so the error flag decides the
    // result and the object is disconnected in both cases.
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

std::optional<QString> graphicalSessionProblem(const QString& platform, const QString& display) {
    QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    // A platform value may carry options after a colon, so "xcb:opt" is reduced to "xcb". Any
    // other named platform returns nullopt and is left to Qt.
    chosen = chosen.section(u':', 0, 0);
    if (!chosen.isEmpty() && chosen != QLatin1String("xcb"))
        return std::nullopt;

    const QString name = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    if (name.isEmpty()) {
        return QStringLiteral(
            "zentalo: グラフィカルなセッション（X11 か XWayland）が必要です。DISPLAY "
            "が設定されていません。 / zentalo needs a graphical session (X11 or XWayland): "
            "DISPLAY is not set.");
    }
    if (!x11DisplayReachable(name)) {
        return QStringLiteral("zentalo: グラフィカルなセッション（X11 か XWayland）が必要です。X "
                              "ディスプレイ %1 に接続できません。 / zentalo needs a graphical "
                              "session (X11 or XWayland): cannot connect to X display %1.")
            .arg(name);
    }
    return std::nullopt;
}

} // namespace zentalo
