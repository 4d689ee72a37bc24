#pragma once

#include "Module.h"
#include "Services.h"
#include "StatusLogCommands.h"

#include <QPointer>

namespace zentalo {

class FormGurahu;
class FormBunpu;
class FormPast30Gurahu;
class FormVirirArovoDate;
class FrmEditer;
class ModuleHost;

// The operating statistics part of the program: the status view and the
// status logs in the record viewer, the graph of the last 35 runs.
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
    // Shows the graph of the last 35 runs; `reload` makes it anew with the
    // stored values. Null when the store cannot be read.
    FormPast30Gurahu* showPast35Graph(bool reload = false);
    FormPast30Gurahu* past35Graph() const;

private:
    // The window in `slot`, made by `make` when there is none; `reload`
    // closes a shown one first, which writes its settings on closing before
    // the new one reads them. Null, and the user told, when the store cannot
    // be read.
    template <typename Window, typename Make>
    Window* bringUp(QPointer<Window>& slot, bool reload, Make make);
    static void present(QWidget* window);

    bool showLog(const QString& path, FrmEditer::Headings headings,
                 const FrmEditer::Opening& opening);
    void closeWindows();
    // The 35-run history was edited: the graph made anew, and the status
    // view if it shows; gives the new graph.
    QWidget* past35HistoryChanged();

    Services& m_services;
    ModuleHost& m_host;
    StatusLogCommands m_logs;
    QPointer<FormVirirArovoDate> m_statusView;
    QPointer<FormPast30Gurahu> m_past35;
    QPointer<FormGurahu> m_monthGraph;
    QPointer<FormBunpu> m_bunpu;
};

} // namespace zentalo
