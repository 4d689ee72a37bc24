#include "Autostart.h"
#include "TempXdg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

bool put(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An executable file at `path`, standing in for the installed program.
bool makeProgram(const QString& path) {
    return put(path, "#!/bin/sh\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

// Starting at login through the desktop's autostart entries: what is written
// reads back as the same program, the user's entry overrides the system's,
// and turning it off really is off.
class TestAutostart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void programPathsReadBack_data();
    void programPathsReadBack();
    void onThenOff();
    void systemEntryIsOverridden();
    void userEntryDecides_data();
    void userEntryDecides();
    void unwritableFolder_data();
    void unwritableFolder();
    void programGone();

private:
    QString program() const { return m_xdg->root() + QStringLiteral("/bin/zentalo"); }
    QString systemEntry() const {
        return m_xdg->root() + QStringLiteral("/xdg/autostart/zentalo.desktop");
    }

    std::unique_ptr<test::TempXdg> m_xdg;
    QByteArray m_savedDirs;
};

void TestAutostart::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_savedDirs = qgetenv("XDG_CONFIG_DIRS");
    // No test may see this machine's /etc/xdg/autostart.
    qputenv("XDG_CONFIG_DIRS",
            (m_xdg->root() + QStringLiteral("/none:") + m_xdg->root() + QStringLiteral("/xdg"))
                .toUtf8());
    QVERIFY(makeProgram(program()));
}

void TestAutostart::cleanup() {
    if (m_savedDirs.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", m_savedDirs);
    m_xdg.reset();
}

void TestAutostart::programPathsReadBack_data() {
    QTest::addColumn<QString>("name"); // of the program's folder
    QTest::newRow("plain") << QStringLiteral("bin2");
    QTest::newRow("space") << QStringLiteral("my programs");
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
    QTest::newRow("dollar and backtick") << QStringLiteral("$HOME `id`");
    QTest::newRow("backslash") << QStringLiteral("back\\slash\\\\twice");
    QTest::newRow("percent") << QStringLiteral("100% %f %%");
    QTest::newRow("shell characters") << QStringLiteral("a'b;c&d|e<f>g*h?i#j(k)~l");
    QTest::newRow("equals and brackets") << QStringLiteral("k=v [x]");
    QTest::newRow("Japanese") << QStringLiteral("経過時間 ソフト");
}

// Whatever the folder is called, the desktop starts exactly this program, and
// the entry is one the desktop's own checker accepts.
void TestAutostart::programPathsReadBack() {
    QFETCH(QString, name);
    const QString path = m_xdg->root() + u'/' + name + QStringLiteral("/zentalo");
    QVERIFY(makeProgram(path));
    QString error;
    QVERIFY2(autostart::enable(path, &error), qPrintable(error));

    const auto keys = autostart::readEntry(autostart::userEntryPath());
    QVERIFY(keys);
    QCOMPARE(autostart::execWords(keys->value(QStringLiteral("Exec"))), QStringList{path});
    QCOMPARE(keys->value(QStringLiteral("TryExec")), path);
    const autostart::Status s = autostart::status();
    QVERIFY(s.enabled);
    QCOMPARE(s.program, path);

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return;
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validator, {autostart::userEntryPath()});
    QVERIFY(check.waitForFinished());
    const QByteArray said = check.readAll();
    QVERIFY2(check.exitCode() == 0 && !said.contains("error"), said.constData());
}

void TestAutostart::onThenOff() {
    const QString entry = autostart::userEntryPath();
    QCOMPARE(entry, m_xdg->configHome() + QStringLiteral("/autostart/zentalo.desktop"));
    autostart::Status s = autostart::status();
    QVERIFY(!s.enabled);
    QCOMPARE(s.file, QString());

    // Readable by the desktop whatever umask the program was started with.
    const mode_t previous = ::umask(077);
    QString error;
    const bool enabled = autostart::enable(program(), &error);
    ::umask(previous);
    QVERIFY2(enabled, qPrintable(error));
    QCOMPARE(modeOf(entry), mode_t(0644));
    s = autostart::status();
    QVERIFY(s.enabled && s.programExists && !s.programMissing);
    QCOMPARE(s.file, entry);
    QCOMPARE(s.program, program());

    QCOMPARE(autostart::disable(program(), &error), autostart::DisableOutcome::Removed);
    QVERIFY(!QFile::exists(entry));
    s = autostart::status();
    QVERIFY(!s.enabled);
    QCOMPARE(s.file, QString());
    QCOMPARE(autostart::disable(program(), &error), autostart::DisableOutcome::AlreadyOff);
}

// A system entry cannot be deleted by the user: off writes a hidden user
// entry over it, on replaces that again.
void TestAutostart::systemEntryIsOverridden() {
    QVERIFY(put(systemEntry(), "[Desktop Entry]\nType=Application\nName=Windows ZENTALO\nExec=" +
                                   QFile::encodeName(program()) + "\n"));
    QCOMPARE(autostart::systemEntryPath(), systemEntry());
    autostart::Status s = autostart::status();
    QVERIFY(s.enabled);
    QCOMPARE(s.file, systemEntry());

    QString error;
    QCOMPARE(autostart::disable(program(), &error), autostart::DisableOutcome::Hidden);
    const auto keys = autostart::readEntry(autostart::userEntryPath());
    QVERIFY(keys);
    QCOMPARE(keys->value(QStringLiteral("Hidden")), QStringLiteral("true"));
    s = autostart::status();
    QVERIFY(!s.enabled && !s.programMissing);
    QCOMPARE(s.file, autostart::userEntryPath());

    QVERIFY2(autostart::enable(program(), &error), qPrintable(error));
    QVERIFY(autostart::status().enabled);

    // A system entry hidden by its own packager needs no hiding: off just
    // removes the user's entry.
    QVERIFY(put(systemEntry(), "[Desktop Entry]\nType=Application\nName=Z\nExec=" +
                                   QFile::encodeName(program()) + "\nHidden=true\n"));
    QCOMPARE(autostart::disable(program(), &error), autostart::DisableOutcome::Removed);
    QVERIFY(!QFile::exists(autostart::userEntryPath()));
    QVERIFY(!autostart::status().enabled);
}

void TestAutostart::userEntryDecides_data() {
    QTest::addColumn<QByteArray>("entry"); // %1: the program
    QTest::addColumn<bool>("enabled");
    const QByteArray head = "[Desktop Entry]\nType=Application\nName=Windows ZENTALO\nExec=%1\n";
    QTest::newRow("hidden") << head + "Hidden=true\n" << false;
    QTest::newRow("GNOME switch off") << head + "X-GNOME-Autostart-enabled=false\n" << false;
    QTest::newRow("hidden with spaces around the sign") << head + "Hidden = true\n" << false;
    QTest::newRow("GNOME switch on") << head + "X-GNOME-Autostart-enabled=true\n" << true;
    QTest::newRow("a translation does not hide it") << head + "Hidden[ja]=true\n" << true;
    QTest::newRow("another group does not hide it")
        << head + "\n[Desktop Action quit]\nName=Quit\nHidden=true\n"
        << true;
    QTest::newRow("a comment does not hide it") << head + "# Hidden=true\n" << true;
    QTest::newRow("arguments and a field code after the program")
        << QByteArray("# mine\n[Desktop Entry]\r\nType=Application\r\nExec = %1 --tray %U\r\n")
        << true;
    QTest::newRow("no desktop entry group")
        << QByteArray("[Something Else]\nType=Application\nExec=%1\n") << false;
}

// The user's entry decides, however it was written; `on` replaces whatever
// it said.
void TestAutostart::userEntryDecides() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, enabled);
    QVERIFY(put(systemEntry(), "[Desktop Entry]\nType=Application\nName=Z\nExec=" +
                                   QFile::encodeName(program()) + "\n"));
    QVERIFY(put(autostart::userEntryPath(), QString::fromUtf8(entry).arg(program()).toUtf8()));
    autostart::Status s = autostart::status();
    QCOMPARE(s.enabled, enabled);
    QCOMPARE(s.file, autostart::userEntryPath());
    QVERIFY(!s.programMissing);

    QString error;
    QVERIFY2(autostart::enable(program(), &error), qPrintable(error));
    s = autostart::status();
    QVERIFY(s.enabled);
    QCOMPARE(s.program, program());
}

