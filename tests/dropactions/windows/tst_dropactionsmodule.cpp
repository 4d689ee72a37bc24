/*
 * Drives DropActionsModule from a text/uri-list, through the host or the module itself, to the end
 * of the action. Each test writes the store's sections, mostly through copyTo, and drops
 * CRLF-ended file URIs. It waits for dropHandled, then checks the folders A, B and C and the fake
 * dialogs' messages. init builds a fresh folder and module and names the host "thishost", so URIs
 * with that host are taken as local. cleanup checks that every expected message was shown before
 * it frees the module, then the folder and the services. busy is true from the drop until
 * dropHandled.
 */
#include "DataPaths.h"
#include "DropActionsModule.h"
#include "ModuleHost.h"
#include "StoreKeys.h"
#include "WindowTest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace zentalo;
using namespace zentalo::test;

Q_DECLARE_METATYPE(DropTarget)

namespace {

QByteArray uriOf(const QByteArray& path) {
    return "file://" + path.toPercentEncoding("/") + "\r\n";
}

} // namespace

// A drop from the file manager to the end of its action, through the host
// as the resident window hands it over: the work list, the target's own
// action and folder, the limit, places that are not local, and the actions
// that are not there yet.
class TestDropActionsModule : public QObject, protected WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DropActionsModule> m_module;

    QString path(const QString& name) const { return m_dir->filePath(name); }
    void makeFile(const QString& name, const QByteArray& bytes = "x") {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Drops through the host and waits until the action is over.
    void dropAndWait(DropTarget target, const QByteArray& uriList) {
        // The spy exists before the drop, so a signal emitted while the drop is handled is still
        // caught.
        QSignalSpy handled(m_module.get(), &DropActionsModule::dropHandled);
        QVERIFY(m_host->drop(target, uriList));
        // busy is checked at once: drop must return while the action is still running.
        QVERIFY(m_module->busy());
        QVERIFY(handled.wait(10000));
        QVERIFY(!m_module->busy());
    }
    // Writes the keys a plain copy to `folder` needs, with the same values as the copy tests'
    // defaults.
    void copyTo(DropTarget target, const QString& folder) {
        const QString section = dropSection(target);
        for (const auto& [key, value] :
             QList<std::pair<QString, QString>>{{storekeys::PathName, folder},
                                                {storekeys::Op1, "1"},
                                                {storekeys::Op2, "0"},
                                                {storekeys::Op3, "1"},
                                                {storekeys::Op4, "0"},
                                                {storekeys::Op7, "1"}})
            m_store->write(section, key, value);
    }

private Q_SLOTS:
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath("A"));
        QVERIFY(QDir(m_dir->path()).mkpath("B"));
        QVERIFY(QDir(m_dir->path()).mkpath("C"));
        m_module = std::make_unique<DropActionsModule>(*m_services, *m_host);
        m_module->setHostName("thishost");
    }
    void cleanup() {
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        m_module.reset();
        m_dir.reset();
        tearDownServices();
    }

    // Each target sends its files to its own folder, without any window
    // opened in between.
    void targetsKeepTheirOwnSettings() {
        copyTo(DropTarget::Window, path("A"));
        copyTo(DropTarget::LeftButton, path("B"));
        copyTo(DropTarget::RightButton, path("C"));
        // The window's action comes from Op11 of this section; the buttons take theirs from
        // Function.
        m_store->write(sections::FileStocker, storekeys::Op11, QStringLiteral("有効"));
        m_store->write(sections::LeftButton, storekeys::Function, QStringLiteral("CopyMove"));
        m_store->write(sections::RightButton, storekeys::Function, QStringLiteral("CopyMove"));
        makeFile("one.txt", "1");
        makeFile("two.txt", "2");
        makeFile("three.txt", "3");
        const QByteArray dir = QFile::encodeName(m_dir->path());
        dropAndWait(DropTarget::LeftButton, uriOf(dir + "/one.txt"));
        // The URI names "thishost", as set in init, so it is handled like a local path.
        dropAndWait(DropTarget::RightButton,
                    "file://thishost" + (dir + "/two.txt").toPercentEncoding("/") + "\r\n");
        dropAndWait(DropTarget::Window, uriOf(dir + "/three.txt"));
        QVERIFY(QFile::exists(path("B/one.txt")));
        QVERIFY(QFile::exists(path("C/two.txt")));
        QVERIFY(QFile::exists(path("A/three.txt")));
        // workList holds only the paths of the latest drop.
        QCOMPARE(m_module->workList(), QList<QByteArray>{dir + "/three.txt"});
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    // A name that is not UTF-8 reaches the action byte for byte.
    void oddBytesSurvive() {
        copyTo(DropTarget::Window, path("A"));
        m_store->write(sections::FileStocker, storekeys::Op11, QStringLiteral("有効"));
        // The name is built from bytes and the file is made with POSIX open, so no QString
        // conversion touches it.
        const QByteArray odd = QFile::encodeName(m_dir->path()) + "/\x82\xa0\xff.txt";
        {
            const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        dropAndWait(DropTarget::Window, uriOf(odd));
        // The module keeps the raw bytes in its work list.
        QCOMPARE(m_module->workList(), QList<QByteArray>{odd});
        const QByteArray arrived = QFile::encodeName(path("A")) + "/\x82\xa0\xff.txt";
        QVERIFY(::access(arrived.constData(), F_OK) == 0);
        // QTemporaryDir cannot name them to remove them.
        ::unlink(odd.constData());
        ::unlink(arrived.constData());
    }

    void refusals_data() {
        QTest::addColumn<QString>("function"); // Op11 of the window
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QString>("message"); // empty: nothing is said
        QTest::addColumn<QString>("title");
        // 30000 URIs, none of which exist; the row with "Dust" shows the limit applies whatever
        // the action.
        QByteArray many;
        for (int i = 0; i < 30000; ++i)
            many += "file:///nowhere/" + QByteArray::number(i) + "\r\n";
        QTest::newRow("30000 paths") << "有効" << many << DropActionsModule::tooManyText()
                                     << "Windows ZENTALO＿コピー・移動";
        QTest::newRow("30000 paths, whatever the action")
            << "Dust" << many << DropActionsModule::tooManyText()
            << "Windows ZENTALO＿コピー・移動";
        QTest::newRow("another machine's file")
            << "有効" << QByteArray("file://elsewhere/etc/hosts\r\n")
            << DropActionsModule::notLocalText({"file://elsewhere/etc/hosts"})
            << "Windows ZENTALO＿コピー・移動";
        // Other functions give their own refusal text and title.
        QTest::newRow("unpacking something that is no archive")
            << "Thawing" << QByteArray("file:///nowhere/a.lzh\r\n")
            << ThawingAction::notArchiveText("/nowhere/a.lzh") << "Windows ZENTALO＿解凍";
        QTest::newRow("packing what is not there")
            << "Compress" << QByteArray("file:///nowhere/a\r\n")
            << CompressAction::failedText(QString()) << "Windows ZENTALO＿圧縮";
        // "No" and "無効" refuse silently.
        QTest::newRow("no function")
            << "No" << QByteArray("file:///a\r\n") << QString() << QString();
        QTest::newRow("switched off")
            << "無効" << QByteArray("file:///a\r\n") << QString() << QString();
    }
    void refusals() {
        QFETCH(QString, function);
        QFETCH(QByteArray, uriList);
        QFETCH(QString, message);
        QFETCH(QString, title);
        copyTo(DropTarget::Window, path("A"));
        m_store->write(sections::FileStocker, storekeys::Op11, function);
        if (!message.isEmpty())
            m_dialogs->expectMessage(message, Dialogs::Answer::Ok);
        dropAndWait(DropTarget::Window, uriList);
        // A stays empty in every row.
        QCOMPARE(QDir(path("A")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        if (message.isEmpty()) {
            QVERIFY(m_dialogs->messages().isEmpty());
        } else {
            QCOMPARE(m_dialogs->messages().size(), 1);
            QCOMPARE(m_dialogs->messages().constFirst().title, title);
        }
    }

    // The records of the running program cannot be moved away from it;
    // copying them is fine.
    void recordFolderIsNotMoved() {
        copyTo(DropTarget::Window, path("A"));
        m_store->write(sections::FileStocker, storekeys::Op11, QStringLiteral("有効"));
        // Switches the window's operation to move before the program folder is dropped.
        m_store->write(sections::FileStocker, storekeys::Op3, QStringLiteral("0"));
        m_store->write(sections::FileStocker, storekeys::Op4, QStringLiteral("1"));
        const QByteArray records = QFile::encodeName(paths::ProgramDir());
        m_dialogs->expectMessage(QStringLiteral("使用中の記録があるため、移動できません"),
                                 Dialogs::Answer::Ok);
        dropAndWait(DropTarget::Window, uriOf(records));
        // The program folder is still in place after the refused move.
        QVERIFY(QFileInfo(paths::ProgramDir()).isDir());
        QCOMPARE(QDir(path("A")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        m_store->write(sections::FileStocker, storekeys::Op3, QStringLiteral("1"));
        m_store->write(sections::FileStocker, storekeys::Op4, QStringLiteral("0"));
        // With copy selected again, exactly one entry arrives in A.
        dropAndWait(DropTarget::Window, uriOf(records));
        QVERIFY(QFileInfo(paths::ProgramDir()).isDir());
        QCOMPARE(QDir(path("A")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
    }

    // The next drop waits for nothing: it is refused while one runs.
    void secondDropWhileBusyIsRefused() {
        // "No" makes the first drop end without any work.
        m_store->write(sections::FileStocker, storekeys::Op11, QStringLiteral("No"));
        QSignalSpy handled(m_module.get(), &DropActionsModule::dropHandled);
        QVERIFY(m_module->drop(DropTarget::Window, "file:///a\r\n"));
        QVERIFY(m_host->dropBusy());
        // The second drop returns false while the first is running; it is not queued.
        QVERIFY(!m_module->drop(DropTarget::Window, "file:///b\r\n"));
        QVERIFY(handled.wait(5000));
        // Only the first drop is reported.
        QCOMPARE(handled.size(), 1);
        QVERIFY(!m_host->dropBusy());
    }
};

// QTEST_MAIN supplies the application object the module and its windows need.
QTEST_MAIN(TestDropActionsModule)
#include "tst_dropactionsmodule.moc"
