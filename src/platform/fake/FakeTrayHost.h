#pragma once

#include "TrayHost.h"

namespace zentalo {

// A tray host whose comings and goings the test stages.
class FakeTrayHost : public TrayHost {
    Q_OBJECT

public:
    using TrayHost::TrayHost;
    void change() { Q_EMIT changed(); }
};

} // namespace zentalo
