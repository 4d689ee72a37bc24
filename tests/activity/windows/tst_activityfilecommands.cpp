#include "ActivityFileCommands.h"
#include "DataPaths.h"
#include "FakeDialogs.h"
#include "FrmEditer.h"
#include "WindowTest.h"

#include <QtTest>

using namespace zentalo;

namespace {

struct Shown {
    QString path;
    FrmEditer::Headings headings;
    FrmEditer::Opening opening;
};

// The scripted dialogs, keeping what each file dialog was asked to show.
class RecordingDialogs : public test::FakeDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const FileOpen& request) override {
        requests.append(request);
        return FakeDialogs::openFile(parent, request);
    }
    QList<FileOpen> requests;
};

} // namespace

// The three commands that open a record file of the activity logs: where
// the dialog starts and what it offers, the size limit, and the heading the
// viewer shows the file under.
class TestActivityFileCommands : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void openFile_data();
    void openFile();

private:
    std::unique_ptr<RecordingDialogs> m_recording;
};

void TestActivityFileCommands::init() {
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(10, 15, 30)), 5000);
    m_recording = std::make_unique<RecordingDialogs>();
    rebuildServices(*m_recording);
}

void TestActivityFileCommands::cleanup() {
    QVERIFY2(m_recording->allAnswered(), qPrintable(m_recording->pending()));
    m_services.reset();
    m_recording.reset();
    tearDownServices();
}

void TestActivityFileCommands::openFile_data() {
    QTest::addColumn<int>("command");    // 0 operation content, 1 used files, 2 disk capacity
    QTest::addColumn<QString>("folder"); // made below ProgramDir; empty: none yet
    QTest::addColumn<QString>("name");   // chosen in it; empty: the dialog is cancelled
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("shown");
    using H = FrmEditer::Headings;
    QTest::addColumn<H>("headings");

    QTest::newRow("operation content")
        << 0 << QStringLiteral("稼動内容") << QStringLiteral("02_06_25.JOB") << 300
        << QStringLiteral("稼動状況ﾌｧｲﾙ (*.job)") << true << H::OperationContent;
    // The folder is found however its name is spelled.
    QTest::newRow("used files, folder in another case")
        << 1 << QStringLiteral("使用FAIL") << QStringLiteral("02_06_25.ufa") << 300
        << QStringLiteral("使用ﾌｧｲﾙ (*.ufa)") << true << H::UsedFile;
    QTest::newRow("disk capacity, largest allowed")
        << 2 << QStringLiteral("Disk容量") << QStringLiteral("02_06.DCA") << 65000
        << QStringLiteral("ディスク容量ﾌｧｲﾙ (*.dca)") << true << H::DiskCapacity;
    QTest::newRow("65001 bytes refused")
        << 2 << QStringLiteral("Disk容量") << QStringLiteral("02_05.DCA") << 65001
        << QStringLiteral("ディスク容量ﾌｧｲﾙ (*.dca)") << false << H::DiskCapacity;
    QTest::newRow("cancelled") << 0 << QStringLiteral("稼動内容") << QString() << 0
                               << QStringLiteral("稼動状況ﾌｧｲﾙ (*.job)") << false
                               << H::OperationContent;
    // No record yet: the dialog starts where the records will be.
    QTest::newRow("no folder yet") << 1 << QString() << QString() << 0
                                   << QStringLiteral("使用ﾌｧｲﾙ (*.ufa)") << false << H::UsedFile;
}

void TestActivityFileCommands::openFile() {
    QFETCH(int, command);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QString, filter);
    QFETCH(bool, shown);
    QFETCH(FrmEditer::Headings, headings);

    const QString start = folder.isEmpty() ? paths::ProgramDir() : paths::ProgramDir() + folder;
    QVERIFY(QDir().mkpath(start));
    const QString path = name.isEmpty() ? QString() : start + QLatin1Char('/') + name;
    if (!path.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    m_recording->expectOpenFile(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    if (bytes >= 65001)
        m_recording->expectMessage(QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。"),
                                   Dialogs::Answer::Ok);

    QList<Shown> calls;
    ActivityFileCommands commands(
        *m_services, [&](const QString& p, FrmEditer::Headings h, const FrmEditer::Opening& o) {
            calls.append({p, h, o});
            return true;
        });
    switch (command) {
    case 0:
        commands.openJobFile();
        break;
    case 1:
        commands.openUsedFile();
        break;
    default:
        commands.openDiskFile();
        break;
    }

    QCOMPARE(m_recording->requests.size(), 1);
    QCOMPARE(QDir(m_recording->requests[0].folder).canonicalPath(), QDir(start).canonicalPath());
    QCOMPARE(m_recording->requests[0].filters, QStringList{filter});
    QCOMPARE(calls.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(calls[0].path, path);
        QCOMPARE(calls[0].headings, headings);
        QVERIFY(calls[0].opening.caption.isEmpty()); // the path is the title
        QVERIFY(calls[0].opening.refuseLarge);
    }
    if (bytes >= 65001)
        QCOMPARE(m_recording->messages().size(), 1);
}

QTEST_MAIN(TestActivityFileCommands)
#include "tst_activityfilecommands.moc"
