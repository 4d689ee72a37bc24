#include "EndOfRun.h"

#include "Clock.h"
#include "DataPaths.h"
#include "FormSave.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "ModuleHost.h"
#include "OleDate.h"
#include "ResidentKeys.h"
#include "RunCheckpoint.h"
#include "RunComment.h"
#include "RunRecords.h"
#include "SessionEnd.h"
#include "SettingsStore.h"
#include "VbColor.h"

#include <QApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

Q_LOGGING_CATEGORY(lcEnd, "zentalo.endofrun", QtWarningMsg)

namespace zentalo {

namespace {

QString unwritableText(const QStringList& files) {
    return QStringLiteral("次のログファイルに書き込めませんでした。稼動データの集計と履歴は保存され"
                          "ています。\n\n") +
           files.join(QLatin1Char('\n'));
}

} // namespace

EndOfRun::EndOfRun(Services& services, ModuleHost& host, FormVirirArovo& window,
                   RunCheckpoint* checkpoint)
    : m_services(services)
    , m_host(host)
    , m_window(window)
    , m_checkpoint(checkpoint) {
    comment = [this] { return runComment(m_services.store, std::nullopt, std::nullopt); };
    drawFarewell = [this] {
        const QDateTime now = m_services.clock.now();
        QRandomGenerator generator(
            quint32(now.toMSecsSinceEpoch() ^ m_services.clock.bootTickMs()));
        return int(generator.bounded(1, 9));
    };
}

void EndOfRun::install() {
    m_window.seams().endOfRun = [this] { run(); };
    // A month that ended while the program was not running is closed when
    // it starts again, from the total the store holds.
    m_host.addStartUpStep(StartUpStep::CloseEndedMonth, [this](const StartUpState& state) {
        if (!RunRecords(m_services.store, paths::ProgramDir()).closeMonth(state.endedMonth))
            qCWarning(lcEnd) << "cannot write the closing line of" << state.endedMonth;
    });
}

void EndOfRun::attach(SessionEnd& sessionEnd) {
    m_sessionEnd = &sessionEnd;
    sessionEnd.holdShutdown();
    QObject::connect(&sessionEnd, &SessionEnd::endRequested, &m_window,
                     [this](SessionEnd::Reason reason, bool mayAsk) {
                         qCInfo(lcEnd) << "the session ends:" << reason << "may ask:" << mayAsk;
                         requestEnd(mayAsk);
                     });
}

void EndOfRun::requestEnd(bool mayAsk) {
    if (!m_ready) {
        // The run has no start yet: the end waits for the start-up to finish.
        m_pending = true;
        m_pendingMayAsk = m_pendingMayAsk && mayAsk;
        return;
    }
    if (m_started) {
        // The question is on the screen and now nobody will answer it (the
        // system is shutting down): the run is saved as if asked not to ask.
        if (m_asking && !mayAsk) {
            m_mayAsk = false;
            m_saveAnyway = true;
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        }
        return;
    }
    m_mayAsk = mayAsk;
    // Closing the window is the one way in, so every end takes the same path.
    m_window.close();
}

void EndOfRun::ready() {
    m_ready = true;
    if (m_pending) {
        // From the event loop, once the program runs: the start-up's own
        // caller still holds the window.
        QTimer::singleShot(0, &m_window, [this] { requestEnd(m_pendingMayAsk); });
    }
}

QString EndOfRun::farewellText(int r) {
    switch (r) {
    case 2:
        return QStringLiteral("See you again!");
    case 3:
        return QStringLiteral("See you later'");
    case 4:
        return QStringLiteral("Cheerio!");
    case 5:
        return QStringLiteral("So long!");
    case 6:
        return QStringLiteral("Bye now!");
    case 7:
        return QStringLiteral("Bye-bye!");
    case 8:
        return QStringLiteral("お疲れさまでした!");
    default:
        return QStringLiteral("Good-Bye!");
    }
}

void EndOfRun::tell(const QString& text, Dialogs::Icon icon) {
    // A box nobody can answer would hold the process until the system kills
    // it; the text goes to the log instead.
    if (m_mayAsk)
        m_services.dialogs.inform(nullptr, text, icon);
    else
        qCWarning(lcEnd).noquote() << text;
}

void EndOfRun::writeWindowSettings() {
    SettingsStore& store = m_services.store;
    SettingsStore::Transaction transaction(store);
    store.writeInt(sections::Settings, residentkeys::EndCheck, m_window.endCheckTicked() ? 0 : 1);
    store.writeColor(sections::Settings, residentkeys::BackColor, m_window.backColourSetting());
    store.writeColor(sections::Settings, residentkeys::ForeColor, m_window.textColourSetting());
    m_window.savePlacement(store, sections::Settings, residentkeys::Top, residentkeys::Left);
    store.writeInt(sections::Settings, residentkeys::TorB, int(m_window.stacking()));
    store.writeInt(sections::Settings, residentkeys::BigSmall, int(m_window.displayMode()));
    const QDate today = m_services.clock.now().date();
    store.write(sections::Settings, residentkeys::MonthHikaku,
                MonthKey(today.year(), today.month()));
    store.writeInt(sections::Settings, residentkeys::FrameNumber, m_window.frameNumber());
    transaction.commit();
}

void EndOfRun::run() {
    if (m_started)
        return;
    m_started = true;
    // Saved, declined or failed: the shutdown need not wait any more.
    const auto release = qScopeGuard([this] {
        if (m_sessionEnd)
            m_sessionEnd->releaseShutdown();
    });
    SettingsStore& store = m_services.store;
    FormSave formSave;
    m_context = {};
    m_context.runStart = m_window.RunStart();
    m_context.progress = [&formSave](const QString& line) { formSave.showMessage(line); };
    const auto forgetSaving = qScopeGuard([this] { m_context.progress = {}; });
    try {
        m_host.closeWindows(Closing::EndOfRun);
        const QString farewell = farewellText(drawFarewell());
        writeWindowSettings();

        m_host.runEndOfRunStep(EndOfRunStep::AutoSaveRecorders, m_context);
        const QString clip = sections::ClipBord;
        if (store.readInt(clip, storekeys::DataSave) == 0 &&
            store.readInt(clip, storekeys::Stationed) == 0)
            m_host.runEndOfRunStep(EndOfRunStep::SaveClipHistory, m_context);
        m_host.runEndOfRunStep(EndOfRunStep::CloseClipWindow, m_context);

        qint16 endCheck = store.readInt(sections::Settings, residentkeys::EndCheck);
        // Nobody is there to answer: the run is saved, as the safe answer.
        if (!m_mayAsk && endCheck == 0)
            endCheck = 1;
        bool save = endCheck == 1;
        if (endCheck == 0) {
            m_asking = true;
            save = m_services.dialogs.askYesNo(
                nullptr, QStringLiteral("今回の稼動データを保存しますか？"), Dialogs::Answer::Yes);
            m_asking = false;
            save = save || m_saveAnyway;
            if (!save) {
                // A month that ended during the run still gets its closing line.
                const QDate today = m_services.clock.now().date();
                const QDate started = ole::toDateTime(m_window.RunStart()).date();
                if (started.month() != today.month()) {
                    RunRecords records(store, paths::ProgramDir());
                    records.closeMonth(MonthKey(previousMonth({today.year(), today.month()})));
                }
                if (m_checkpoint)
                    m_checkpoint->closeRun();
                m_host.runEndOfRunStep(EndOfRunStep::CloseJobRecorder, m_context);
                m_host.runEndOfRunStep(EndOfRunStep::CloseUseFailRecorder, m_context);
                m_outcome = Outcome::NotSaved;
                return;
            }
        }
        if (!save) {
            // A switch with a value the program never writes: nothing is saved.
            qCWarning(lcEnd).noquote()
                << residentkeys::EndCheck << "is" << endCheck << ": the run is not saved";
            m_outcome = Outcome::NotSaved;
            return;
        }
        if (!DataHozon(formSave)) {
            m_outcome = Outcome::ClockSetBack;
            return;
        }
        formSave.showMessage(QStringLiteral("データは正常に保存されました！"));
        formSave.showMessage(farewell);
        m_host.runEndOfRunStep(EndOfRunStep::CloseUseFailRecorder, m_context);
        m_outcome = Outcome::Saved;
    } catch (const std::exception& e) {
        qCWarning(lcEnd) << "the end of the run failed:" << e.what();
        m_outcome = Outcome::Failed;
        formSave.close();
        tell(QStringLiteral("予期せぬエラーが発生しました。データは保存されていない可能性がかります"
                            "。終了します。"),
             Dialogs::Icon::Critical);
    }
}

bool EndOfRun::DataHozon(FormSave& formSave) {
    SettingsStore& store = m_services.store;
    m_window.hide();
    formSave.showMessage(QStringLiteral("パスを設定中"));
    RunRecords records(store, paths::ProgramDir());
    const double end = ole::fromDateTime(ole::wholeSecond(m_services.clock.now()));
    const SaveOutcome outcome =
        records.save(m_window.RunStart(), end, comment(),
                     [&formSave](const QString& line) { formSave.showMessage(line); });
    if (outcome.kind == SaveOutcome::Kind::ClockSetBack) {
        formSave.close();
        // Recovering this run at the next start would meet the same clock.
        if (m_checkpoint)
            m_checkpoint->closeRun();
        tell(QStringLiteral("起動した時間より今の時間が前になっています。不正なカレンダー操作を行い"
                            "ましたね。データを保存"
                            "できません。強制終了します。"),
             Dialogs::Icon::Critical);
        return false;
    }
    // The recorders' lists and the disk snapshot are part of the save: a
    // run cut off before they are written is recovered with them.
    m_context.runEnd = end;
    if (store.readInt(sections::Settings, storekeys::JobSaveFlag) == 0)
        m_host.runEndOfRunStep(EndOfRunStep::SaveJobs, m_context);
    if (store.readInt(sections::Settings, storekeys::UseFailSaveFlag) == 0)
        m_host.runEndOfRunStep(EndOfRunStep::SaveUsedFiles, m_context);
    m_host.runEndOfRunStep(EndOfRunStep::TakeDiskSnapshot, m_context);
    if (m_checkpoint)
        m_checkpoint->closeRun();

    if (outcome.monthGapTooLarge)
        tell(QStringLiteral("不正なカレンダー操作を行いませんでしたか？稼動した月と現在の月が３ヶ月"
                            "以上違います。"),
             Dialogs::Icon::Warning);
    const QStringList unwritable = outcome.unwritableFiles + m_context.unwritable;
    if (!unwritable.isEmpty())
        tell(unwritableText(unwritable), Dialogs::Icon::Warning);
    return true;
}

} // namespace zentalo
