#include "DustAction.h"

#include "BytePaths.h"
#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "DropWorkList.h"
#include "FormDust.h"
#include "ModuleHost.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace zentalo {

namespace {

// The name the question shows for an item: its last component.
QString shownName(const QByteArray& path) {
    const QByteArray clean = bytepaths::withoutTrailingSlashes(path);
    const QByteArray name = bytepaths::fileName(clean);
    return QFile::decodeName(name.isEmpty() ? clean : name);
}

// A folder by lstat: a symbolic link to a folder is a file here, as it is
// the link that goes, never what it points to.
bool isFolder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString summary(const FileOpResult& result, bool forGood) {
    const QString verb = forGood ? QStringLiteral("削除") : QStringLiteral("ごみ箱に移動");
    QStringList lines;
    lines << QStringLiteral("%1しました: %2 件").arg(verb).arg(result.done.size());
    if (!result.failed.isEmpty())
        lines << QStringLiteral("失敗しました: %1 件").arg(result.failed.size());
    if (!result.notDone.isEmpty())
        lines << QStringLiteral("%1していません: %2 件").arg(verb).arg(result.notDone.size());
    if (result.cancelled)
        lines << QStringLiteral("中止しました。");
    for (const FileOpFailure& failure : result.failed)
        lines << failure.message();
    return lines.join(QLatin1Char('\n'));
}

// The small window of a drop that takes a while: the item at work, how far
// the drop has come, and a cancel that stops before the next item. An item
// already being deleted is finished, as half a folder tree would help
// nobody; an item on its way to the trash is moved whole or not at all.
class DustProgress : public QDialog {
public:
    DustProgress(bool forGood, qsizetype total, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint)
        , m_total(total) {
        setObjectName(QStringLiteral("DustProgress"));
        setWindowTitle(forGood ? QStringLiteral("削除中...") : QStringLiteral("ごみ箱に移動中..."));
        m_current = new QLabel(this);
        m_current->setObjectName(QStringLiteral("Current"));
        m_current->setTextFormat(Qt::PlainText);
        m_current->setFixedWidth(360);
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, int(qMax<qsizetype>(total, 1)));
        m_bar->setTextVisible(false);
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("Count"));
        m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        m_cancel->setObjectName(QStringLiteral("CancelButton"));
        connect(m_cancel, &QPushButton::clicked, this, &DustProgress::reject);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(m_count);
        bottom->addStretch();
        bottom->addWidget(m_cancel);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->addWidget(m_current);
        layout->addWidget(m_bar);
        layout->addLayout(bottom);
        setAt(0, {});
        setFixedSize(sizeHint());
    }

    // `done` items are over; `current` is at work.
    void setAt(qsizetype done, const QString& current) {
        const QLocale locale(QLocale::Japanese, QLocale::Japan);
        m_count->setText(
            QStringLiteral("項目: %1 / %2").arg(locale.toString(done), locale.toString(m_total)));
        m_current->setText(
            m_current->fontMetrics().elidedText(current, Qt::ElideMiddle, m_current->width()));
        m_bar->setValue(int(done));
    }

    std::atomic<bool> cancelled{false};

protected:
    // Closing the window is the same as the cancel button.
    void reject() override {
        m_cancel->setEnabled(false);
        cancelled = true;
    }

private:
    qsizetype m_total;
    QLabel* m_current = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace

DustAction::DustAction(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host)
    , m_protected(programFolders()) {}

QString DustAction::questionText(const QList<QByteArray>& paths, bool forGood) {
    if (paths.size() == 1) {
        const bool folder = isFolder(paths.constFirst());
        QString question;
        if (forGood)
            question = folder ? QStringLiteral("このフォルダーを完全に削除しますか？")
                              : QStringLiteral("このファイルを完全に削除しますか？");
        else
            question = folder ? QStringLiteral("このフォルダーをごみ箱に移動しますか？")
                              : QStringLiteral("このファイルをごみ箱に移動しますか？");
        return question + QStringLiteral("\n\n") + shownName(paths.constFirst());
    }
    const QString count = QString::number(paths.size());
    return forGood ? QStringLiteral("これらの %1 個の項目を完全に削除しますか？").arg(count)
                   : QStringLiteral("これらの %1 個の項目をごみ箱に移動しますか？").arg(count);
}

bool DustAction::run(DropTarget target, const QList<QByteArray>& paths) {
    // A drop that comes while the last one still runs (the event loop runs
    // during the work) is refused rather than mixed into it.
    if (m_running || paths.isEmpty())
        return false;
    m_running = true;
    const bool started = runAction(target, paths);
    m_running = false;
    return started;
}

bool DustAction::runAction(DropTarget target, const QList<QByteArray>& paths) {
    QWidget* resident = m_host.residentWindow();
    bool forGood = false;
    try {
        // Only 1 deletes for good: a value the key does not know sends the
        // items to the trash, from where they can come back.
        forGood = m_services.store.readInt(dropSection(target), storekeys::DustOp1) == 1;
    } catch (const SettingsError& e) {
        m_services.dialogs.message(resident, {e.message(), dustTitle(), Dialogs::Icon::Critical});
        return false;
    }

    if (const auto held = firstHolding(paths, m_protected)) {
        m_services.dialogs.message(
            resident, {holdsRecordsText(*held, QStringLiteral("ごみ箱への移動も削除も")),
                       dustTitle(), Dialogs::Icon::Critical});
        return false;
    }

    const Dialogs::Answer answer = m_services.dialogs.message(
        resident, {questionText(paths, forGood), dustTitle(), Dialogs::Icon::Question,
                   Dialogs::Buttons::YesNo, Dialogs::Answer::No, false});
    if (answer != Dialogs::Answer::Yes)
        return false;

    const FileOpResult result = work(paths, forGood);
    m_lastResult = result;
    if (!result.failed.isEmpty())
        m_services.dialogs.message(
            resident, {summary(result, forGood), dustTitle(), Dialogs::Icon::Critical});
    return true;
}

FileOpResult DustAction::work(const QList<QByteArray>& paths, bool forGood) {
    const QDateTime now = m_services.clock.now();
    const Trash trash = m_trash;
    const auto custom = doItem;
    DustProgress progress(forGood, paths.size(), m_host.residentWindow());
    std::atomic<qsizetype> at{0}; // the item at work; paths.size() when over
    FileOpResult result;

    std::unique_ptr<QThread> thread(QThread::create([&] {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (progress.cancelled) {
                result.notDone = paths.mid(i);
                result.cancelled = true;
                break;
            }
            at = i;
            const FileOpResult one = custom    ? custom(paths[i], forGood)
                                     : forGood ? Trash::deletePermanently({paths[i]})
                                               : trash.moveToTrash({paths[i]}, now);
            result.done += one.done;
            result.failed += one.failed;
        }
        at = paths.size();
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    const auto showWhere = [&] {
        const qsizetype i = at;
        progress.setAt(i, i < paths.size() ? QFile::decodeName(paths[i]) : QString());
    };
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &progress, showWhere);
    QTimer showLater;
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &progress, [&] {
        if (thread->isRunning()) {
            showWhere();
            progress.show();
            tick.start();
        }
    });
    showLater.start(kProgressDelayMs);
    thread->start();
    loop.exec();
    thread->wait();
    showLater.stop();
    tick.stop();
    progress.hide();
    return result;
}

} // namespace zentalo
