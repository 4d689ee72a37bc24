#include "ResidentProgram.h"

#include "CommentLook.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "FormDataDelete.h"
#include "FormVirirArovoDate.h"
#include "FrmEditer.h"
#include "Help.h"
#include "OperatingStatus.h"
#include "RunComment.h"
#include "Session.h"
#include "SessionEnd.h"
#include "SettingsStore.h"
#include "StatusLogCommands.h"
#include "TrayHost.h"

#include <QPointer>
#include <memory>

namespace zentalo {

ResidentProgram::ResidentProgram(Services& services)
    : m_services(services)
    , m_resident(services)
    , m_set(services, m_resident)
    // The open run is checkpointed, so that an end no code sees (power
    // loss, the X server gone) is recorded at the next start.
    , m_checkpoint(RunCheckpoint::defaultPath(paths::ProgramDir()),
                   &RunCheckpoint::bootIdOfThisMachine)
    , m_recovery(services, m_checkpoint, m_resident, services.session)
    , m_endOfRun(services, m_resident, &m_checkpoint) {
    m_recovery.install();
    m_endOfRun.install();
    // Signals, the session manager and logind all end the run the same
    // way; taken from the start, so a signal during the start-up ends the
    // run once it has begun instead of killing the program half-way.
    m_endOfRun.attach(m_services.sessionEnd);

    // A window hidden into a tray whose host went away comes back.
    QObject::connect(&m_services.trayHost, &TrayHost::changed, &m_set,
                     &FormVirirArovoSet::trayHostChanged);

    m_set.setCommand(FormVirirArovoSet::Command::Comment, [this] { showComment(); });

    // Deleting records: the menu's four delete-all commands and the window.
    using FileKind = RecordDeletion::FileKind;
    const auto deleteAll = [this](FormVirirArovoSet::Command command, FileKind kind) {
        m_set.setCommand(command, [this, kind] {
            FormDataDelete::deleteFilesCommand(m_services, &m_resident, kind);
        });
    };
    deleteAll(FormVirirArovoSet::Command::DeleteLogFiles, FileKind::Logs);
    deleteAll(FormVirirArovoSet::Command::DeleteJobFiles, FileKind::Jobs);
    deleteAll(FormVirirArovoSet::Command::DeleteUseFailFiles, FileKind::UsedFiles);
    deleteAll(FormVirirArovoSet::Command::DeleteDiskFiles, FileKind::DiskSnapshots);
    // The deletion window: the menu's command warns first, the status view's
    // button opens it directly.
    auto dataDelete = std::make_shared<QPointer<FormDataDelete>>();
    const auto openDataDelete = [this, dataDelete] {
        if (!*dataDelete) {
            // Its lines read the longest run, which the status view's load
            // brings up to date: the same rule first.
            try {
                OperatingStatus::updateLongestRun(m_services.store);
            } catch (const SettingsError&) {
                // The window reads a damaged value as nothing recorded.
            }
            *dataDelete = new FormDataDelete(m_services);
            (*dataDelete)->setAttribute(Qt::WA_DeleteOnClose);
            (*dataDelete)->showResident = [this] { m_set.showResident(); };
            (*dataDelete)->reopenStatusView = [this] { m_statusViewReload(); };
            (*dataDelete)->reopenDataWindows = [this] { m_statusViewReload(); };
            (*dataDelete)->openHelp = [this](int topic) { m_services.help.showTopic(topic); };
            // Initialising ends the program without saving the run; the next
            // start must not bring it back into the wiped store.
            m_recovery.attach(**dataDelete);
        }
        (*dataDelete)->show();
        (*dataDelete)->raise();
        (*dataDelete)->activateWindow();
    };
    m_set.setCommand(FormVirirArovoSet::Command::DataDelete, openDataDelete);

    // The status view. Start-up only needs the longest run brought up to
    // date, which the logic does without building a window.
    m_resident.seams().refreshLongestRun = [this] {
        OperatingStatus::updateLongestRun(m_services.store);
    };
    auto statusView = std::make_shared<QPointer<FormVirirArovoDate>>();
    const auto openStatusView = [this, statusView, openDataDelete](bool reload) {
        // Its values are read once, when it is made: a reload makes it anew.
        // The closed one is only deleted later, so it is let go at once and
        // never shown again; it writes its place and colours on closing,
        // before the new one reads them.
        if (*statusView && reload) {
            FormVirirArovoDate* old = statusView->data();
            statusView->clear();
            old->close();
        }
        if (!*statusView) {
            StatusViewSeams seams{
                m_set.MnuGraph,        m_set.MnuFile,
                m_set.MnuJobOrUseFail, [this] { showComment(); },
                openDataDelete,        [this](int topic) { m_services.help.showTopic(topic); }};
            try {
                *statusView = new FormVirirArovoDate(m_services, std::move(seams));
            } catch (const SettingsError& e) {
                m_services.dialogs.inform(&m_resident, e.message(), Dialogs::Icon::Critical);
                return;
            }
            (*statusView)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*statusView)->show();
        (*statusView)->raise();
        (*statusView)->activateWindow();
    };
    m_set.setCommand(FormVirirArovoSet::Command::StatusView,
                     [openStatusView] { openStatusView(false); });
    m_statusViewReload = [openStatusView] { openStatusView(true); };

    // The status logs in the record viewer, made afresh for each file so
    // that it comes back with the headings of that file.
    auto editer = std::make_shared<QPointer<FrmEditer>>();
    auto logs = std::make_shared<StatusLogCommands>(
        m_services, [this, editer](const QString& path, FrmEditer::Headings headings,
                                   const FrmEditer::Opening& opening) {
            if (*editer)
                (*editer)->close();
            auto* viewer = new FrmEditer(m_services);
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            // The clock stays on top and would hide the viewer's menu and buttons.
            if (m_resident.isVisible())
                viewer->keepClearOf(m_resident.frameGeometry());
            if (!viewer->showFile(path, headings, opening)) {
                delete viewer;
                return false;
            }
            *editer = viewer;
            return true;
        });
    using statuslogs::Log;
    m_set.setCommand(FormVirirArovoSet::Command::ThisMonthLog,
                     [logs] { logs->show(Log::ThisMonth); });
    m_set.setCommand(FormVirirArovoSet::Command::LastMonthLog,
                     [logs] { logs->show(Log::LastMonth); });
    m_set.setCommand(FormVirirArovoSet::Command::MonthBeforeLastLog,
                     [logs] { logs->show(Log::MonthBeforeLast); });
    m_set.setCommand(FormVirirArovoSet::Command::CumulativeLog,
                     [logs] { logs->show(Log::Cumulative); });
    m_set.setCommand(FormVirirArovoSet::Command::OpenLogFile,
                     [this, logs] { logs->openLogFile(&m_resident); });
    m_endOfRun.seams().closeOtherWindows.push_back([statusView, editer] {
        if (*statusView)
            (*statusView)->close();
        if (*editer)
            (*editer)->close();
    });

    // The comment window closes first at the end (storing its text), and
    // the record takes the comment, or the login name, from there.
    m_endOfRun.seams().closeOtherWindows.push_back([this] {
        if (m_comment)
            m_comment->close();
    });
    m_endOfRun.comment = [this] {
        const std::optional<QString> open = m_comment && m_comment->isVisible()
                                                ? std::optional<QString>(m_comment->commentText())
                                                : std::nullopt;
        return runComment(m_services.store, m_services.session.userName(), open);
    };
}

ResidentProgram::~ResidentProgram() {
    delete m_comment.data();
}

bool ResidentProgram::start() {
    if (!m_resident.startUp())
        return false;
    m_endOfRun.ready();
    return true;
}

void ResidentProgram::showComment() {
    if (!m_comment) {
        // Loaded afresh each time it opens, as it reads its keys on load.
        m_comment = new FormComment(m_services, m_services.session, CommentLook::of(m_resident));
        m_comment->setAttribute(Qt::WA_DeleteOnClose);
        m_comment->openHelp = [this](int topic) { m_services.help.showTopic(topic); };
    }
    m_comment->show();
    m_comment->raise();
    m_comment->activateWindow();
}

} // namespace zentalo
