#pragma once

#include <QObject>

namespace zentalo {

// The desktop's system tray host. Qt tells whether a tray is there, not when
// that changes; a window hidden to a tray that went away would be out of the
// user's reach, so the program listens to this.
class TrayHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The tray host went away, or a new one announced itself. Queued, so
    // that Qt has seen the same change before anyone asks it about the tray.
    void changed();
};

} // namespace zentalo
