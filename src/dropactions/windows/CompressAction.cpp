/*
 * Packs every dropped file and folder into one new LZH archive inside a time-named output folder,
 * then reports, opens or tests the result as the drop target's settings say. run guards against a
 * second drop and turns settings errors into a box. runAction reads the settings, asks its
 * questions and builds the item list. pack hands that list to writeLzh on a worker thread, while a
 * nested event loop keeps the window alive and drives a progress dialog through shared atomics.
 * The static text functions give the wording of every question and message, so tests can compare
 * against them.
 */
#include "CompressAction.h"

#include "ArchiveReader.h"
#include "Clock.h"
#include "CompressPlan.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "DropWindowParts.h"
#include "FormCompress.h"
#include "Launcher.h"
#include "ModuleHost.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace zentalo {

CompressAction::CompressAction(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host) {}

QString CompressAction::askText() {
    return QStringLiteral("圧縮しますか？");
}

QString CompressAction::subfolderText(const QString& folder) {
    return QStringLiteral("[ ") + folder +
           QStringLiteral(" ] にはサブフォルダが存在します。サブフォルダも圧縮しますか？");
}

QString CompressAction::failedText(const QString& reason) {
    const QString text = QStringLiteral("圧縮に失敗しました！");
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

QString CompressAction::doneText(const QString& folder) {
    return QStringLiteral("[ ") + folder + QStringLiteral(" ] に圧縮しました！ ");
}

QString CompressAction::testText(const QString& archive, bool sound) {
    return QStringLiteral("[ ") + archive + QStringLiteral(" ]") +
           (sound ? QStringLiteral(" は正常なLZH書庫です！ ")
                  : QStringLiteral(" は正常なLZH書庫ではありません！ "));
}

// m_running is set before runAction and cleared after it, including when a SettingsError was
// caught. A drop that arrives during the nested event loop in pack therefore returns false at
// once.
bool CompressAction::run(DropTarget target, const QList<QByteArray>& paths) {
    // A drop that comes while the last one still packs is refused rather
    // than mixed into it.
    if (m_running || paths.isEmpty())
        return false;
    m_running = true;
    bool packed = false;
    try {
        packed = runAction(target, paths);
    } catch (const SettingsError& e) {
        m_services.dialogs.message(m_host.residentWindow(),
                                   {e.message(), compressTitle(), Dialogs::Icon::Critical});
    }
    m_running = false;
    return packed;
}

bool CompressAction::runAction(DropTarget target, const QList<QByteArray>& paths) {
    const SettingsStore& store = m_services.store;
    const QString section = dropSection(target);
    QWidget* resident = m_host.residentWindow();
    const auto ask = [&](const QString& text) {
        return m_services.dialogs.message(resident,
                                          {text, QStringLiteral("Windows ZENTALO"),
                                           Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                                           Dialogs::Answer::Yes, true}) == Dialogs::Answer::Yes;
    };
    // The confirmation is asked only when CompressCheck1 is exactly 1; answering No ends the
    // action before any folder is made.
    if (store.readInt(section, storekeys::CompressCheck1) == 1 && !ask(askText()))
        return false;

    // The folder comes from the Desktop setting, the program folder, the current time and the
    // system locale, so each drop normally gets a fresh folder.
    const QString folder =
        compress::outputFolder(store.read(sections::Settings, storekeys::Desktop),
                               paths::ProgramDir(), m_services.clock.now(), QLocale::system());
    QDir().mkpath(folder);

    // Lh5 is kept when none of CompressOp1 to CompressOp3 is 1. Op1 is checked first, so with Op1
    // and Op3 both set the method stays Lh5.
    archiver::LzhMethod method = archiver::LzhMethod::Lh5;
    if (store.readInt(section, storekeys::CompressOp1) == 1)
        method = archiver::LzhMethod::Lh5;
    else if (store.readInt(section, storekeys::CompressOp2) == 1)
        method = archiver::LzhMethod::Lh6;
    else if (store.readInt(section, storekeys::CompressOp3) == 1)
        method = archiver::LzhMethod::Lh7;

    // Folders first, each with its own question about subfolders, then the
    // files together, all into the one archive.
    QList<archiver::LzhItem> items;
    QList<QByteArray> files;
    // Files are only collected here and appended after all folders. For a drop of [a.txt, Dir,
    // b.txt], the archive holds Dir's items first, then a.txt and b.txt.
    for (const QByteArray& path : paths) {
        if (!QFileInfo(QFile::decodeName(path)).isDir()) {
            files << path;
            continue;
        }
        // Because of the short-circuit, the subfolder question is shown only for folders that
        // actually have subfolders. Without subfolders, recursive is false and nothing is asked.
        const bool recursive =
            compress::hasSubfolders(path) && ask(subfolderText(QFile::decodeName(path)));
        // CompressOp4 decides whether folder items are named by the folder's own name or by its
        // whole path; it is read again for each folder.
        const bool relative = store.readInt(section, storekeys::CompressOp4) == 1;
        items += compress::folderItems(path, recursive, relative);
    }
    items += compress::fileItems(files);

    const QByteArray archive = compress::archivePath(QFile::encodeName(folder));
    const archiver::LzhWriteResult result = pack(archive, items, method);
    // A cancelled pack returns false with no message; the writer leaves nothing behind in that
    // case.
    if (result.cancelled)
        return false;
    if (!result.ok) {
        m_services.dialogs.message(resident, {failedText(result.error), compressTitle(),
                                              Dialogs::Icon::Critical, Dialogs::Buttons::Ok,
                                              Dialogs::Answer::Ok, true});
        return false;
    }
    // m_lastArchive changes only after a successful write, so a failed or cancelled run leaves the
    // previous value in place.
    m_lastArchive = archive;

    // With CompressCheck2 set, the output folder is opened instead of showing the done message,
    // never both.
    if (store.readInt(section, storekeys::CompressCheck2) == 1) {
        m_services.launcher.open(folder);
    } else {
        m_services.dialogs.message(resident,
                                   {doneText(folder), compressTitle(), Dialogs::Icon::Information,
                                    Dialogs::Buttons::Ok, Dialogs::Answer::Ok, true});
    }
    if (store.readInt(section, storekeys::CompressCheck3) == 1) {
        const QString path = QFile::decodeName(archive);
        // The reader is constructed only when isLzh accepts the file. The archive counts as sound
        // when test() returns an empty result.
        const bool sound =
            archiver::ArchiveReader::isLzh(path) && archiver::ArchiveReader(path).test().isEmpty();
        m_services.dialogs.message(resident, {testText(path, sound), compressTitle(),
                                              Dialogs::Icon::Information, Dialogs::Buttons::Ok,
                                              Dialogs::Answer::Ok, true});
    }
    return true;
}

// The writer blocks until the archive is written, so it runs on a worker thread. This call returns
// only after that thread has ended.
archiver::LzhWriteResult CompressAction::pack(const QByteArray& archive,
                                              const QList<archiver::LzhItem>& items,
                                              archiver::LzhMethod method) {
    // The writer runs on a thread of its own; the window follows its
    // progress and may cancel it between blocks.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The counters and the cancel flag are shared_ptr atomics because both the worker callback and
    // the GUI-thread lambdas hold copies of them. They are written on one thread and read on the
    // other.
    auto done = std::make_shared<std::atomic<qint64>>(0);
    auto total = std::make_shared<std::atomic<qint64>>(0);
    archiver::LzhWriteResult result;
    // result is captured by reference and written on the worker thread. It is read only after
    // worker->wait() below, so the write has finished by then.
    QThread* worker = QThread::create([&result, archive, items, method, cancel, done, total] {
        result = archiver::writeLzh(archive, items, method, [=](qint64 d, qint64 t) {
            done->store(d);
            total->store(t);
            return !cancel->load();
        });
    });
    const QString name = QFile::decodeName(archive);
    // The range 0 to 1000 gives the bar tenth-of-a-percent steps.
    QProgressDialog progress(name, QStringLiteral("キャンセル"), 0, 1000, m_host.residentWindow());
    setUpProgress(progress, QStringLiteral("圧縮中..."), kProgressDelayMs);
    // Cancel only raises the flag. The worker sees it on its next progress callback, which then
    // returns false and stops writeLzh.
    QObject::connect(&progress, &QProgressDialog::canceled, [cancel] { cancel->store(true); });
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        const qint64 t = total->load();
        const qint64 d = done->load();
        // Example: d = 250,000,000 and t = 1,000,000,000 give 250, a quarter of the bar. Before
        // the first callback t is 0, which yields 0 instead of a division by zero.
        progress.setValue(t > 0 ? int(d * 1000 / t) : 0);
        progress.setLabelText(QStringLiteral("%1\nに圧縮しています... %2 / %3 MB")
                                  .arg(name)
                                  .arg(double(d) / 1e6, 0, 'f', 1)
                                  .arg(double(t) / 1e6, 0, 'f', 1));
    });
    QEventLoop loop;
    // finished is emitted from the worker thread, and the call reaches loop on the GUI thread,
    // which ends exec().
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    tick.start();
    loop.exec();
    tick.stop();
    // wait makes sure the thread has fully returned before it is deleted and result is read.
    worker->wait();
    delete worker;
    return result;
}

} // namespace zentalo
