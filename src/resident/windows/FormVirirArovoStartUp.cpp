// The start-up sequence of the resident window: it begins the run and
// prepares the rest of the program, in the order the records rely on.

#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "FormSave.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "ModuleHost.h"
#include "OleDate.h"
#include "ResidentKeys.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "VbColor.h"
#include "WindowPlacement.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResident, "zentalo.resident", QtWarningMsg)

namespace zentalo {

namespace {

// Frame numbers of the store: 0 and 6 Silver, 1 Black ... 5 Yellow.
std::optional<FrameColour> frameForNumber(int number) {
    switch (number) {
    case 0:
    case 6:
        return FrameColour::Silver;
    case 1:
        return FrameColour::Black;
    case 2:
        return FrameColour::Red;
    case 3:
        return FrameColour::Green;
    case 4:
        return FrameColour::Blue;
    case 5:
        return FrameColour::Yellow;
    default:
        return std::nullopt;
    }
}

} // namespace

bool FormVirirArovo::startUp() {
    FormSave formSave;
    try {
        runStartUpSteps(formSave);
    } catch (const SettingsError& e) {
        qCWarning(lcResident) << "start-up failed:" << e.what();
        formSave.close();
        hide();
        // A database that cannot be read or written (locked by another
        // program, damaged, a full disk) is no reason to wipe it: say so and
        // leave it as it is.
        if (e.kind() == SettingsError::Kind::Database) {
            m_storeUnusable = true;
            m_services.dialogs.inform(nullptr, e.message(), Dialogs::Icon::Critical);
            return false;
        }
        return offerInitialisation();
    } catch (const std::exception& e) {
        qCWarning(lcResident) << "start-up failed:" << e.what();
        formSave.close();
        return offerInitialisation();
    }
    // Only now, with nothing left that could end the start-up, has the run
    // begun: a start-up that ended half-way must never be recovered later.
    StartUpState started;
    started.runStart = m_runStart;
    m_host.runStartUpStep(StartUpStep::RunStarted, started);
    return true;
}

void FormVirirArovo::runStartUpSteps(FormSave& formSave) {
    SettingsStore& store = m_services.store;
    const QString programDir = paths::ProgramDir();

    // 2. The saving window shows while the run is being prepared.
    formSave.showMessage(QStringLiteral("データロード中！"));

    // A run an earlier boot never saved is recorded first, in its own
    // transaction, so that its records do not wait on this start-up.
    m_host.runStartUpStep(StartUpStep::RecoverLostRun);

    // The store work of the start-up is one transaction: an error anywhere
    // leaves the store as it was.
    SettingsStore::Transaction transaction(store);

    // 3. The run began when the machine started.
    Timer1_Timer();
    m_runStart = runStartFor(m_services.clock.now(), m_elapsed);
    store.writeDate(sections::Settings, storekeys::RunStart, m_runStart);

    // 4. Position: both coordinates 0 means the top-left corner.
    restorePlacement(store, sections::Settings, residentkeys::Top, residentkeys::Left,
                     DefaultPlace::TopLeft);

    // 5., 6. Display mode and stacking.
    const qint16 bigSmall = store.readInt(sections::Settings, residentkeys::BigSmall);
    setDisplayMode(bigSmall == 1 ? DisplayMode::Small : DisplayMode::Framed);
    const qint16 torB = store.readInt(sections::Settings, residentkeys::TorB);
    if (torB == 0 || torB == 1) {
        m_stacking = torB == 0 ? Stacking::OnTop : Stacking::Normal;
        applyStacking();
    }

    // 7. Colours; empty means the built-in ones.
    const auto back = store.readColor(sections::Settings, residentkeys::BackColor);
    setBackColour(back ? vbcolor::toQColor(*back, palette()) : QColor(Qt::black));
    const auto fore = store.readColor(sections::Settings, residentkeys::ForeColor);
    setTextColour(fore ? vbcolor::toQColor(*fore, palette()) : QColor(kDefaultTextColour));
    m_storedBackColour = back;
    m_storedTextColour = fore;

    // 8. Frame: an unknown number keeps the design picture with no tick.
    const qint16 frameNumber = store.readInt(sections::Settings, residentkeys::FrameNumber);
    if (const auto colour = frameForNumber(frameNumber))
        setFrame(colour);
    else
        m_frame.reset();

    // 9. Whether the end of the run asks before saving.
    const qint16 endCheck = store.readInt(sections::Settings, residentkeys::EndCheck);
    if (endCheck == 0 || endCheck == 1)
        m_endCheckTicked = endCheck == 0;

    // 10. A month that ended since the program last ran gets its closing line.
    const QString lastMonth = store.read(sections::Settings, residentkeys::MonthHikaku);
    const QDate today = m_services.clock.now().date();
    if (!lastMonth.isEmpty() && lastMonth != MonthKey(today.year(), today.month())) {
        StartUpState ended;
        ended.runStart = m_runStart;
        ended.endedMonth = lastMonth;
        m_host.runStartUpStep(StartUpStep::CloseEndedMonth, ended);
    }

    // 11. The comment of the last run is not carried over unless asked.
    startup::resetComment(store);

    // 12., 13. The recorders start this run with empty lists, unless the
    // run goes on from an earlier start of this boot.
    if (!m_runContinues)
        startup::emptyCurrentLists(store);
    StartUpState recorders;
    recorders.runStart = m_runStart;
    recorders.recordJobs = store.readInt(sections::Settings, storekeys::JobRecordFlag) == 0;
    recorders.recordFiles = store.readInt(sections::Settings, storekeys::UseFailRecordFlag) == 0;
    m_host.runStartUpStep(StartUpStep::LoadRecorders, recorders);

    // 14. The clipboard history, when it stays resident.
    if (store.readInt(sections::ClipBord, storekeys::Stationed) == 0)
        m_host.runStartUpStep(StartUpStep::LoadClipHistory);

    // 15. Shown, or straight to the tray.
    show();
    const qint16 showHide = store.readInt(sections::Settings, residentkeys::ShowHide);
    if (showHide == 0 && m_seams.setShowHideCaption) {
        m_seams.setShowHideCaption(QStringLiteral("タスクトレイに収納"));
    } else if (showHide == 1) {
        if (m_seams.setShowHideCaption)
            m_seams.setShowHideCaption(QStringLiteral("表示する"));
        if (m_seams.showHideToTray)
            m_seams.showHideToTray();
    }

    // 16. The lock outlives the program.
    if (store.readInt(sections::Settings, residentkeys::LockApp) != 0 && m_seams.applyLock)
        m_seams.applyLock();

    // 17. Drop actions.
    m_dropAcceptance =
        startup::applyDropDefaults(store, programDir, m_services.folders, &m_dropFolder);
    applyDropAcceptance();

    transaction.commit();

    // 18. The status view brings the longest run up to date.
    m_host.runStartUpStep(StartUpStep::RefreshLongestRun);

    // 19. Advice on recording used files, unless declined.
    if (store.readInt(sections::Settings, storekeys::UseFailKeikoku) == 0)
        m_host.runStartUpStep(StartUpStep::ShowUseFailAdvice);

    // 20. Ready.
    formSave.close();
    Timer1.start();
    Timer3.start();
}

bool FormVirirArovo::offerInitialisation() {
    hide();
    Dialogs& dialogs = m_services.dialogs;
    const bool initialise =
        dialogs.askYesNo(nullptr, QStringLiteral("予期せぬエラーが発生しました。データはすべて失わ"
                                                 "れてしまいますが、プログラムを初期化しますか？"));
    if (initialise) {
        // Nothing of before may come back into the wiped store: not even a
        // run an earlier boot left unsaved.
        m_host.runStartUpStep(StartUpStep::StoreInitialised);
        try {
            m_services.store.deleteAll();
            dialogs.inform(nullptr,
                           QStringLiteral("初期化に成功しました。プログラムを終了します。"));
        } catch (const SettingsError& e) {
            m_storeUnusable = true;
            dialogs.inform(nullptr, e.message(), Dialogs::Icon::Critical);
        }
    } else {
        dialogs.inform(nullptr, QStringLiteral("このままプログラムを終了します"));
    }
    return false;
}

int FormVirirArovo::MonthHedatariCheck() const {
    const double start = m_services.store.readDate(sections::Settings, storekeys::RunStart);
    return RunRecords::MonthHedatariCheck(ole::toDateTime(start).date().month(),
                                          m_services.clock.now().date().month());
}

} // namespace zentalo
