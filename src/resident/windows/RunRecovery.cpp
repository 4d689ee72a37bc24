#include "RunRecovery.h"

#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "FormDataDelete.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "ModuleHost.h"
#include "OleDate.h"
#include "ResidentKeys.h"
#include "RunCheckpoint.h"
#include "RunComment.h"
#include "RunRecords.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcRecovery, "zentalo.recovery", QtWarningMsg)

namespace zentalo {

namespace {

// A save is committed before its checkpoint is closed, so a power loss
// between the two leaves the checkpoint open on a run the store holds
// already: the last saved one (its start in KIDOU_LastTime1, written in the
// save's one transaction), and seen alive no later than it was saved
// (KIDOU_EndTime). A restart within the boot continues a saved run with the
// same start and a later checkpoint: that later part is not saved yet.
bool savedAlready(const SettingsStore& store, const RunCheckpoint::State& run) {
    const QString settings = sections::Settings;
    if (store.read(settings, storekeys::LastStart).isEmpty())
        return false;
    constexpr double halfSecond = 0.5 / 86400;
    const double savedStart = store.readDate(settings, storekeys::LastStart);
    const double savedEnd = store.readDate(settings, storekeys::LastEnd);
    return std::abs(run.runStart - savedStart) < halfSecond &&
           run.lastSeen <= savedEnd + halfSecond;
}

} // namespace

RunRecovery::RunRecovery(Services& services, RunCheckpoint& checkpoint, FormVirirArovo& window,
                         const Session& session)
    : m_services(services)
    , m_checkpoint(checkpoint)
    , m_window(window)
    , m_session(session) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &RunRecovery::touch);
}

void RunRecovery::install(ModuleHost& host) {
    m_host = &host;
    host.addStartUpStep(StartUpStep::RecoverLostRun, [this](const StartUpState&) { recover(); });
    host.addStartUpStep(StartUpStep::RunStarted,
                        [this](const StartUpState& state) { runStarted(state.runStart); });
    host.addStartUpStep(StartUpStep::StoreInitialised,
                        [this](const StartUpState&) { abandonRun(); });
}

double RunRecovery::now() const {
    return ole::fromDateTime(ole::wholeSecond(m_services.clock.now()));
}

bool RunRecovery::recover() {
    // Started again within the run (after a crash): what the recorders have
    // of it so far stays theirs.
    m_window.setRunContinues(m_checkpoint.continuedRun().has_value());
    const auto lost = m_checkpoint.lostRun();
    if (!lost)
        return false;
    try {
        if (savedAlready(m_services.store, *lost)) {
            qCInfo(lcRecovery) << "the open run of the checkpoint was saved already";
            // Its end may have been cut off after the records and before the
            // recorders' lists: they are filed unless they were.
            fileLists(*lost, m_services.store.readDate(sections::Settings, storekeys::LastEnd));
            m_checkpoint.closeRun();
            return false;
        }
        RunRecords records(m_services.store, paths::ProgramDir());
        // The comment is still the one of that run: the start-up clears it
        // only after this. In user-name mode it is the user logged on now,
        // as at any other end of a run.
        const SaveOutcome outcome =
            records.save(lost->runStart, lost->lastSeen,
                         runComment(m_services.store, m_session.userName(), std::nullopt));
        if (outcome.kind == SaveOutcome::Kind::ClockSetBack) {
            m_checkpoint.closeRun();
            qCWarning(lcRecovery) << "the lost run ends before it starts; not recorded";
            return false;
        }
        fileLists(*lost, lost->lastSeen);
        // Whatever became of it, it is not tried again.
        m_checkpoint.closeRun();
        // As the end of that run would have: the month it ended in is the one
        // the start-up closes when this is a later month, and a month the run
        // crossed was closed by the save, not to be closed a second time.
        const QDate ended = ole::toDateTime(lost->lastSeen).date();
        m_services.store.write(sections::Settings, residentkeys::MonthHikaku,
                               MonthKey(ended.year(), ended.month()));
        QString text =
            QStringLiteral(
                "前回（%1 ～ %2）の稼動データは正常に終了されなかったため、自動的に保存しました。")
                .arg(FormatStamp(lost->runStart), FormatStamp(lost->lastSeen));
        if (!outcome.unwritableFiles.isEmpty())
            text += QStringLiteral("\n\n次のログファイルには書き込めませんでした。\n") +
                    outcome.unwritableFiles.join(QLatin1Char('\n'));
        m_services.dialogs.inform(nullptr, text);
        return true;
    } catch (const std::exception& e) {
        // The program goes on; the new run's checkpoint takes the place of this one.
        qCWarning(lcRecovery) << "the lost run could not be saved:" << e.what();
        return false;
    }
}

void RunRecovery::fileLists(const RunCheckpoint::State& run, double end) {
    if (!m_host)
        return;
    StartUpState state;
    state.runStart = run.runStart;
    state.runEnd = end;
    try {
        m_host->runStartUpStep(StartUpStep::FileLostRun, state);
    } catch (const std::exception& e) {
        qCWarning(lcRecovery) << "the lists of the lost run could not be filed:" << e.what();
    }
}

void RunRecovery::runStarted(double runStart) {
    checkpointWritten(m_checkpoint.beginRun(runStart, now()));
    timer.start();
}

void RunRecovery::touch() {
    checkpointWritten(m_checkpoint.touch(now()));
}

void RunRecovery::abandonRun() {
    timer.stop();
    m_checkpoint.closeRun();
}

void RunRecovery::attach(FormDataDelete& window) {
    window.endProcess = [this, end = std::move(window.endProcess)] {
        abandonRun();
        if (end)
            end();
    };
}

void RunRecovery::checkpointWritten(bool ok) {
    if (ok || m_unprotected) {
        m_unprotected = !ok;
        return;
    }
    // Set first: the box below runs an event loop, in which the timer beats on.
    m_unprotected = true;
    qCWarning(lcRecovery).noquote()
        << "the open run cannot be checkpointed; it is not protected until this is fixed:"
        << m_checkpoint.filePath() << m_checkpoint.lastError();
    m_services.dialogs.inform(
        nullptr,
        QStringLiteral("今回の稼動データの途中経過をファイルに書き込めませんでした。ディスクの空き"
                       "容量が不足している可能性があります。\n\nディスクに空きができるまでは、停電"
                       "などでプログラムが正常に終了できなかった場合に、今回の稼動データを自動的に"
                       "保存できません。\n\n%1")
            .arg(m_checkpoint.filePath()),
        Dialogs::Icon::Warning);
}

} // namespace zentalo
