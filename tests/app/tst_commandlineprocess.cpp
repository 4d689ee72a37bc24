#include "DataPaths.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QProcess>
#include <QtTest>

using namespace zentalo;

// The installed program as a script meets it: no display, output read as
// bytes, the exit status as the only verdict.
class TestCommandLineProcess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void exitStatusAndOutput_data();
    void exitStatusAndOutput();
    void writesWhileTheResidentProgramHoldsTheStore();
    void unwritableOutputIsAFailure();

private:
    struct Result {
        int code = -1;
        QByteArray out;
        QByteArray err;
    };
    static Result zentalo(const QStringList& args, const QString& outputFile = {});

    std::unique_ptr<test::TempXdg> m_xdg;
};

TestCommandLineProcess::Result TestCommandLineProcess::zentalo(const QStringList& args,
                                                               const QString& outputFile) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // the test's XDG folders
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(ZENTALO_BINARY), args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void TestCommandLineProcess::init() {
    m_xdg = std::make_unique<test::TempXdg>();
}
void TestCommandLineProcess::cleanup() {
    m_xdg.reset();
}

void TestCommandLineProcess::exitStatusAndOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<bool>("errEmpty");
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QByteArray("Windows ZENTALO " ZENTALO_VERSION "\n") << true;
    QTest::newRow("absent value") << QStringList{"settings", "get", "Settings", "KIDOU_Top"} << 1
                                  << QByteArray() << false;
    QTest::newRow("wrong usage") << QStringList{"settings", "get"} << 2 << QByteArray() << false;
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << QByteArray() << false;
}

void TestCommandLineProcess::exitStatusAndOutput() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(bool, errEmpty);
    const Result r = zentalo(args);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    QVERIFY2(r.err.isEmpty() == errEmpty, r.err.constData());
}

void TestCommandLineProcess::writesWhileTheResidentProgramHoldsTheStore() {
    auto resident = SettingsStore::open(paths::settingsFile());
    resident->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));

    Result r = zentalo({"settings", "set", "コメント", "本文", "𠮷野家で会議"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QCOMPARE(resident->read(QStringLiteral("コメント"), QStringLiteral("本文")),
             QStringLiteral("𠮷野家で会議"));

    r = zentalo({"settings", "get", "コメント", "本文"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("𠮷野家で会議\n"));
    r = zentalo({"settings", "list"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("Settings\tKIDOU_Top\t120\nコメント\t本文\t𠮷野家で会議\n"));
}

void TestCommandLineProcess::unwritableOutputIsAFailure() {
    SettingsStore::open(paths::settingsFile())
        ->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));
    const Result r = zentalo({"settings", "list"}, QStringLiteral("/dev/full"));
    QCOMPARE(r.code, 1);
    QVERIFY(!r.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLineProcess)
#include "tst_commandlineprocess.moc"
