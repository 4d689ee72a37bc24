#pragma once

#include "Launcher.h"

#include <QStringList>

namespace zentalo {

// Remembers what it was asked to open; answers `works`.
class FakeLauncher : public Launcher {
public:
    bool open(const QString& path) override {
        opened << path;
        return works;
    }

    QStringList opened;
    bool works = true;
};

} // namespace zentalo
