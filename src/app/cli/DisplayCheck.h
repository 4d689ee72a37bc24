#pragma once

#include <QString>
#include <optional>

namespace zentalo {

// Why the resident program cannot show its windows, as one line in Japanese
// and English; nullopt when it can (or when the user chose a platform other
// than X11, which Qt then reports on itself).
//
// Checked before QApplication is made: Qt's xcb plugin aborts the process
// when it finds no display. `platform` and `display` are the values of
// -platform and -display (empty when not given); the environment's
// QT_QPA_PLATFORM and DISPLAY stand in for them. Without DISPLAY there is no
// X server and no XWayland, whatever WAYLAND_DISPLAY says.
std::optional<QString> graphicalSessionProblem(const QString& platform, const QString& display);

// Whether the X server of `display` (empty: $DISPLAY) answers.
bool x11DisplayReachable(const QString& display);

} // namespace zentalo