void TestAutostart::unwritableFolder_data() {
    QTest::addColumn<bool>("readOnlyFolder"); // else a file stands where it goes
    QTest::newRow("a file where the folder goes") << false;
    QTest::newRow("a folder that cannot be written") << true;
}

// Nothing half-written is left behind, the old entry stays as it was, and
// the message names the place.
void TestAutostart::unwritableFolder() {
    QFETCH(bool, readOnlyFolder);
    const QString entry = autostart::userEntryPath();
    const QString folder = QFileInfo(entry).absolutePath();
    const QByteArray old = "[Desktop Entry]\nType=Application\nExec=/old/zentalo\nHidden=true\n";
    if (readOnlyFolder) {
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        QVERIFY(put(entry, old));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(put(folder, "not a folder"));
    }

    QString error;
    QVERIFY(!autostart::enable(program(), &error));
    QVERIFY2(error.contains(readOnlyFolder ? entry : folder), qPrintable(error));
    if (readOnlyFolder) {
        QCOMPARE(contents(entry), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"zentalo.desktop"});
        // Nor can it be removed.
        error.clear();
        QVERIFY(!autostart::disable(program(), &error));
        QVERIFY2(error.contains(entry), qPrintable(error));
        QCOMPARE(contents(entry), old);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        QCOMPARE(contents(folder), QByteArray("not a folder"));
    }
}

// An entry whose program was moved or removed starts nothing; status says so
// instead of claiming it is on.
void TestAutostart::programGone() {
    QString error;
    QVERIFY2(autostart::enable(program(), &error), qPrintable(error));
    QVERIFY(QFile::remove(program()));
    autostart::Status s = autostart::status();
    QVERIFY(!s.enabled && !s.programExists && s.programMissing);
    QCOMPARE(s.program, program());

    // Nor is a program that is not there written into an entry.
    QVERIFY(!autostart::enable(program(), &error));
    QVERIFY2(error.contains(program()), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
