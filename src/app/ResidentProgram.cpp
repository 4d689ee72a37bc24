#include "ResidentProgram.h"

#include "CommentLook.h"
#include "DataPaths.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "FormDataDelete.h"
#include "HelpWindow.h"
#include "RunComment.h"

#include <QPointer>
#include <memory>

namespace zentalo {

ResidentProgram::ResidentProgram(Services& services)
    : m_services(services)
    , m_resident(services)
    , m_set(services, m_resident)
    // The open run is checkpointed, so that an end no code sees (power
    // loss, the X server gone) is recorded at the next start.
    , m_checkpoint(RunCheckpoint::defaultPath(paths::ProgramDir()), &RunCheckpoint::bootIdOfThisMachine)
    , m_recovery(services, m_checkpoint, m_resident)
    , m_endOfRun(services, m_resident, &m_checkpoint)
{
    m_recovery.install();
    m_endOfRun.install();
    // Signals, the session manager and logind all end the run the same
    // way; taken from the start, so a signal during the start-up ends the
    // run once it has begun instead of killing the program half-way.
    m_endOfRun.attach(m_sessionEnd);

    m_set.setCommand(FormVirirArovoSet::Command::Comment, [this] { showComment(); });

    // Deleting records: the menu's four delete-all commands and the window.
    using FileKind = RecordDeletion::FileKind;
    const auto deleteAll = [this](FormVirirArovoSet::Command command, FileKind kind) {
        m_set.setCommand(command, [this, kind] { FormDataDelete::deleteFilesCommand(m_services, &m_resident, kind); });
    };
    deleteAll(FormVirirArovoSet::Command::DeleteLogFiles, FileKind::Logs);
    deleteAll(FormVirirArovoSet::Command::DeleteJobFiles, FileKind::Jobs);
    deleteAll(FormVirirArovoSet::Command::DeleteUseFailFiles, FileKind::UsedFiles);
    deleteAll(FormVirirArovoSet::Command::DeleteDiskFiles, FileKind::DiskSnapshots);
    auto dataDelete = std::make_shared<QPointer<FormDataDelete>>();
    m_set.setCommand(FormVirirArovoSet::Command::DataDelete, [this, dataDelete] {
        if (!*dataDelete) {
            *dataDelete = new FormDataDelete(m_services);
            (*dataDelete)->setAttribute(Qt::WA_DeleteOnClose);
            (*dataDelete)->showResident = [this] { m_resident.show(); };
        }
        (*dataDelete)->show();
        (*dataDelete)->raise();
    });

    // The comment window closes first at the end (storing its text), and
    // the record takes the comment, or the login name, from there.
    m_endOfRun.seams().closeOtherWindows.push_back([this] {
        if (m_comment)
            m_comment->close();
    });
    m_endOfRun.comment = [this] {
        const std::optional<QString> open =
            m_comment && m_comment->isVisible() ? std::optional<QString>(m_comment->commentText()) : std::nullopt;
        return runComment(m_services.store, m_session.userName(), open);
    };
}

ResidentProgram::~ResidentProgram() { delete m_comment.data(); }

bool ResidentProgram::start()
{
    if (!m_resident.startUp())
        return false;
    m_endOfRun.ready();
    return true;
}

void ResidentProgram::showComment()
{
    if (!m_comment) {
        // Loaded afresh each time it opens, as it reads its keys on load.
        m_comment = new FormComment(m_services, m_session, CommentLook::of(m_resident));
        m_comment->setAttribute(Qt::WA_DeleteOnClose);
        m_comment->openHelp = [](int topic) { HelpWindow::showTopic(topic); };
    }
    m_comment->show();
    m_comment->raise();
    m_comment->activateWindow();
}

} // namespace zentalo
