/*
 * Copies or moves dropped paths into the folder configured for the drop target, through a
 * FileOperations engine run inside a nested event loop. runAction checks the destination, maps the
 * Op settings to an operation kind and a same-name policy, and refuses moving folders in
 * m_protected. It then wires the engine to a FormFileProgress window and waits for the engine's
 * finished result. Failures are summarised in one box, and a sound and a window flash follow only
 * when something arrived. m_running marks the span of the work so a nested drop is refused.
 */
#include "CopyMoveAction.h"

#include "Dialogs.h"
#include "DropWorkList.h"
#include "FormFileProgress.h"
#include "FormFileStocker.h"
#include "ModuleHost.h"
#include "NoticeWave.h"
#include "SettingsStore.h"
#include "Sound.h"
#include "StoreKeys.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace zentalo {

// askSameName defaults to the progress window's question box. m_protected starts as
// programFolders() and can be replaced with setProtectedFolders.
CopyMoveAction::CopyMoveAction(Services& services, ModuleHost& host)
    : askSameName(&FormFileProgress::askSameName)
    , m_services(services)
    , m_host(host)
    , m_protected(programFolders()) {}

QString CopyMoveAction::missingFolderText() {
    return QStringList{
        QStringLiteral("ファイルのコピーまたは移動に失敗しました。次のエラーが考えられます！"),
        QString(),
        QStringLiteral("　・フォルダが見つからない"),
        QStringLiteral("　・フォルダが設定されていない"),
        QStringLiteral("　・ドライブが見つからない"),
        QString(),
        QStringLiteral("設定をやり直して下さい"),
    }
        .join(QLatin1Char('\n'));
}

bool CopyMoveAction::run(DropTarget target, const QList<QByteArray>& paths) {
    // A setting that cannot be read ends the action with the store's own
    // text, before anything was moved, or after the work without a notice.
    try {
        return runAction(target, paths);
    } catch (const SettingsError& e) {
        // m_running is cleared here so that a SettingsError never leaves later drops refused.
        m_running = false;
        m_services.dialogs.message(m_host.residentWindow(),
                                   {e.message(), copyMoveTitle(), Dialogs::Icon::Critical});
        return false;
    }
}

