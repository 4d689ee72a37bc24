#include "RunRecovery.h"

#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "OleDate.h"
#include "RunCheckpoint.h"
#include "RunComment.h"
#include "RunRecords.h"
#include "SettingsStore.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecovery, "zentalo.recovery", QtWarningMsg)

namespace zentalo {

RunRecovery::RunRecovery(Services& services, RunCheckpoint& checkpoint, FormVirirArovo& window)
    : m_services(services)
    , m_checkpoint(checkpoint)
    , m_window(window) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &RunRecovery::touch);
}

void RunRecovery::install() {
    m_window.seams().recoverLostRun = [this] { recover(); };
    m_window.seams().runStarted = [this](double runStart) { runStarted(runStart); };
}

double RunRecovery::now() const {
    return ole::fromDateTime(ole::wholeSecond(m_services.clock.now()));
}

bool RunRecovery::recover() {
    const auto lost = m_checkpoint.lostRun();
    if (!lost)
        return false;
    try {
        RunRecords records(m_services.store, paths::ProgramDir());
        // The comment is still the one of that run: the start-up clears it
        // only after this.
        const SaveOutcome outcome =
            records.save(lost->runStart, lost->lastSeen,
                         runComment(m_services.store, std::nullopt, std::nullopt));
        // Whatever became of it, it is not tried again.
        m_checkpoint.closeRun();
        if (outcome.kind == SaveOutcome::Kind::ClockSetBack) {
            qCWarning(lcRecovery) << "the lost run ends before it starts; not recorded";
            return false;
        }
        // As the end of that run would have: the month it ended in is the one
        // the start-up closes when this is a later month, and a month the run
        // crossed was closed by the save, not to be closed a second time.
        const QDate ended = ole::toDateTime(lost->lastSeen).date();
        m_services.store.write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Month_Hikaku"),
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

void RunRecovery::runStarted(double runStart) {
    m_checkpoint.beginRun(runStart, now());
    timer.start();
}

void RunRecovery::touch() {
    m_checkpoint.touch(now());
}

} // namespace zentalo
