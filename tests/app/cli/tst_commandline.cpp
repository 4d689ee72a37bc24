/*
 * Drives the zentalo command line, mostly the settings subcommands, against a settings database in
 * a fresh TempXdg made in init and dropped in cleanup. Most cases call runCommand with a
 * QStringList and check exit code, stdout and stderr: 0 for done, 1 for nothing found or a file
 * problem, 2 for a usage or argument error. argumentsMustBeUtf8 calls runCommandLine directly with
 * raw bytes. contents reads the database back through SettingsStore to see what a command changed,
 * and files snapshots every byte under the TempXdg root to prove that looking commands change
 * nothing.
 */
#include "CommandLine.h"
#include "DataPaths.h"
#include "FakeClock.h"
#include "RunCommand.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noSubcommandStartsTheResidentProgram();
    void commands_data();
    void commands();
    void helpNamesEveryCommand();
    void lookingCreatesNoDatabase_data();
    void lookingCreatesNoDatabase();
    void looksLeaveEveryByte_data();
    void looksLeaveEveryByte();
    void listEscapesControlCharacters_data();
    void listEscapesControlCharacters();
    void argumentsMustBeUtf8_data();
    void argumentsMustBeUtf8();
    void corruptDatabaseIsReportedAndUntouched_data();
    void corruptDatabaseIsReportedAndUntouched();
    void uncreatableFolderIsReported();
    void busyDatabase();

private:
    using Result = test::CommandResult;
    // Almost every case goes through runCommand; argumentsMustBeUtf8 alone calls runCommandLine
    // itself.
    static Result run(const QStringList& args) { return test::runCommand(args); }
    static QStringList contents(); // "section|key|value", in list order
    static QMap<QString, QByteArray> files(const QString& root); // path -> bytes ("/" for folders)

    // A fresh one per test function, through init and cleanup.
    std::unique_ptr<test::TempXdg> m_xdg;
};

namespace {

// A value with every character that could break a line-per-entry listing.
const QString kComment = QStringLiteral("会議中\t2F\\A\n戻り 15:00");

// Listed in the order contents() returns, Comment before Settings and KIDOU_Left before KIDOU_Top,
// though commands() writes them the other way round.
const QStringList kSeed{QStringLiteral("Comment|KIDOU_Comment_Text|") + kComment,
                        QStringLiteral("Settings|KIDOU_Left|300"),
                        QStringLiteral("Settings|KIDOU_Top|120")};

// Usage errors are recognized by this heading on stderr.
const char kUsageHeading[] = "使い方: zentalo";

} // namespace

