/*
 * Tests StatusLogCommands through a fake show callback that records each path, heading kind and
 * opening it is handed, on services whose clock reads 25 June 2002, 10:15:30. logCommands checks
 * that each log kind opens its own file in the program folder, named from that clock's month, with
 * its caption. openLogFile drives the file-open dialog through the scripted FakeDialogs, writes
 * the picked file with a given size, and checks which picks are shown and which are refused as too
 * large. cleanup fails any test that leaves a scripted question unasked.
 */
#include "DataPaths.h"
#include "FakeDialogs.h"
#include "FrmEditer.h"
#include "StatusLogCommands.h"
#include "WindowTest.h"

#include <QtTest>

using namespace zentalo;

namespace {

// One call of the show callback as the test captured it.
struct Shown {
    QString path;
    FrmEditer::Headings headings;
    FrmEditer::Opening opening;
};

} // namespace

// The commands that open the status logs: which file, with which headings
// and caption, and the file the user picks.
class TestStatusLogCommands : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void logCommands_data();
    void logCommands();
    void openLogFile_data();
    void openLogFile();
};

void TestStatusLogCommands::init() {
    // June 2002 gives 2002_6.LOG for this month, 2002_5 for last month and 2002_4 for the month
    // before last; the machine started 5000 ms earlier.
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(10, 15, 30)), 5000);
}

void TestStatusLogCommands::cleanup() {
    // Must come before tearDownServices(), which destroys m_dialogs; the message then names every
    // question still waiting.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

void TestStatusLogCommands::logCommands_data() {
    QTest::addColumn<int>("log");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cumulative");
    using statuslogs::Log;
    // The log kind travels as int because the column is declared int, and is turned back into
    // statuslogs::Log before show() is called.
    QTest::newRow("this month") << int(Log::ThisMonth) << QStringLiteral("2002_6.LOG")
                                << QStringLiteral("今月の稼動状況") << false;
    QTest::newRow("last month") << int(Log::LastMonth) << QStringLiteral("2002_5.LOG")
                                << QStringLiteral("先月の稼動状況") << false;
    QTest::newRow("month before last") << int(Log::MonthBeforeLast) << QStringLiteral("2002_4.LOG")
                                       << QStringLiteral("先々月の稼動状況") << false;
    // The cumulative log has one fixed file name instead of a month-based one, and is the only row
    // expecting the cumulative headings.
    QTest::newRow("cumulative") << int(Log::Cumulative) << QStringLiteral("累積稼動.log")
                                << QStringLiteral("累積稼動状況") << true;
}

void TestStatusLogCommands::logCommands() {
    QFETCH(int, log);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, cumulative);
    QList<Shown> shown;
    StatusLogCommands commands(
        *m_services, [&](const QString& path, FrmEditer::Headings h, const FrmEditer::Opening& o) {
            shown.append({path, h, o});
            return true;
        });
    commands.show(statuslogs::Log(log));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].path, paths::ProgramDir() + name);
    QCOMPARE(shown[0].headings,
             cumulative ? FrmEditer::Headings::CumulativeLog : FrmEditer::Headings::MonthLog);
    QCOMPARE(shown[0].opening.caption, caption);
    // Only the start of the unreadable-file message is fixed: the caption followed by ファイルは.
    QVERIFY(shown[0].opening.unreadableMessage.startsWith(caption + QStringLiteral("ファイルは")));
    // None of the four built-in logs is opened with the size refusal.
    QVERIFY(!shown[0].opening.refuseLarge);
}

void TestStatusLogCommands::openLogFile_data() {
    QTest::addColumn<QString>("name"); // empty: the dialog is cancelled
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("cumulative");
    // No file is written, the dialog answers nothing, and no show call may follow.
    QTest::newRow("cancelled") << QString() << 0 << false << false;
    QTest::newRow("month log") << QStringLiteral("2002_6.LOG") << 65000 << true << false;
    // Differs from 累積稼動.log only in the case of its extension, yet must still get the cumulative
    // headings.
    QTest::newRow("cumulative, any case") << QStringLiteral("累積稼動.LOG") << 10 << true << true;
    // One byte over the 65000 of the row above: 65000 is shown, 65001 gets the too-large message
    // and no show call.
    QTest::newRow("65001 bytes refused") << QStringLiteral("big.log") << 65001 << false << false;
}

void TestStatusLogCommands::openLogFile() {
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(bool, shown);
    QFETCH(bool, cumulative);
    QList<Shown> calls;
    StatusLogCommands commands(
        *m_services, [&](const QString& path, FrmEditer::Headings h, const FrmEditer::Opening& o) {
            calls.append({path, h, o});
            return true;
        });
    // The picked file lives in the temporary XDG root; an empty name leaves the path empty for the
    // cancelled row.
    const QString path = name.isEmpty() ? QString() : m_xdg->root() + QLatin1Char('/') + name;
    if (!path.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    // std::nullopt is the user cancelling the file-open dialog.
    m_dialogs->expectOpenFile(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    // Only the oversized file makes the command speak; the message is answered Ok.
    if (bytes >= 65001)
        m_dialogs->expectMessage(QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。"),
                                 Dialogs::Answer::Ok);
    commands.openLogFile();
    QCOMPARE(calls.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(calls[0].path, path);
        QCOMPARE(calls[0].headings,
                 cumulative ? FrmEditer::Headings::CumulativeLog : FrmEditer::Headings::MonthLog);
        QVERIFY(calls[0].opening.caption.isEmpty()); // the path is the title
    }
}

QTEST_MAIN(TestStatusLogCommands)
#include "tst_statuslogcommands.moc"
