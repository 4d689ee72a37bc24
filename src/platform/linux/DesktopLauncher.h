#pragma once

#include "Launcher.h"

namespace zentalo {

// The freedesktop way: Qt hands the file to xdg-open (or the desktop
// portal), which starts the associated program detached from this one.
class DesktopLauncher : public Launcher {
public:
    bool open(const QString& path) override;
};

} // namespace zentalo
