#pragma once

#include "Module.h"
#include "Services.h"

namespace zentalo {

class ModuleHost;

// The activity logs: the window titles and the documents of each run, and
// the disk snapshots taken when a run is saved.
class ActivityModule : public Module {
public:
    ActivityModule(Services& services, ModuleHost& host);
    ~ActivityModule() override;

    QString name() const override { return QStringLiteral("activity"); }

private:
    Services& m_services;
    ModuleHost& m_host;
};

} // namespace zentalo