bool CopyMoveAction::runAction(DropTarget target, const QList<QByteArray>& paths) {
    // A drop that comes while the last one still runs (the event loop runs
    // during the work) would share its progress and questions; it waits for
    // nobody and is refused.
    if (m_running)
        return false;
    const SettingsStore& store = m_services.store;
    const QString section = dropSection(target);
    const QString folder = store.read(section, storekeys::PathName);
    QWidget* resident = m_host.residentWindow();

    // An empty or non-directory PathName opens the target's settings window after the error box.
    // The drop still returns false whatever is chosen there.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_services.dialogs.message(resident,
                                   {missingFolderText(), copyMoveTitle(), Dialogs::Icon::Critical,
                                    Dialogs::Buttons::Ok, Dialogs::Answer::Ok, true});
        FormFileStocker settings(m_services, target, resident);
        settings.exec();
        return false;
    }
    // An empty list is checked only after the folder, so a bad folder is reported even for an
    // empty drop.
    if (paths.isEmpty())
        return false;

    FileOpRequest request;
    request.sources = paths;
    request.destination = QFile::encodeName(folder);
    const bool ask = store.readInt(section, storekeys::Op1) == 1;
    const bool rename = store.readInt(section, storekeys::Op2) == 1;
    const bool copy = store.readInt(section, storekeys::Op3) == 1;
    const bool move = store.readInt(section, storekeys::Op4) == 1;
    // Ask wins over rename and copy wins over move. For example, Op1 = 1, Op2 = 1 and Op4 = 1 give
    // Move with Ask. With neither a policy nor a kind set to 1, nothing starts.
    if (ask && copy) {
        request.kind = FileOpKind::Copy;
        request.sameName = SameNamePolicy::Ask;
    } else if (ask && move) {
        request.kind = FileOpKind::Move;
        request.sameName = SameNamePolicy::Ask;
    } else if (rename && copy) {
        request.kind = FileOpKind::Copy;
        request.sameName = SameNamePolicy::AutoRename;
    } else if (rename && move) {
        request.kind = FileOpKind::Move;
        request.sameName = SameNamePolicy::AutoRename;
    } else {
        return false;
    }

    // Only moves are checked against the protected folders; copying them is allowed.
    if (request.kind == FileOpKind::Move) {
        if (const auto held = firstHolding(paths, m_protected)) {
            m_services.dialogs.message(resident, {holdsRecordsText(*held, QStringLiteral("移動")),
                                                  copyMoveTitle(), Dialogs::Icon::Critical});
            return false;
        }
    }

    // m_running is set only after every early return above, so those returns need no reset.
    m_running = true;
    FileOperations engine;
    FormFileProgress progress(request.kind, resident);
    QEventLoop loop;
    FileOpResult result;
    QObject::connect(&engine, &FileOperations::progress, &progress, &FormFileProgress::setProgress);
    bool cancelled = false;
    // The flag is kept apart from the engine's state so that the same-name handler can see a
    // cancel pressed while its question was open.
    QObject::connect(&progress, &FormFileProgress::cancelRequested, &engine, [&] {
        cancelled = true;
        engine.cancel();
    });
    QObject::connect(&engine, &FileOperations::sameNameQuestion, &progress,
                     [&](const SameNameQuestion& question) {
                         // Before the delayed show the progress window is hidden, so the question
                         // then sits on the resident window.
                         QWidget* parent = progress.isVisible() ? &progress : resident;
                         const SameNameAnswer answer = askSameName(parent, question);
                         // A cancel pressed while the question was open wins
                         // over the answer given after it.
                         engine.answer(cancelled ? SameNameAnswer::Cancel : answer);
                     });
    // The finished result is copied out before quitting, because the engine is destroyed when
    // runAction returns.
    QObject::connect(&engine, &FileOperations::finished, &loop, [&](const FileOpResult& finished) {
        result = finished;
        loop.quit();
    });
    QTimer showLater;
    showLater.setSingleShot(true);
    // Work that ends within kProgressDelayMs never shows the window.
    QObject::connect(&showLater, &QTimer::timeout, &progress, [&] {
        if (engine.isRunning())
            progress.show();
    });
    // When the engine refuses to start, no loop is entered and no result is recorded.
    if (!engine.start(request)) {
        m_running = false;
        return false;
    }
    showLater.start(kProgressDelayMs);
    loop.exec();
    showLater.stop();
    progress.hide();
    m_running = false;
    m_lastResult = result;

    // A cancel by itself leaves notDone entries but no box. Failures are always reported.
    if (!result.failed.isEmpty() || (!result.notDone.isEmpty() && !result.cancelled)) {
        m_services.dialogs.message(
            resident, {result.summary(request.kind), copyMoveTitle(), Dialogs::Icon::Critical});
    }
    // Nothing arrived (all skipped, cancelled or failed): no notice.
    if (result.done.isEmpty())
        return true;

    // Op5's bell takes precedence over Op6's WAV file; with neither set there is no sound.
    if (store.readInt(section, storekeys::Op5) == 1) {
        m_services.sound.beep();
    } else if (store.readInt(section, storekeys::Op6) == 1) {
        const QString wave = store.read(section, storekeys::WaveName);
        // The program's own chime is drawn on first use.
        noticewave::ensure(wave);
        m_services.sound.playFile(wave);
    }
    // The flash depends on Op8 matching the flashOn() string, not on the value 1 that the other
    // options use.
    if (store.read(section, storekeys::Op8) == flashOn())
        m_host.flashResident();
    return true;
}

} // namespace zentalo
