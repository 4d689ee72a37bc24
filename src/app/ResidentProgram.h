#pragma once

#include "ActivityModule.h"
#include "ClipModule.h"
#include "DropActionsModule.h"
#include "ModuleHost.h"
#include "ResidentModule.h"
#include "StatsModule.h"

namespace zentalo {

// The resident program put together from its parts: the module host they
// meet in, and one module per part. Made by main once the store is open and
// this is the only instance; a new part is one more module here.
class ResidentProgram {
public:
    explicit ResidentProgram(Services& services);
    ~ResidentProgram();

    // The start-up sequence; false when the process must end.
    bool start();

    ModuleHost& host() { return m_host; }
    FormVirirArovo& resident() { return m_resident.resident(); }
    FormVirirArovoSet& menu() { return m_resident.menu(); }
    void showComment() { m_resident.showComment(); }
    ActivityModule& activity() { return m_activity; }
    ClipModule& clipboard() { return m_clipboard; }
    DropActionsModule& dropActions() { return m_dropActions; }

private:
    Services& m_services;
    ModuleHost m_host;
    ResidentModule m_resident;
    StatsModule m_stats;
    ActivityModule m_activity;
    ClipModule m_clipboard;
    DropActionsModule m_dropActions;
};

} // namespace zentalo
