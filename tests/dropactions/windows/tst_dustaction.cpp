#include "DataPaths.h"
#include "DropTarget.h"
#include "DustAction.h"
#include "StoreKeys.h"
#include "Trash.h"
#include "WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool present(const QString& path) {
    // A symbolic link counts as itself, whatever it points to.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

// The recycle-bin action on real folders with a trash of its own: the
// question first, then the trash or deletion for good, the program's own
// records kept out of it, and every failure named.
class TestDustAction : public QObject, protected WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;
    QString m_trash;
    QString m_outside; // what a dropped link points to; never touched

    QList<QByteArray> dropped(const QStringList& names) {
        QList<QByteArray> paths;
        for (const QString& name : names)
            paths << QFile::encodeName(m_source + '/' + name);
        return paths;
    }
    std::unique_ptr<DustAction> action() {
        auto dust = std::make_unique<DustAction>(*m_services, *m_host);
        dust->setTrash(Trash(QFile::encodeName(m_trash)));
        return dust;
    }
    // A file, a folder with a file in it, and a link to a folder elsewhere.
    void makeItems() {
        writeFile(m_source + "/a.txt", "a");
        QVERIFY(QDir().mkpath(m_source + "/sub"));
        writeFile(m_source + "/sub/inner.txt", "inner");
        QVERIFY(QFile::link(m_outside, m_source + "/link"));
    }
    QStringList trashed() {
        return QDir(m_trash + "/files")
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private Q_SLOTS:
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_dir = std::make_unique<QTemporaryDir>();
        m_source = m_dir->filePath("from");
        m_trash = m_dir->filePath("Trash");
        m_outside = m_dir->filePath("outside");
        QVERIFY(QDir().mkpath(m_source));
        QVERIFY(QDir().mkpath(m_outside));
        writeFile(m_outside + "/kept.txt", "kept");
    }
    void cleanup() {
        m_dir.reset();
        tearDownServices();
    }

    // The question, in the desktop's words for what was dropped, with No
    // preselected; No leaves everything where it was, without a word.
    void questionAndNo_data() {
        QTest::addColumn<QString>("op1");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("one file") << "0" << QStringList{"a.txt"}
                                  << "このファイルをごみ箱に移動しますか？\n\na.txt";
        QTest::newRow("one file, for good")
            << "1" << QStringList{"a.txt"} << "このファイルを完全に削除しますか？\n\na.txt";
        QTest::newRow("one folder")
            << "0" << QStringList{"sub"} << "このフォルダーをごみ箱に移動しますか？\n\nsub";
        QTest::newRow("one folder, for good")
            << "1" << QStringList{"sub"} << "このフォルダーを完全に削除しますか？\n\nsub";
        QTest::newRow("a link to a folder is a file")
            << "1" << QStringList{"link"} << "このファイルを完全に削除しますか？\n\nlink";
        QTest::newRow("several") << "0" << QStringList{"a.txt", "sub", "link"}
                                 << "これらの 3 個の項目をごみ箱に移動しますか？";
        QTest::newRow("several, for good")
            << "1" << QStringList{"a.txt", "sub"} << "これらの 2 個の項目を完全に削除しますか？";
    }
    void questionAndNo() {
        QFETCH(QString, op1);
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        makeItems();
        m_store->write(dropSection(DropTarget::RightButton), storekeys::DustOp1, op1);
        m_dialogs->expectMessage(text, Dialogs::Answer::No);
        auto dust = action();
        QVERIFY(!dust->run(DropTarget::RightButton, dropped(names)));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QCOMPARE(m_dialogs->messages().size(), 1);
        const Dialogs::Message asked = m_dialogs->messages().constFirst();
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.title, QStringLiteral("Windows ZENTALO＿ゴミ箱・削除"));
        QCOMPARE(asked.icon, Dialogs::Icon::Question);
        QCOMPARE(asked.buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(asked.defaultAnswer, Dialogs::Answer::No);
        for (const QString& name : names)
            QVERIFY2(present(m_source + '/' + name), qPrintable(name));
        QVERIFY(present(m_source + "/sub/inner.txt"));
        QVERIFY(trashed().isEmpty());
        QVERIFY(!dust->lastResult());
    }

    // Yes: the items go to the trash, each with its record there, or are
    // gone for good; a dropped link goes, never what it points to. Only 1
    // deletes for good: nothing stored, or a value the key does not know,
    // sends the items to the trash.
    void yesTrashesOrDeletes_data() {
        QTest::addColumn<QString>("op1"); // empty: nothing stored
        QTest::addColumn<bool>("forGood");
        QTest::newRow("nothing stored") << QString() << false;
        QTest::newRow("trash") << "0" << false;
        QTest::newRow("odd value") << "2" << false;
        QTest::newRow("for good") << "1" << true;
    }
    void yesTrashesOrDeletes() {
        QFETCH(QString, op1);
        QFETCH(bool, forGood);
        makeItems();
        if (!op1.isEmpty())
            m_store->write(dropSection(DropTarget::Window), storekeys::DustOp1, op1);
        m_dialogs->expectMessage(forGood ? "完全に削除" : "ごみ箱に移動", Dialogs::Answer::Yes);
        auto dust = action();
        QVERIFY(dust->run(DropTarget::Window, dropped({"a.txt", "sub", "link"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        // Success says nothing after the question.
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(dust->lastResult()->done.size(), 3);
        const QStringList names{"a.txt", "sub", "link"};
        for (const QString& name : names)
            QVERIFY2(!present(m_source + '/' + name), qPrintable(name));
        const QStringList inTrash = forGood ? QStringList() : QStringList{"a.txt", "link", "sub"};
        QCOMPARE(trashed(), inTrash);
        if (!forGood) {
            QVERIFY(QFile::exists(m_trash + "/files/sub/inner.txt"));
            QVERIFY(QFileInfo(m_trash + "/files/link").isSymLink());
            for (const QString& name : names)
                QVERIFY2(QFile::exists(m_trash + "/info/" + name + ".trashinfo"), qPrintable(name));
            QFile info(m_trash + "/info/a.txt.trashinfo");
            QVERIFY(info.open(QIODevice::ReadOnly));
            QVERIFY(info.readAll().contains(QFile::encodeName(m_source).toPercentEncoding("/")));
        }
        QCOMPARE(QDir(m_outside).entryList(QDir::Files), QStringList{"kept.txt"});
    }

    // A folder of the program's records, or any folder holding it, is
    // refused before the question, naming both; so is a link on the way to
    // it, whose loss would lose the way. A link elsewhere, a file in it and
    // a neighbour whose name begins alike are the user's to remove.
    void recordsFolderRefused_data() {
        QTest::addColumn<QString>("records"); // the protected folder
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the records folder")
            << "keep/records" << QStringList{"a.txt", "keep/records"} << true;
        QTest::newRow("a folder above it") << "keep/records" << QStringList{"keep"} << true;
        QTest::newRow("with a trailing slash") << "keep/records" << QStringList{"keep/"} << true;
        QTest::newRow("reached through a link")
            << "keep/records" << QStringList{"alias/records"} << true;
        QTest::newRow("a link on the way to it") << "alias/records" << QStringList{"alias"} << true;
        QTest::newRow("the real folder behind that link")
            << "alias/records" << QStringList{"keep"} << true;
        QTest::newRow("the folder a records link points to")
            << "shortcut" << QStringList{"keep/records"} << true;
        QTest::newRow("a link to a folder above it")
            << "keep/records" << QStringList{"alias"} << false;
        QTest::newRow("a file inside")
            << "keep/records" << QStringList{"keep/records/old.log"} << false;
        QTest::newRow("a name that begins alike") << "keep/records" << QStringList{"kee"} << false;
    }
    void recordsFolderRefused() {
        QFETCH(QString, records);
        QFETCH(QStringList, names);
        QFETCH(bool, refused);
        writeFile(m_source + "/a.txt", "a");
        QVERIFY(QDir().mkpath(m_source + "/keep/records"));
        QVERIFY(QDir().mkpath(m_source + "/kee"));
        writeFile(m_source + "/keep/records/old.log", "log");
        QVERIFY(QFile::link(m_source + "/keep", m_source + "/alias"));
        QVERIFY(QFile::link(m_source + "/keep/records", m_source + "/shortcut"));
        m_dialogs->expectMessage(refused ? "記録のフォルダー" : "しますか？", Dialogs::Answer::No);
        auto dust = action();
        dust->setProtectedFolders({QFile::encodeName(m_source + '/' + records)});
        QVERIFY(!dust->run(DropTarget::Window, dropped(names)));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        if (refused) {
            const Dialogs::Message box = m_dialogs->messages().constFirst();
            QVERIFY(box.text.contains(m_source + '/' + records));
            QVERIFY(box.text.contains(m_source + '/' + names.constLast()));
            QCOMPARE(box.icon, Dialogs::Icon::Critical);
        }
        QVERIFY(QFile::exists(m_source + "/a.txt"));
        QVERIFY(QFile::exists(m_source + "/keep/records/old.log"));
    }

    // Without being told, the action keeps the program's data folder safe.
    void dataFolderKeptByDefault() {
        const QString dataHome = QDir::cleanPath(paths::ProgramDir() + "/..");
        m_dialogs->expectMessage("記録のフォルダー", Dialogs::Answer::Ok);
        DustAction dust(*m_services, *m_host);
        QVERIFY(!dust.run(DropTarget::Window, {QFile::encodeName(dataHome)}));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QVERIFY(QFileInfo(paths::ProgramDir()).isDir());
    }

    // An item that vanished before the work is named with the reason and
    // what was done; the items beside it are still done.
    void failureNamed_data() {
        QTest::addColumn<QString>("op1");
        QTest::addColumn<QString>("done");
        QTest::newRow("trash") << "0"
                               << "ごみ箱に移動しました: 1 件";
        QTest::newRow("for good") << "1"
                                  << "削除しました: 1 件";
    }
    void failureNamed() {
        QFETCH(QString, op1);
        QFETCH(QString, done);
        writeFile(m_source + "/a.txt", "a");
        m_store->write(dropSection(DropTarget::LeftButton), storekeys::DustOp1, op1);
        m_dialogs->expectMessage("2 個の項目", Dialogs::Answer::Yes);
        m_dialogs->expectMessage("vanished.txt", Dialogs::Answer::Ok);
        auto dust = action();
        QVERIFY(dust->run(DropTarget::LeftButton, dropped({"vanished.txt", "a.txt"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        const Dialogs::Message box = m_dialogs->messages().constLast();
        QVERIFY2(box.text.startsWith(done + "\n失敗しました: 1 件\n"), qPrintable(box.text));
        QVERIFY(box.text.contains(m_source + "/vanished.txt: "));
        QCOMPARE(box.title, QStringLiteral("Windows ZENTALO＿ゴミ箱・削除"));
        QCOMPARE(box.icon, Dialogs::Icon::Critical);
        QVERIFY(!QFile::exists(m_source + "/a.txt"));
    }

    // Work that lasts: the progress window shows after half a second, and
    // its cancel stops before the next item; the items not reached stay,
    // and a cancel is no failure to report. Quick work never shows it.
    void progressWindow_data() {
        QTest::addColumn<int>("itemMs");
        QTest::addColumn<bool>("shown");
        QTest::newRow("quick") << 0 << false;
        QTest::newRow("slow") << 300 << true;
    }
    void progressWindow() {
        QFETCH(int, itemMs);
        QFETCH(bool, shown);
        const QStringList names{"1", "2", "3", "4", "5", "6"};
        for (const QString& name : names)
            writeFile(m_source + '/' + name, "x");
        m_store->write(dropSection(DropTarget::Window), storekeys::DustOp1, "1");
        m_dialogs->expectMessage("6 個の項目", Dialogs::Answer::Yes);
        auto dust = action();
        dust->doItem = [itemMs](const QByteArray& path, bool) {
            QThread::msleep(itemMs);
            return Trash::deletePermanently({path});
        };
        bool visible = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "DustProgress" && w->isVisible() && !visible) {
                    visible = true;
                    // Saved for a look when the tests are given a folder.
                    const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
                    if (!dir.isEmpty() && QDir().mkpath(dir))
                        w->grab().save(dir + "/dust-progress.png");
                    w->findChild<QPushButton*>("CancelButton")->click();
                }
        });
        poll.start(20);
        QVERIFY(dust->run(DropTarget::Window, dropped(names)));
        poll.stop();
        QCOMPARE(visible, shown);
        const FileOpResult result = *dust->lastResult();
        QCOMPARE(result.cancelled, shown);
        QCOMPARE(result.done.size() + result.notDone.size(), names.size());
        QCOMPARE(result.notDone.isEmpty(), !shown);
        for (const QByteArray& path : result.notDone)
            QVERIFY(QFile::exists(QFile::decodeName(path)));
        for (const QByteArray& path : result.done)
            QVERIFY(!QFile::exists(QFile::decodeName(path)));
        QCOMPARE(m_dialogs->messages().size(), 1);
    }

    // A setting that is no number stops the action before the question,
    // with the store's text naming the key.
    void unreadableSettingIsTold() {
        writeFile(m_source + "/a.txt", "a");
        m_store->write(dropSection(DropTarget::Window), storekeys::DustOp1, "abc");
        m_dialogs->expectMessage("Dust_Op1", Dialogs::Answer::Ok);
        auto dust = action();
        QVERIFY(!dust->run(DropTarget::Window, dropped({"a.txt"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(QFile::exists(m_source + "/a.txt"));
    }
};

QTEST_MAIN(TestDustAction)
#include "tst_dustaction.moc"