// Walks root recursively, hidden and system entries included, so a journal or WAL file cannot slip
// past. Each path maps to its bytes, "/" for a folder and "?" for a file it cannot open. Comparing
// two snapshots shows any file or folder added, removed or changed.
QMap<QString, QByteArray> TestCommandLine::files(const QString& root) {
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QFile file(info.filePath());
        found[info.filePath()] = info.isDir()
                                     ? QByteArray("/")
                                     : (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return found;
}

QStringList TestCommandLine::contents() {
    QStringList lines;
    const auto entries = SettingsStore::open(paths::settingsFile())->list();
    for (const SettingsEntry& e : entries)
        lines << e.section + u'|' + e.key + u'|' + e.value;
    return lines;
}

void TestCommandLine::init() {
    m_xdg = std::make_unique<test::TempXdg>();
}

void TestCommandLine::cleanup() {
    m_xdg.reset();
}

void TestCommandLine::noSubcommandStartsTheResidentProgram() {
    // With no arguments r.code is an empty optional instead of an exit code, nothing is printed,
    // and no settings file appears.
    const Result r = run({});
    QVERIFY(!r.code);
    QVERIFY(r.out.isEmpty() && r.err.isEmpty());
    QVERIFY(!QFile::exists(paths::settingsFile()));
}

void TestCommandLine::commands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errHas"); // empty: nothing on stderr
    QTest::addColumn<QStringList>("after");

    // Splits on single spaces, so the rows with an empty or blank argument spell their QStringList
    // out instead.
    const auto args = [](const char* line) { return QString::fromUtf8(line).split(u' '); };
    // Adds the expected line and sorts case-insensitively, matching the order contents() returns.
    const auto with = [](QStringList lines, const QString& line) {
        lines << line;
        lines.sort(Qt::CaseInsensitive);
        return lines;
    };
    // Drops every line with the prefix: "Settings|KIDOU_Top" removes one key, "Settings|" a whole
    // section.
    const auto without = [](QStringList lines, const QString& prefix) {
        lines.removeIf([&](const QString& l) { return l.startsWith(prefix); });
        return lines;
    };
    // list escapes values so one entry stays one line: kComment's tab, backslash and line feed
    // become backslash-t, a doubled backslash and backslash-n.
    const QString listed =
        QStringLiteral("Comment\tKIDOU_Comment_Text\t会議中\\t2F\\\\A\\n戻り 15:00\n"
                       "Settings\tKIDOU_Left\t300\nSettings\tKIDOU_Top\t120\n");

    // ZENTALO_VERSION is joined to the literals around it, so the expected line follows whatever
    // version the build defines.
    QTest::newRow("version") << args("--version") << 0 << "Windows ZENTALO " ZENTALO_VERSION "\n"
                             << "" << kSeed;
    QTest::newRow("get") << args("settings get Settings KIDOU_Top") << 0 << "120\n"
                         << "" << kSeed;
    // Section and key match regardless of case; the value comes back exactly as stored, escapes
    // and all.
    QTest::newRow("get ignores case") << args("settings get SETTINGS kidou_top") << 0 << "120\n"
                                      << "" << kSeed;
    QTest::newRow("get prints the value as stored")
        << args("settings get comment kidou_comment_text") << 0 << kComment + u'\n' << "" << kSeed;
    // A missing key or section exits 1 and names the missing part on stderr, and the database
    // stays as kSeed.
    QTest::newRow("get absent key") << args("settings get Settings KIDOU_Nope") << 1 << ""
                                    << "KIDOU_Nope" << kSeed;
    QTest::newRow("get absent section") << args("settings get Nope KIDOU_Top") << 1 << ""
                                        << "Nope" << kSeed;

    QTest::newRow("set new") << args("settings set Settings KIDOU_TorB 1") << 0 << ""
                             << "" << with(kSeed, QStringLiteral("Settings|KIDOU_TorB|1"));
    // Setting under another case changes the existing entry, whose spelling stays
    // Settings|KIDOU_Top. The -300 after the key is taken as the value, not as an option.
    QTest::newRow("set keeps the first spelling, a leading minus is a value")
        << args("settings set settings kidou_top -300") << 0 << ""
        << ""
        << with(without(kSeed, QStringLiteral("Settings|KIDOU_Top")),
                QStringLiteral("Settings|KIDOU_Top|-300"));
    // An empty value is stored, while an empty section or a blank key further down is a usage
    // error.
    QTest::newRow("set empty value")
        << QStringList{"settings", "set", "Settings", "KIDOU_ForeColor", ""} << 0 << ""
        << "" << with(kSeed, QStringLiteral("Settings|KIDOU_ForeColor|"));
    QTest::newRow("set Japanese") << args("settings set コメント 本文 𠮷野家で会議") << 0 << ""
                                  << ""
                                  << with(kSeed, QStringLiteral("コメント|本文|𠮷野家で会議"));

    QTest::newRow("list all, one line each") << args("settings list") << 0 << listed << "" << kSeed;
    QTest::newRow("list a section") << args("settings list SETTINGS") << 0
                                    << "Settings\tKIDOU_Left\t300\nSettings\tKIDOU_Top\t120\n"
                                    << "" << kSeed;
    // Listing an absent section prints nothing and still exits 0, unlike get and delete.
    QTest::newRow("list absent section") << args("settings list Nope") << 0 << ""
                                         << "" << kSeed;

    // Delete ignores case too, for a key and for a whole section.
    QTest::newRow("delete key") << args("settings delete settings KIDOU_TOP") << 0 << ""
                                << "" << without(kSeed, QStringLiteral("Settings|KIDOU_Top"));
    QTest::newRow("delete section") << args("settings delete SETTINGS") << 0 << ""
                                    << "" << without(kSeed, QStringLiteral("Settings|"));
    QTest::newRow("delete absent section") << args("settings delete Nope") << 1 << ""
                                           << "Nope" << kSeed;
    QTest::newRow("delete absent key") << args("settings delete Settings KIDOU_Nope") << 1 << ""
                                       << "KIDOU_Nope" << kSeed;

    const QString usage = QString::fromUtf8(kUsageHeading);
    // Every usage error exits 2, prints nothing on stdout, shows the usage heading on stderr and
    // leaves kSeed as it was.
    QTest::newRow("no such command") << args("frob") << 2 << "" << usage << kSeed;
    QTest::newRow("no such option") << args("--frob") << 2 << "" << usage << kSeed;
    QTest::newRow("settings alone") << args("settings") << 2 << "" << usage << kSeed;
    QTest::newRow("settings frob") << args("settings frob Settings") << 2 << "" << usage << kSeed;
    QTest::newRow("get without key") << args("settings get Settings") << 2 << "" << usage << kSeed;
    QTest::newRow("get with too much")
        << args("settings get Settings KIDOU_Top x") << 2 << "" << usage << kSeed;
    QTest::newRow("set without value")
        << args("settings set Settings KIDOU_Top") << 2 << "" << usage << kSeed;
    QTest::newRow("set empty section")
        << QStringList{"settings", "set", "", "K", "V"} << 2 << "" << usage << kSeed;
    QTest::newRow("set blank key")
        << QStringList{"settings", "set", "S", " ", "V"} << 2 << "" << usage << kSeed;
    QTest::newRow("list two sections")
        << args("settings list Settings Comment") << 2 << "" << usage << kSeed;
    QTest::newRow("delete nothing") << args("settings delete") << 2 << "" << usage << kSeed;
    QTest::newRow("version with more") << args("--version now") << 2 << "" << usage << kSeed;
}

