/*
 * Tests the autostart subcommands in a fresh temporary XDG tree for each test function, with
 * XDG_CONFIG_DIRS pointed at the tree's xdg folder so a system entry can be planted there; cleanup
 * puts the old value back. The run helper hands the command line a small executable script as the
 * program to register, while startsThisProgramByDefault goes through test::runCommand, which names
 * none. A row may run earlier commands first, each of which must exit 0, and then its exit code,
 * stdout with placeholders expanded, and stderr are compared.
 */
#include "CommandLine.h"
#include "FakeClock.h"
#include "RunCommand.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

// zentalo autostart on|off|status: exit codes and what a person or a script
// reads from them. Which entry decides is the business of the autostart
// logic's own tests.
class TestAutostartCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void programGoneSaysHowToFix();
    void unwritableFolderFails();
    void startsThisProgramByDefault();

private:
    test::CommandResult run(const QStringList& args) const;
    // The space in "my bin" makes this a path that must be quoted in a desktop entry's Exec line.
    QString program() const { return m_xdg->root() + QStringLiteral("/my bin/zentalo"); }
    QString entry() const {
        return m_xdg->configHome() + QStringLiteral("/autostart/zentalo.desktop");
    }
    QString systemEntry() const {
        // Lies under the folder that init puts in XDG_CONFIG_DIRS.
        return m_xdg->root() + QStringLiteral("/xdg/autostart/zentalo.desktop");
    }
    // {entry}, {system} and {program} in an expected text, spelled out.
    QString expand(QString text) const {
        return text.replace(QLatin1String("{entry}"), entry())
            .replace(QLatin1String("{system}"), systemEntry())
            .replace(QLatin1String("{program}"), program());
    }

    // Made in init and dropped in cleanup, so each test function starts from an empty tree.
    std::unique_ptr<test::TempXdg> m_xdg;
    // A null value records that XDG_CONFIG_DIRS was unset, so cleanup unsets it instead of setting
    // it to empty.
    QByteArray m_savedDirs;
};

