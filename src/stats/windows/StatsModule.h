#pragma once

#include "Module.h"
#include "Services.h"
#include "StatusLogCommands.h"

#include <QPointer>

namespace zentalo {

class FormGurahu;
class FormBunpu;
class FormVirirArovoDate;
class FrmEditer;
class ModuleHost;

// The operating statistics part of the program: the status view and the
// status logs in the record viewer.
class StatsModule : public Module {
public:
    StatsModule(Services& services, ModuleHost& host);
    ~StatsModule() override;

    QString name() const override { return QStringLiteral("stats"); }

    // Shows the status view; `reload` makes it anew with the stored values.
    void showStatusView(bool reload = false);
    // Shows the monthly graph; `reload` makes it anew from the store.
    void showMonthGraph(bool reload = false);
    // Shows the hour distribution; `reload` makes it anew from the store.
    void showBunpu(bool reload = false);

private:
    bool showLog(const QString& path, FrmEditer::Headings headings,
                 const FrmEditer::Opening& opening);
    void closeWindows();

    Services& m_services;
    ModuleHost& m_host;
    StatusLogCommands m_logs;
    QPointer<FormVirirArovoDate> m_statusView;
    QPointer<FrmEditer> m_viewer;
    QPointer<FormGurahu> m_monthGraph;
    QPointer<FormBunpu> m_bunpu;
};

} // namespace zentalo