void TestCommandLine::commands() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, errHas);
    QFETCH(QStringList, after);

    {
        // Seeded inside a block, so this store object is destroyed before the command runs.
        auto store = SettingsStore::open(paths::settingsFile());
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"),
                     QStringLiteral("120"));
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Left"),
                     QStringLiteral("300"));
        store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"), kComment);
    }
    // Confirms the seed first, so a mismatch afterwards comes from the command.
    QCOMPARE(contents(), kSeed);

    const Result r = run(args);
    QCOMPARE(r.code, std::optional<int>(code));
    QCOMPARE(r.out, out);
    // An empty errHas means stderr must be empty, not that any text is allowed.
    if (errHas.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
    QCOMPARE(contents(), after);
}

void TestCommandLine::helpNamesEveryCommand() {
    // Both spellings print the help on stdout, exit 0, and must contain each synopsis line.
    for (const char* option : {"--help", "-h"}) {
        const Result r = run({QString::fromLatin1(option)});
        QCOMPARE(r.code, std::optional<int>(0));
        QVERIFY(r.err.isEmpty());
        for (const char* synopsis :
             {"zentalo settings get SECTION KEY", "zentalo settings set SECTION KEY VALUE",
              "zentalo settings list [SECTION]", "zentalo settings delete SECTION [KEY]",
              "zentalo --version"})
            QVERIFY2(r.out.contains(QLatin1String(synopsis)), synopsis);
    }
}

void TestCommandLine::lookingCreatesNoDatabase_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // With no database, get and delete find nothing and exit 1, while list has nothing to print
    // and exits 0.
    QTest::newRow("get") << QStringList{"settings", "get", "Settings", "KIDOU_Top"} << 1;
    QTest::newRow("list") << QStringList{"settings", "list"} << 0;
    QTest::newRow("delete section") << QStringList{"settings", "delete", "Settings"} << 1;
    QTest::newRow("delete key") << QStringList{"settings", "delete", "Settings", "KIDOU_Top"} << 1;
}