namespace {

// Creates any missing parent folders, then writes the bytes; returns false if a folder cannot be
// made, the file cannot be opened or fewer bytes are written.
bool put(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList words(const char* line) {
    // Splits on single spaces only, so no argument built here can contain a space.
    return QString::fromUtf8(line).split(u' ');
}

} // namespace

void TestAutostartCommand::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_savedDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", (m_xdg->root() + QStringLiteral("/xdg")).toUtf8());
    QVERIFY(put(program(), "#!/bin/sh\n"));
    // Owner read, write and execute only; programGoneSaysHowToFix deletes this file to leave the
    // entry's program missing.
    QVERIFY(
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestAutostartCommand::cleanup() {
    if (m_savedDirs.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", m_savedDirs);
    m_xdg.reset();
}

test::CommandResult TestAutostartCommand::run(const QStringList& args) const {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const FakeClock clock;
    // program() is passed as the program to register, unlike in test::runCommand.
    const auto code = runCommandLine({clock, program()}, args, outStream, errStream);
    return {code, out, err};
}

void TestAutostartCommand::commands_data() {
    QTest::addColumn<bool>("system");        // a system entry that starts the program
    QTest::addColumn<QStringList>("before"); // commands run first
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errHas"); // empty: nothing on stderr

    const QString on =
        QStringLiteral("{entry} を書き込みました（起動するプログラム: {program}）。\n"
                       "次回のログインから Windows ZENTALO が自動で起動します。\n");
    const QString notNextTime = QStringLiteral("次回のログインからは自動で起動しません。\n");
    const QString usage = QStringLiteral("使い方: zentalo");

    // Status prints four tab-separated fields: state, entry path, program and a message, with "-"
    // where there is no entry.
    QTest::newRow("status, nothing set") << false << QStringList() << words("autostart status") << 0
                                         << "無効\t-\t-\t自動起動の設定はありません。\n"
                                         << "";
    QTest::newRow("on") << false << QStringList() << words("autostart on") << 0 << on << "";
    QTest::newRow("status after on")
        << false << QStringList{"autostart on"} << words("autostart status") << 0
        << "有効\t{entry}\t{program}\tログイン時に起動します。\n"
        << "";
    // Running on twice must print the same as running it once and still exit 0.
    QTest::newRow("on again") << false << QStringList{"autostart on"} << words("autostart on") << 0
                              << on << "";
    QTest::newRow("off after on") << false << QStringList{"autostart on"} << words("autostart off")
                                  << 0 << "{entry} を削除しました。\n" + notNextTime << "";
    QTest::newRow("off, nothing set") << false << QStringList() << words("autostart off") << 0
                                      << "自動起動の設定はありません。\n" + notNextTime << "";
    QTest::newRow("status, the system's entry")
        << true << QStringList() << words("autostart status") << 0
        << "有効\t{system}\t{program}\tログイン時に起動します。\n"
        << "";
    // With only a system entry, off cannot remove it and instead writes Hidden=true into the
    // user's entry, which status then reports as the deciding entry.
    QTest::newRow("off over the system's entry")
        << true << QStringList() << words("autostart off") << 0
        << "{system} の自動起動を止めるため、{entry} に Hidden=true を書き込みました。\n" +
               notNextTime
        << "";
    QTest::newRow("status after off over the system's entry")
        << true << QStringList{"autostart off"} << words("autostart status") << 0
        << "無効\t{entry}\t{program}\t自動起動の設定で無効になっています。\n"
        << "";

    // Usage errors exit 2, print nothing on stdout and show the usage line on stderr.
    QTest::newRow("autostart alone")
        << false << QStringList() << words("autostart") << 2 << "" << usage;
    QTest::newRow("no such word") << false << QStringList() << words("autostart enable") << 2 << ""
                                  << usage;
    QTest::newRow("on with an operand")
        << false << QStringList() << words("autostart on now") << 2 << "" << usage;
}

void TestAutostartCommand::commands() {
    QFETCH(bool, system);
    QFETCH(QStringList, before);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, errHas);
    if (system)
        QVERIFY(put(systemEntry(), "[Desktop Entry]\nType=Application\nName=Z\nExec=\"" +
                                       QFile::encodeName(program()) + "\"\n"));
    for (const QString& line : before)
        QCOMPARE(run(line.split(u' ')).code, std::optional<int>(0));

    const test::CommandResult r = run(args);
    QCOMPARE(r.code, std::optional<int>(code));
    QCOMPARE(r.out, expand(out));
    if (errHas.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
}

void TestAutostartCommand::programGoneSaysHowToFix() {
    QCOMPARE(run(words("autostart on")).code, std::optional<int>(0));
    // Once the program is gone, status still exits 0 but reports the entry disabled and says how
    // to register again.
    QVERIFY(QFile::remove(program()));
    const test::CommandResult r = run(words("autostart status"));
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.out, expand(QStringLiteral("無効\t{entry}\t{program}\t起動するプログラムがありま"
                                          "せん。zentalo autostart on で登録し直して下さい。\n")));
}

void TestAutostartCommand::unwritableFolderFails() {
    const QString folder = QFileInfo(entry()).absolutePath();
    // A plain file where the autostart folder belongs makes writing the entry fail: exit code 1,
    // nothing on stdout, and the folder named on stderr.
    QVERIFY(put(folder, "not a folder"));
    const test::CommandResult r = run(words("autostart on"));
    QCOMPARE(r.code, std::optional<int>(1));
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(folder), qPrintable(r.err));
}

// Without a program named by the caller, the entry starts the running one,
// by its absolute path.
void TestAutostartCommand::startsThisProgramByDefault() {
    // test::runCommand passes no program, so the entry must name
    // QCoreApplication::applicationFilePath().
    QCOMPARE(test::runCommand(words("autostart on")).code, std::optional<int>(0));
    const test::CommandResult r = test::runCommand(words("autostart status"));
    QCOMPARE(r.out, QStringLiteral("有効\t%1\t%2\tログイン時に起動します。\n")
                        .arg(entry(), QCoreApplication::applicationFilePath()));
}

QTEST_GUILESS_MAIN(TestAutostartCommand)
#include "tst_autostartcommand.moc"
