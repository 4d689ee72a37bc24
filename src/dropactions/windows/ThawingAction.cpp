/*
 * Unpacks dropped LZH and ZIP archives one at a time, each by the keys of the target's section.
 * run() refuses to be entered again, decodes each dropped path and hands it to unpack(), which
 * asks, checks the file, picks and creates the destination, runs the extractor on a worker thread
 * under a local event loop, and reports the outcome. unpack() returns Stop to end the whole drop
 * and Next otherwise, failures included.
 */
#include "ThawingAction.h"

#include "ArchiveReader.h"
#include "Dialogs.h"
#include "DropWindowParts.h"
#include "FormFileProgress.h"
#include "FormThawing.h"
#include "Launcher.h"
#include "ModuleHost.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>

namespace zentalo {

ThawingAction::ThawingAction(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host) {}

QString ThawingAction::askText(const QString& path) {
    return QStringLiteral("[ ") + path + QStringLiteral(" ] を解凍しますか？");
}

QString ThawingAction::notArchiveText(const QString& path) {
    return QStringLiteral("[ ") + path + QStringLiteral(" ] は 圧縮ファイルではありませんでした！");
}

QString ThawingAction::extensionText(const QString& path) {
    return QStringLiteral("[ ") + path +
           QStringLiteral(" ] は拡張子がLZH・ZIPではありませんでした！");
}

QString ThawingAction::notLzhText(const QString& path) {
    return path + QStringLiteral("は有効なLZH書庫ではありませんでした！");
}

QString ThawingAction::failedText(const QString& fileName) {
    return QStringLiteral("[ ") + fileName + QStringLiteral(" ] を解凍できませんでした！");
}

QString ThawingAction::doneText(const QString& fileName, const QString& folder) {
    return QStringLiteral("[ ") + fileName + QStringLiteral(" ] を [ ") + folder +
           QStringLiteral(" ] に解凍しました！");
}

bool ThawingAction::run(DropTarget target, const QList<QByteArray>& paths) {
    // A call made while a run is still in progress (possible because unpack() spins event loops)
    // returns false without doing anything.
    if (m_running || paths.isEmpty())
        return false;
    m_running = true;
    bool unpacked = false;
    const QString section = dropSection(target);
    try {
        for (const QByteArray& path : paths) {
            // several is true for a drop of two or more paths, which adds Cancel to the question.
            // A SettingsError from any archive leaves the loop through the catch, so the remaining
            // paths are not unpacked.
            if (unpack(section, QFile::decodeName(path), paths.size() > 1, &unpacked) == Step::Stop)
                break;
        }
    } catch (const SettingsError& e) {
        m_services.dialogs.message(m_host.residentWindow(),
                                   {e.message(), thawingTitle(), Dialogs::Icon::Critical});
    }
    m_running = false;
    return unpacked;
}

ThawingAction::Step ThawingAction::unpack(const QString& section, const QString& path, bool several,
                                          bool* unpacked) {
    const SettingsStore& store = m_services.store;
    QWidget* resident = m_host.residentWindow();
    // Shows the text as a critical message and returns Next, so a failed archive never ends the
    // run by itself.
    const auto error = [&](const QString& text) {
        m_services.dialogs.message(resident, {text, thawingTitle(), Dialogs::Icon::Critical,
                                              Dialogs::Buttons::Ok, Dialogs::Answer::Ok, true});
        return Step::Next;
    };

    // The keys are read afresh for every archive.
    if (store.readInt(section, storekeys::ThawingCheck1) == 1) {
        const Dialogs::Answer answer = m_services.dialogs.message(
            resident, {askText(path), QStringLiteral("Windows ZENTALO"), Dialogs::Icon::Question,
                       several ? Dialogs::Buttons::YesNoCancel : Dialogs::Buttons::YesNo,
                       Dialogs::Answer::Yes, true});
        // With several archives, No skips just this one and Cancel ends the run; with one archive,
        // any answer but Yes ends it.
        if (answer == Dialogs::Answer::Cancel || (!several && answer != Dialogs::Answer::Yes))
            return Step::Stop;
        if (answer != Dialogs::Answer::Yes)
            return Step::Next;
    }
    const QFileInfo info(path);
    if (!info.isFile())
        return error(notArchiveText(path));
    // Only the last three characters are compared, case ignored: "Data.Zip" gives "ZIP". A ZIP is
    // not inspected here; only an LZH is checked for its format.
    const QString extension = path.right(3).toUpper();
    if (extension != QLatin1String("LZH") && extension != QLatin1String("ZIP"))
        return error(extensionText(path));
    if (extension == QLatin1String("LZH") && !archiver::ArchiveReader::isLzh(path))
        return error(notLzhText(path));

    // The folder named after the archive is its name less the last four
    // characters (the dot and the extension).
    const QString fileName = info.fileName();
    // Example: "photos.zip" (10 characters) gives "photos".
    const QString base = fileName.left(fileName.size() - 4);
    const QString folder = info.absolutePath();
    const QString desktop = store.read(sections::Settings, storekeys::Desktop);
    QString destination;
    // Example with "/data/photos.zip": ThawingOp3 on and desktop "/d/Desktop" gives
    // "/d/Desktop/photos"; ThawingOp3 on without a desktop, or ThawingOp4 on, gives
    // "/data/photos"; otherwise "/data" itself.
    if (store.readInt(section, storekeys::ThawingOp3) == 1 && !desktop.isEmpty())
        destination = QDir(desktop).filePath(base);
    else if (store.readInt(section, storekeys::ThawingOp3) == 1 ||
             store.readInt(section, storekeys::ThawingOp4) == 1)
        destination = QDir(folder).filePath(base);
    else
        destination = folder;
    QDir().mkpath(destination);

    // The unpacking runs on a thread of its own; a same-name question comes
    // back here to be asked over the window.
    archiver::ExtractOptions options;
    options.sameName = store.readInt(section, storekeys::ThawingOp1) == 1
                           ? archiver::SameName::Ask
                           : archiver::SameName::Replace;
    // Shared so the flag stays alive in every copy of the options and of the cancel handler; the
    // extractor reads it through options.cancelled.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    options.cancelled = [cancel] { return cancel->load(); };
    QObject context;
    // Runs on the worker thread. The blocking queued call runs the question on context's thread,
    // this one, and waits for it, so answer, captured by reference, is set before it is returned;
    // a Cancel answer leaves it at Cancel.
    options.ask = [&](const QString& entry) {
        archiver::SameNameAnswer answer = archiver::SameNameAnswer::Cancel;
        QMetaObject::invokeMethod(
            &context,
            [&] {
                SameNameQuestion question;
                question.source = QFile::encodeName(fileName + QLatin1Char('/') + entry);
                question.existing = QFile::encodeName(QDir(destination).filePath(entry));
                switch (FormFileProgress::askSameName(resident, question)) {
                case SameNameAnswer::Replace:
                    answer = archiver::SameNameAnswer::Replace;
                    break;
                case SameNameAnswer::ReplaceAll:
                    answer = archiver::SameNameAnswer::ReplaceAll;
                    break;
                case SameNameAnswer::Skip:
                    answer = archiver::SameNameAnswer::Skip;
                    break;
                case SameNameAnswer::Cancel:
                    break;
                }
            },
            Qt::BlockingQueuedConnection);
        return answer;
    };
    archiver::ExtractResult result;
    // result is written through the reference and read only after wait(), when the worker has
    // finished; options is copied into the thread's lambda.
    QThread* worker = QThread::create([&result, path, destination, options] {
        result = archiver::ArchiveExtractor(path, destination, options).run();
    });
    QProgressDialog progress(QStringLiteral("[ ") + fileName + QStringLiteral(" ] を\n[ ") +
                                 destination + QStringLiteral(" ] に解凍しています..."),
                             QStringLiteral("キャンセル"), 0, 0, resident);
    setUpProgress(progress, QStringLiteral("解凍中..."), kProgressDelayMs);
    QObject::connect(&progress, &QProgressDialog::canceled, [cancel] { cancel->store(true); });
    QEventLoop loop;
    // Connected before start() so the end cannot be missed; finished is emitted on the worker
    // thread, so quit reaches this loop as a queued call.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    progress.reset();

    if (result.cancelled)
        return Step::Stop;
    if (!result.ok()) {
        // The names of what went wrong, so that the user knows what is
        // missing from the folder.
        QStringList lines{failedText(fileName)};
        // Example message: the failed line, a blank line, the extractor's error, a blank line,
        // then one "path: reason" line per failure followed by the skipped entries.
        if (!result.error.isEmpty())
            lines << QString() << result.error;
        const auto add = [&](const QList<archiver::ExtractProblem>& problems) {
            for (const archiver::ExtractProblem& problem : problems)
                lines << problem.path + QStringLiteral(": ") + problem.reason;
        };
        if (!result.failures.isEmpty() || !result.skipped.isEmpty())
            lines << QString();
        add(result.failures);
        add(result.skipped);
        return error(lines.join(QLatin1Char('\n')));
    }
    *unpacked = true;
    m_lastDestination = destination;
    // ThawingCheck2 on opens the folder instead of showing the done message; either way the
    // archive counts as unpacked.
    if (store.readInt(section, storekeys::ThawingCheck2) == 1) {
        m_services.launcher.open(destination);
    } else {
        m_services.dialogs.message(resident, {doneText(fileName, destination), thawingTitle(),
                                              Dialogs::Icon::Information, Dialogs::Buttons::Ok,
                                              Dialogs::Answer::Ok, true});
    }
    return Step::Next;
}

} // namespace zentalo