void TestCommandLine::lookingCreatesNoDatabase() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const Result r = run(args);
    QCOMPARE(r.code, std::optional<int>(code));
    QVERIFY(r.out.isEmpty());
    // Not even a folder may appear under the config home after a look at an absent database.
    QCOMPARE(QDir(m_xdg->configHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// Every command that only looks, on a database that is absent, an empty file
// (SQLite's own empty database) or a saved one: afterwards every file and
// folder is as it was, byte for byte, and nothing was added (no schema, no
// journal, no WAL or shared-memory file, no folder).
void TestCommandLine::looksLeaveEveryByte_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("store");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    // status ends with the start count: 0回 for an absent or empty store, 2回 for the saved one.
    const QString firstUse = QStringLiteral("起動回数\t0回\n");
    const QString saved = QStringLiteral("起動回数\t2回\n");
    // history with nothing stored still prints 35 numbered rows with three empty fields each, for
    // absent, empty and saved stores alike.
    QString noHistory;
    for (int k = 1; k <= 35; ++k)
        noHistory += QString::number(k) + QStringLiteral("\t\t\t\n");
    // One command with its expected code and output, once for an absent or empty store and once
    // for the saved one.
    struct Look {
        const char* name;
        QStringList args;
        int codeWithout;
        QString outWithout;
        int codeSaved;
        QString outSaved;
    };
    const Look looks[] = {
        {"get", {"settings", "get", "Settings", "KIDOU_Top"}, 1, {}, 0, QStringLiteral("120\n")},
        {"list",
         {"settings", "list", "Settings"},
         0,
         {},
         0,
         QStringLiteral("Settings\tKIDOU_EndTime\t37431.75\nSettings\tKIDOU_LastTime1\t37431.25\n"
                        "Settings\tKIDOU_Top\t120\n")},
        {"status", {"status"}, 0, firstUse, 0, saved},
        {"history", {"history"}, 0, noHistory, 0, noHistory},
        {"log", {"log", "2002_6"}, 1, {}, 1, {}},
        {"delete absent section", {"settings", "delete", "Nope"}, 1, {}, 1, {}},
        {"delete absent key", {"settings", "delete", "Settings", "Nope"}, 1, {}, 1, {}},
    };
    // Each look yields three rows named like "get, absent": 7 looks give 21 rows.
    for (const Look& look : looks) {
        for (const char* store : {"absent", "empty", "saved"}) {
            const bool isSaved = qstrcmp(store, "saved") == 0;
            QTest::addRow("%s, %s", look.name, store)
                << look.args << QString::fromLatin1(store)
                << (isSaved ? look.codeSaved : look.codeWithout)
                << (isSaved ? look.outSaved : look.outWithout);
        }
    }
}

void TestCommandLine::looksLeaveEveryByte() {
    QFETCH(QStringList, args);
    QFETCH(QString, store);
    QFETCH(int, code);
    QFETCH(QString, out);
    const QString path = paths::settingsFile();
    // empty and saved both start from a zero-byte file; absent does not even create the folder.
    if (store != QLatin1String("absent")) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (store == QLatin1String("saved")) {
        // A previous run that is longer than the stored longest: the panel
        // would write it back as the new longest, a look must not.
        auto writer = SettingsStore::open(path);
        // The writer is destroyed at the end of this block, before the snapshot below is taken.
        const QString s = QStringLiteral("Settings");
        const QString d = QStringLiteral("Data");
        writer->write(s, QStringLiteral("KIDOU_Top"), QStringLiteral("120"));
        writer->write(s, QStringLiteral("KIDOU_LastTime1"), QStringLiteral("37431.25"));
        // EndTime minus LastTime1 is 0.5, twice the stored longest of 0.25. status prints
        // 12時間00分00秒 for it, so 1.0 is a day in these values.
        writer->write(s, QStringLiteral("KIDOU_EndTime"), QStringLiteral("37431.75"));
        writer->write(d, QStringLiteral("KIDOU_MostLongTime"), QStringLiteral("0.25"));
        writer->write(d, QStringLiteral("KIDOU_Average"), QStringLiteral("1.5"));
        writer->write(d, QStringLiteral("KIDOU_AverageDivideTime"), QStringLiteral("2"));
    }
    // Snapshot of the whole TempXdg tree, taken after seeding, to compare with the state after the
    // run.
    const auto before = files(m_xdg->root());

    const Result r = run(args);
    QCOMPARE(r.code, std::optional<int>(code));
    // status's earlier lines are not pinned here; only its ending and, for the saved store, the
    // longest run are checked.
    if (args.first() == QLatin1String("status")) {
        QVERIFY2(r.out.endsWith(out), qPrintable(r.out));
        if (store == QLatin1String("saved"))
            QVERIFY2(r.out.contains(QStringLiteral("最長稼動時間\t12時間00分00秒\n")),
                     qPrintable(r.out));
    } else {
        QCOMPARE(r.out, out);
    }
    // Looking at an absent or empty store is not reported as a problem with the settings file.
    QVERIFY2(!r.err.contains(path), qPrintable(r.err));
    // Equal byte for byte and entry for entry: the look wrote, added and removed nothing.
    QCOMPARE(files(m_xdg->root()), before);
}

void TestCommandLine::listEscapesControlCharacters_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("listed");
    // Control characters without a short escape become backslash-x with two uppercase hex digits,
    // C0 characters, DEL and the C1 character 0x85 alike. Tab, line feed, carriage return and
    // backslash keep their short escapes.
    QTest::newRow("escape sequence")
        << QStringLiteral("\x1B[2J消えた") << QStringLiteral("\\x1B[2J消えた");
    QTest::newRow("nul") << QString(QChar(0)) + u'a' << QStringLiteral("\\x00a");
    QTest::newRow("bell, backspace, form feed, vertical tab")
        << QStringLiteral("\a\b\f\v") << QStringLiteral("\\x07\\x08\\x0C\\x0B");
    QTest::newRow("delete") << QStringLiteral("a\x7F") << QStringLiteral("a\\x7F");
    QTest::newRow("next line (C1)")
        << QStringLiteral("a") + QChar(0x85) + u'b' << QStringLiteral("a\\x85b");
    QTest::newRow("tab, line feed, return, backslash as before")
        << QStringLiteral("\t\n\r\\") << QStringLiteral("\\t\\n\\r\\\\");
    // Printable characters pass unchanged, half-width kana and a character outside the BMP
    // included.
    QTest::newRow("printable text is left alone")
        << QStringLiteral("会議 15:00 ｶﾅ ～ 𠮷") << QStringLiteral("会議 15:00 ｶﾅ ～ 𠮷");
}

