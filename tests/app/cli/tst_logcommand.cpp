/*
 * Runs the log subcommand against log files written into paths::ProgramDir() under a new TempXdg
 * for each test function. The files are a UTF-8 month log, a Shift_JIS one with an upper-case .LOG
 * name, and the cumulative log. Each row compares the status and the exact stdout, where CR LF
 * line ends come out as LF. It then requires either an empty stderr or a given text in it.
 */
#include "DataPaths.h"
#include "RunCommand.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

// `zentalo log`: a month log or the cumulative log as text, whatever the
// code page it was written in.
class TestLogCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void log_data();
    void log();

private:
    using Result = test::CommandResult;
    static Result run(const QStringList& args) { return test::runCommand(args); }

    std::unique_ptr<test::TempXdg> m_xdg;
};

// init and cleanup surround every test function, so each data row starts with its own TempXdg.
void TestLogCommand::init() {
    m_xdg = std::make_unique<test::TempXdg>();
}

void TestLogCommand::cleanup() {
    m_xdg.reset();
}

void TestLogCommand::log_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errHas");
    const QString june = QStringLiteral("02/06/25(火) 09:05:00      02/06/25(火) 18:30:15      "
                                        "09時間25分15秒                  会議\n");
    QTest::newRow("month key") << QStringList{"log", "2002_6"} << 0 << june << QString();
    QTest::newRow("legacy shift_jis log")
        << QStringList{"log", "2002_5"} << 0 << QStringLiteral("古い記録\n") << QString();
    // With no key, the month comes from the clock that test::runCommand passes in, which these
    // rows show to be June 2002.
    QTest::newRow("this month, by the clock") << QStringList{"log"} << 0 << june << QString();
    QTest::newRow("cumulative") << QStringList{"log", "--cumulative"} << 0
                                << QStringLiteral("2002_6                      09時間25分15秒\n")
                                << QString();
    // A missing month fails with status 1, and the error names the file looked for with the
    // upper-case extension.
    QTest::newRow("missing month")
        << QStringList{"log", "2001_1"} << 1 << QString() << QStringLiteral("2001_1.LOG");
    // A key that is not year_month, or that has month 13, is a usage error whose message includes
    // 2002_6.
    QTest::newRow("not a month key")
        << QStringList{"log", "../../etc/passwd"} << 2 << QString() << QStringLiteral("2002_6");
    QTest::newRow("month 13") << QStringList{"log", "2002_13"} << 2 << QString()
                              << QStringLiteral("2002_6");
}

void TestLogCommand::log() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, errHas);
    const QString dir = paths::ProgramDir();
    QVERIFY(QDir().mkpath(dir));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        // The name is appended to ProgramDir's value with no separator added.
        QFile f(dir + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("2002_6.log"),
        QStringLiteral("02/06/25(火) 09:05:00      02/06/25(火) 18:30:15      "
                       "09時間25分15秒                  会議\r\n")
            .toUtf8());
    put(QStringLiteral("2002_5.LOG"),
        QByteArray("\x8c\xc3\x82\xa2\x8b\x4c\x98\x5e\r\n")); // 古い記録 in Shift_JIS
    put(QStringLiteral("累積稼動.log"),
        QStringLiteral("2002_6                      09時間25分15秒\r\n").toUtf8());

    const Result r = run(args);
    QCOMPARE(r.code, std::optional<int>(code));
    QCOMPARE(r.out, out);
    if (errHas.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestLogCommand)
#include "tst_logcommand.moc"
