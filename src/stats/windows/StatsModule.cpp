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

StatsModule::~StatsModule() {
    delete m_monthGraph.data();
    delete m_statusView.data();
    delete m_past35.data();
    delete m_viewer.data();
    delete m_bunpu.data();
}

void StatsModule::showStatusView(bool reload) {
    // The closed one is only deleted later, so it is let go at once and never
    // shown again; it writes its place and colours on closing, before the new
    // one reads them.
    if (m_statusView && reload) {
        FormVirirArovoDate* old = m_statusView.data();
        m_statusView.clear();
        old->close();
    }
    if (!m_statusView) {
        try {
            m_statusView = new FormVirirArovoDate(m_services, m_host);
        } catch (const SettingsError& e) {
            m_services.dialogs.inform(m_host.residentWindow(), e.message(),
                                      Dialogs::Icon::Critical);
            return;
        }
        m_statusView->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_statusView->show();
    m_statusView->raise();
    m_statusView->activateWindow();
}

void StatsModule::showBunpu(bool reload) {
    // As the status view: the old window writes its settings on closing,
    // before the new one reads them.
    if (m_bunpu && reload) {
        FormBunpu* old = m_bunpu.data();
        m_bunpu.clear();
        old->close();
    }
    if (m_bunpu) {
        m_bunpu->open();
        return;
    }
    try {
        m_bunpu = new FormBunpu(m_services);
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(m_host.residentWindow(), e.message(), Dialogs::Icon::Critical);
        return;
    }
    m_bunpu->setAttribute(Qt::WA_DeleteOnClose);
    m_bunpu->open();
}

FormPast30Gurahu* StatsModule::showPast35Graph(bool reload) {
    // As with the status view: the closed one writes its level, place and
    // colours before the new one reads them.
    QList<UnreadableValue> reported;
    if (m_past35 && reload) {
        FormPast30Gurahu* old = m_past35.data();
        reported = old->unreadable();
        m_past35.clear();
        old->close();
    }
    const bool made = !m_past35;
    if (made) {
        try {
            m_past35 = new FormPast30Gurahu(m_services, m_host);
        } catch (const SettingsError& e) {
            m_services.dialogs.inform(m_host.residentWindow(), e.message(),
                                      Dialogs::Icon::Critical);
            return nullptr;
        }
        m_past35->setAttribute(Qt::WA_DeleteOnClose);
        m_past35->setReopen([this] { return past35HistoryChanged(); });
    }
    m_past35->show();
    m_past35->raise();
    m_past35->activateWindow();
    if (made)
        m_past35->reportUnreadable(reported);
    return m_past35;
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
    // Made afresh for each file, so that it comes back with the headings of
    // that file.
    if (m_viewer)
        m_viewer->close();
    auto* viewer = new FrmEditer(m_services);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // The clock stays on top and would hide the viewer's menu and buttons.
    if (const QWidget* resident = m_host.residentWindow(); resident && resident->isVisible())
        viewer->keepClearOf(resident->frameGeometry());
    if (!viewer->showFile(path, headings, opening)) {
        delete viewer;
        return false;
    }
    m_viewer = viewer;
    return true;
}

void StatsModule::showMonthGraph(bool reload) {
    // Unloaded and loaded again, it reads the store at its saved level; the
    // closed one writes its settings first.
    if (m_monthGraph && reload) {
        FormGurahu* old = m_monthGraph.data();
        m_monthGraph.clear();
        old->close();
    }
    if (!m_monthGraph) {
        m_monthGraph = new FormGurahu(m_services);
        m_monthGraph->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_monthGraph->show();
    m_monthGraph->raise();
    m_monthGraph->activateWindow();
}

void StatsModule::closeWindows() {
    if (m_monthGraph)
        m_monthGraph->close();
    if (m_statusView)
        m_statusView->close();
    if (m_past35)
        m_past35->close();
    if (m_viewer)
        m_viewer->close();
    if (m_bunpu)
        m_bunpu->close();
}

} // namespace zentalo