void TestCommandLine::listEscapesControlCharacters() {
    QFETCH(QString, value);
    QFETCH(QString, listed);
    // In names as in values.
    SettingsStore::open(paths::settingsFile())
        ->write(QStringLiteral("S") + value, QStringLiteral("K") + value, value);
    const Result r = run({"settings", "list"});
    QCOMPARE(r.code, std::optional<int>(0));
    // %1 fills section, key and value alike, after their S and K prefixes, so the escaping is
    // checked in all three fields.
    QCOMPARE(r.out, QStringLiteral("S%1\tK%1\t%1\n").arg(listed));
}

void TestCommandLine::argumentsMustBeUtf8_data() {
    // Raw bytes, since a QStringList would already have decoded them before the command line saw
    // them.
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errHas");
    const QByteArray set("set");
    QTest::newRow("Latin-1 value")
        << QList<QByteArray>{"settings", set, "Comment", "Text", "caf\xE9"} << 2 << "caf\\xE9";
    QTest::newRow("Shift_JIS value")
        << QList<QByteArray>{"settings", set, "Comment", "Text", "\x89\xEF\x8B\x63"} << 2
        << "\\x89\\xEF\\x8Bc";
    QTest::newRow("cut-off sequence at the end")
        << QList<QByteArray>{"settings", set, "Comment", "Text", "\xE4\xBC"} << 2 << "\\xE4\\xBC";
    QTest::newRow("overlong slash")
        << QList<QByteArray>{"settings", set, "Comment", "\xC0\xAF", "x"} << 2 << "\\xC0\\xAF";
    QTest::newRow("encoded surrogate")
        << QList<QByteArray>{"settings", set, "\xED\xA0\x80", "Text", "x"} << 2
        << "\\xED\\xA0\\x80";
    // A get, which only looks, is rejected the same way with 2.
    QTest::newRow("in a look") << QList<QByteArray>{"settings", "get", "Comment", "\xFF"} << 2
                               << "\\xFF";
    QTest::newRow("UTF-8 goes through")
        << QList<QByteArray>{"settings", set, "コメント", "本文", "𠮷野家で会議"} << 0 << "";
}

