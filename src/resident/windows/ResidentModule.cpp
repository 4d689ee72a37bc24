#include "ResidentModule.h"

#include "CommentLook.h"
#include "DataPaths.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "FormDataDelete.h"
#include "FormLock.h"
#include "ModuleHost.h"
#include "RunComment.h"
#include "Session.h"
#include "SessionEnd.h"
#include "SettingsStore.h"
#include "TrayHost.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <memory>

namespace zentalo {

namespace {

template <typename Window> void bringUp(Window* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ResidentModule::ResidentModule(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host)
    , m_resident(services, host)
    , m_set(services, host, m_resident)
    // The open run is checkpointed, so that an end no code sees (power
    // loss, the X server gone) is recorded at the next start.
    , m_checkpoint(RunCheckpoint::defaultPath(paths::ProgramDir()),
                   &RunCheckpoint::bootIdOfThisMachine)
    , m_recovery(services, m_checkpoint, m_resident, services.session)
    , m_endOfRun(services, host, m_resident, &m_checkpoint) {
    host.addModule(*this);
    host.setResidentWindow(&m_resident);
    host.setResidentColours([this] {
        return ModuleHost::ResidentColours{m_resident.textColour(), m_resident.backColour()};
    });
    // The notice of a drop action: panel and time text trade colours for
    // 100 ms. The palettes are swapped directly, not through the colour
    // setters, so the stored colour settings stay as they are; the way back
    // is a timer, so the clock keeps running meanwhile.
    host.setResidentFlash([this, flashing = std::make_shared<bool>(false)] {
        if (*flashing)
            return;
        *flashing = true;
        const auto paint = [this](const QColor& text, const QColor& back) {
            QPalette panel = m_resident.Label1->palette();
            panel.setColor(QPalette::Window, back);
            m_resident.Label1->setPalette(panel);
            QPalette time = m_resident.Label2->palette();
            time.setColor(QPalette::WindowText, text);
            m_resident.Label2->setPalette(time);
            m_resident.repaint();
        };
        const QColor text = m_resident.textColour();
        const QColor back = m_resident.backColour();
        paint(back, text);
        QTimer::singleShot(100, &m_resident, [paint, text, back, flashing] {
            paint(text, back);
            *flashing = false;
        });
    });
    m_recovery.install(host);
    m_endOfRun.install();
    // Signals, the session manager and logind all end the run the same
    // way; taken from the start, so a signal during the start-up ends the
    // run once it has begun instead of killing the program half-way.
    m_endOfRun.attach(m_services.sessionEnd);

    // A window hidden into a tray whose host went away comes back.
    QObject::connect(&m_services.trayHost, &TrayHost::changed, &m_set,
                     &FormVirirArovoSet::trayHostChanged);

    host.setCommand(MenuCommand::Comment, [this] { showComment(); });
    host.setCommand(MenuCommand::DataDelete, [this] { showDataDelete(); });
    // The menu's four delete-all commands.
    using FileKind = RecordDeletion::FileKind;
    const auto deleteAll = [this](MenuCommand command, FileKind kind) {
        m_host.setCommand(command, [this, kind] {
            FormDataDelete::deleteFilesCommand(m_services, &m_resident, kind);
        });
    };
    deleteAll(MenuCommand::DeleteLogFiles, FileKind::Logs);
    deleteAll(MenuCommand::DeleteJobFiles, FileKind::Jobs);
    deleteAll(MenuCommand::DeleteUseFailFiles, FileKind::UsedFiles);
    deleteAll(MenuCommand::DeleteDiskFiles, FileKind::DiskSnapshots);

    for (int topic : {FormComment::kHelpTopic, FormDataDelete::kHelpTopic, FormLock::kHelpTopic})
        host.addHelpTopic(topic);

    // The comment window closes first at the end (storing its text), and
    // the record takes the comment, or the login name, from there.
    host.addWindowCloser(Closing::Both, [this] { closeWindows(); });
    m_endOfRun.comment = [this] {
        const std::optional<QString> open = m_comment && m_comment->isVisible()
                                                ? std::optional<QString>(m_comment->commentText())
                                                : std::nullopt;
        return runComment(m_services.store, m_services.session.userName(), open);
    };
}

ResidentModule::~ResidentModule() {
    delete m_comment.data();
    delete m_dataDelete.data();
}

bool ResidentModule::start() {
    if (!m_resident.startUp())
        return false;
    m_endOfRun.ready();
    return true;
}

void ResidentModule::closeWindows() {
    if (m_comment)
        m_comment->close();
    if (m_dataDelete)
        m_dataDelete->close();
}

void ResidentModule::showComment() {
    if (!m_comment) {
        // Loaded afresh each time it opens, as it reads its keys on load.
        m_comment = new FormComment(m_services, m_services.session, CommentLook::of(m_resident));
        m_comment->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringUp(m_comment.data());
}

void ResidentModule::showDataDelete() {
    if (!m_dataDelete) {
        // Its lines read the longest run, which the status view brings up to
        // date on loading: the same rule first.
        try {
            m_host.runStartUpStep(StartUpStep::RefreshLongestRun);
        } catch (const SettingsError&) {
            // The window reads a damaged value as nothing recorded.
        }
        m_dataDelete = new FormDataDelete(m_services, m_host);
        m_dataDelete->setAttribute(Qt::WA_DeleteOnClose);
        m_dataDelete->showResident = [this] { m_set.showResident(); };
        // Initialising ends the program without saving the run; the next
        // start must not bring it back into the wiped store.
        m_recovery.attach(*m_dataDelete);
    }
    bringUp(m_dataDelete.data());
}

} // namespace zentalo
