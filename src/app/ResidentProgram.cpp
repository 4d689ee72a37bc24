#include "ResidentProgram.h"

#include "CommentLook.h"
#include "DataPaths.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "HelpWindow.h"
#include "RunComment.h"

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
