#include "StatsModule.h"

#include "Dialogs.h"
#include "FormBunpu.h"
#include "FormGurahu.h"
#include "FormPast30Gurahu.h"
#include "FormVirirArovoDate.h"
#include "FrmEditer.h"
#include "ModuleHost.h"
#include "OperatingStatus.h"
#include "SettingsStore.h"

namespace zentalo {

StatsModule::StatsModule(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host)
    , m_logs(services, [this](const QString& path, FrmEditer::Headings headings,
                              const FrmEditer::Opening& opening) {
        return showLog(path, headings, opening);
    }) {
    host.addModule(*this);
    host.setCommand(MenuCommand::StatusView, [this] { showStatusView(); });
    using statuslogs::Log;
    host.setCommand(MenuCommand::ThisMonthLog, [this] { m_logs.show(Log::ThisMonth); });
    host.setCommand(MenuCommand::LastMonthLog, [this] { m_logs.show(Log::LastMonth); });
    host.setCommand(MenuCommand::MonthBeforeLastLog, [this] { m_logs.show(Log::MonthBeforeLast); });
    host.setCommand(MenuCommand::CumulativeLog, [this] { m_logs.show(Log::Cumulative); });
    host.setCommand(MenuCommand::OpenLogFile,
                    [this] { m_logs.openLogFile(m_host.residentWindow()); });
    host.addHelpTopic(FormVirirArovoDate::kHelpTopic);
    host.setCommand(MenuCommand::MonthGraph, [this] { showMonthGraph(); });
    host.addHelpTopic(FormGurahu::kHelpTopic);
    host.setCommand(MenuCommand::BunpuGraph, [this] { showBunpu(); });
    host.addHelpTopic(FormBunpu::kHelpTopic);

    // The graph of the last 35 runs and its menu "Past35データ削除", which
    // acts on the graph it was popped up from.
    host.setCommand(MenuCommand::Past35Graph, [this] { showPast35Graph(); });
    host.setCommand(MenuCommand::Past35DeleteAll, [this] {
        if (FormPast30Gurahu* graph = showPast35Graph())
            graph->MnuAllDelete_Click();
    });
    host.setCommand(MenuCommand::Past35DeleteSelected, [this] {
        if (FormPast30Gurahu* graph = showPast35Graph())
            graph->MnuSelectDelete_Click();
    });
    host.addHelpTopic(FormPast30Gurahu::kHelpTopic);
    // Deleting every record takes the history too.
    host.addChangeHandler(RecordChange::AllDeleted, [this] {
        if (m_past35 && m_past35->isVisible())
            showPast35Graph(true);
    });

    // Start-up only needs the longest run brought up to date, which the
    // logic does without building the window.
    host.addStartUpStep(StartUpStep::RefreshLongestRun, [this](const StartUpState&) {
        OperatingStatus::updateLongestRun(m_services.store);
    });
    // The status view reads its values once, when it is made: a change
    // shows it anew.
    for (RecordChange change :
         {RecordChange::StatusFigures, RecordChange::MonthTotal, RecordChange::AllDeleted})
        host.addChangeHandler(change, [this] { showStatusView(true); });
    // The monthly graph shows a month total anew where it is open.
    for (RecordChange change : {RecordChange::MonthTotal, RecordChange::AllDeleted})
        host.addChangeHandler(change, [this] {
            if (m_monthGraph && m_monthGraph->isVisible())
                showMonthGraph(true);
        });
    // The hour distribution places its points once: with the history gone,
    // an open one is made anew.
    host.addChangeHandler(RecordChange::AllDeleted, [this] {
        if (m_bunpu && m_bunpu->isVisible())
            showBunpu(true);
    });
    host.addWindowCloser(Closing::Both, [this] { closeWindows(); });
}

template <typename Window, typename Make>
Window* StatsModule::bringUp(QPointer<Window>& slot, bool reload, Make make) {
    if (slot && reload) {
        // Deleted only later: let go at once, never shown again.
        Window* old = slot.data();
        slot.clear();
        old->close();
    }
    if (!slot) {
        try {
            slot = make();
        } catch (const SettingsError& e) {
            m_services.dialogs.inform(m_host.residentWindow(), e.message(),
                                      Dialogs::Icon::Critical);
            return nullptr;
        }
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    return slot.data();
}

void StatsModule::present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

StatsModule::~StatsModule() {
    delete m_monthGraph.data();
    delete m_statusView.data();
    delete m_past35.data();
    delete m_bunpu.data();
}

void StatsModule::showStatusView(bool reload) {
    if (auto* view = bringUp(m_statusView, reload,
                             [this] { return new FormVirirArovoDate(m_services, m_host); }))
        present(view);
}

void StatsModule::showBunpu(bool reload) {
    if (auto* graph = bringUp(m_bunpu, reload, [this] { return new FormBunpu(m_services); }))
        graph->open();
}

FormPast30Gurahu* StatsModule::showPast35Graph(bool reload) {
    // What the closed one named already is not named again by the new one.
    const QList<UnreadableValue> reported =
        m_past35 && reload ? m_past35->unreadable() : QList<UnreadableValue>();
    const bool made = !m_past35 || reload;
    FormPast30Gurahu* graph = bringUp(m_past35, reload, [this] {
        auto* made = new FormPast30Gurahu(m_services, m_host);
        made->setReopen([this] { return past35HistoryChanged(); });
        return made;
    });
    if (!graph)
        return nullptr;
    present(graph);
    if (made)
        graph->reportUnreadable(reported);
    return graph;
}

FormPast30Gurahu* StatsModule::past35Graph() const {
    return m_past35;
}

QWidget* StatsModule::past35HistoryChanged() {
    // The other views of the records first, so that the graph the user works
    // in stays in front.
    if (m_statusView && m_statusView->isVisible())
        showStatusView(true);
    if (m_bunpu && m_bunpu->isVisible())
        showBunpu(true);
    return showPast35Graph(true);
}

bool StatsModule::showLog(const QString& path, FrmEditer::Headings headings,
                          const FrmEditer::Opening& opening) {
    return m_host.showRecordFile(m_services, path, headings, opening);
}

void StatsModule::showMonthGraph(bool reload) {
    if (auto* graph = bringUp(m_monthGraph, reload, [this] { return new FormGurahu(m_services); }))
        present(graph);
}

void StatsModule::closeWindows() {
    if (m_monthGraph)
        m_monthGraph->close();
    if (m_statusView)
        m_statusView->close();
    if (m_past35)
        m_past35->close();
    if (m_bunpu)
        m_bunpu->close();
}

} // namespace zentalo