void TestCommandLine::argumentsMustBeUtf8() {
    QFETCH(QList<QByteArray>, args);
    QFETCH(int, code);
    QFETCH(QString, errHas);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // runCommandLine gets the clock through its first argument and writes to the two QTextStreams,
    // so output is caught without runCommand.
    const FakeClock clock;
    QCOMPARE(runCommandLine({clock}, args, outStream, errStream), std::optional<int>(code));
    QCOMPARE(out, QString());
    // A valid argument list stores exactly the one entry and says nothing.
    if (code == 0) {
        QCOMPARE(err, QString());
        QCOMPARE(contents(), QStringList{QStringLiteral("コメント|本文|𠮷野家で会議")});
        return;
    }
    QVERIFY2(err.contains(QLatin1String("UTF-8")) && err.contains(errHas), qPrintable(err));
    // The rejected bytes are never shown as U+FFFD replacement characters.
    QVERIFY(!err.contains(QChar::ReplacementCharacter));
    // Nothing was written with a guessed text.
    QVERIFY(!QFile::exists(paths::settingsFile()));
}

void TestCommandLine::corruptDatabaseIsReportedAndUntouched_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("get") << QStringList{"settings", "get", "Settings", "KIDOU_Top"};
    QTest::newRow("set") << QStringList{"settings", "set", "Settings", "KIDOU_Top", "1"};
    QTest::newRow("list") << QStringList{"settings", "list"};
    QTest::newRow("delete") << QStringList{"settings", "delete", "Settings"};
}

void TestCommandLine::corruptDatabaseIsReportedAndUntouched() {
    QFETCH(QStringList, args);
    const QString path = paths::settingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // 21 bytes of text followed by 8192 x's: not the zero-byte file that counts as an empty
    // database.
    const QByteArray junk = QByteArray("not a database at all") + QByteArray(8192, 'x');
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    const Result r = run(args);
    // Every command, set included, exits 1 with the database path on stderr and nothing on stdout.
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(path), qPrintable(r.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is left byte for byte, and no -wal file is added beside it.
    QCOMPARE(file.readAll(), junk);
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
}

void TestCommandLine::uncreatableFolderIsReported() {
    // A file stands where the program's settings folder would go.
    const QString folder = QFileInfo(paths::settingsFile()).absolutePath();
    // A plain file takes the folder's path, so the settings folder cannot be made.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Result r = run({"settings", "set", "Settings", "KIDOU_Top", "1"});
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY2(r.err.contains(folder), qPrintable(r.err));
    // The blocker is still a file afterwards: the command did not remove or replace it.
    QVERIFY(QFileInfo(folder).isFile());
}

void TestCommandLine::busyDatabase() {
    // The resident program is in the middle of a save.
    auto resident = SettingsStore::open(paths::settingsFile());
    resident->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));
    // The transaction stays open while 240 is written, so that value is not yet saved for other
    // readers.
    auto saving = std::make_unique<SettingsStore::Transaction>(*resident);
    resident->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("240"));

    // Reading goes on meanwhile and sees the last finished save.
    Result r = run({"settings", "get", "Settings", "KIDOU_Top"});
    // get still exits 0 and prints 120, the value from before the transaction.
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.out, QStringLiteral("120\n"));

    // A write waits for a while, then gives up and says why.
    r = run({"settings", "set", "Settings", "KIDOU_Left", "1"});
    // While the transaction is open, the set ends with exit 1 and the settings path on stderr.
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY2(r.err.contains(paths::settingsFile()), qPrintable(r.err));

    // Commit comes before reset; after that the same set succeeds.
    saving->commit();
    saving.reset();
    r = run({"settings", "set", "Settings", "KIDOU_Left", "1"});
    QCOMPARE(r.code, std::optional<int>(0));
    // The resident store reads the command's write, and its own committed 240 for KIDOU_Top.
    QCOMPARE(resident->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Left")),
             QStringLiteral("1"));
    QCOMPARE(resident->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top")),
             QStringLiteral("240"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
