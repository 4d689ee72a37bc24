/*
 * Runs the built program as a separate process, the way a script would, and judges it only by exit
 * code and by stdout and stderr bytes. zentalo() strips the display and locale variables, sets
 * LANG=C.UTF-8, and can redirect stdout to a file or add locale settings; finished() waits for the
 * process and collects its result. init and cleanup give each test function a new TempXdg, and the
 * child inherits that environment. The tests cover exit codes 0, 1 and 2, writing while another
 * handle holds the store, an output device that is full, stdin conversion, PNG graphs,
 * decimal-comma locales and arguments that are not UTF-8.
 */
#include "DataPaths.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QImage>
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
    void convertsStdinWithoutADisplay();
    void decimalCommaLocale_data();
    void decimalCommaLocale();
    void argumentThatIsNotUtf8_data();
    void argumentThatIsNotUtf8();
    void graphIntoPng_data();
    void graphIntoPng();
    void graphToAFolderThatIsNotThere();
    void everyGraph_data();
    void everyGraph();

private:
    // The default code -1 is what a run that timed out or crashed reports, so it never matches an
    // expected status.
    struct Result {
        int code = -1;
        QByteArray out;
        QByteArray err;
    };
    static Result zentalo(const QStringList& args, const QString& outputFile = {},
                          const QStringList& locale = {});
    static Result finished(QProcess& process);

    // init creates it and cleanup releases it, so each test function starts with a new one.
    std::unique_ptr<test::TempXdg> m_xdg;
};

// `locale`: "NAME=value" settings of the locale on top of LANG=C.UTF-8.
TestCommandLineProcess::Result TestCommandLineProcess::zentalo(const QStringList& args,
                                                               const QString& outputFile,
                                                               const QStringList& locale) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // the test's XDG folders
    // Without these removals the child could reach a display, or pick up the caller's LC_ALL,
    // which outranks LANG and every locale row.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Each setting splits at its first '=': "LC_ALL=de_DE.UTF-8" gives the name LC_ALL and the
    // value de_DE.UTF-8. Taking the section from field 1 onward keeps any later '=' in the value.
    for (const QString& setting : locale)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(env);
    // With stdout going to a file there is nothing to read back, so out stays empty; the /dev/full
    // test relies on this.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(ZENTALO_BINARY), args);
    return finished(process);
}

TestCommandLineProcess::Result TestCommandLineProcess::finished(QProcess& process) {
    // Waits thirty seconds at most; a timeout or an abnormal exit yields the default Result.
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
    // Exit 1 is for a well-formed request whose key is absent: stdout stays empty and stderr says
    // why.
    QTest::newRow("absent value") << QStringList{"settings", "get", "Settings", "KIDOU_Top"} << 1
                                  << QByteArray() << false;
    // Exit 2 is for usage errors, such as a get missing its key or a subcommand that does not
    // exist.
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
    // This handle stays open through all the child's runs and stands in for the resident program.
    auto resident = SettingsStore::open(paths::settingsFile());
    resident->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));

    Result r = zentalo({"settings", "set", "コメント", "本文", "𠮷野家で会議"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    // The handle opened earlier reads the child's write, including Japanese section and key names
    // and a character outside the Basic Multilingual Plane.
    QCOMPARE(resident->read(QStringLiteral("コメント"), QStringLiteral("本文")),
             QStringLiteral("𠮷野家で会議"));

    r = zentalo({"settings", "get", "コメント", "本文"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("𠮷野家で会議\n"));
    r = zentalo({"settings", "list"});
    QCOMPARE(r.code, 0);
    // list prints one tab-separated section, key and value per line, and the earlier entry is
    // still there beside the new one.
    QCOMPARE(r.out, QByteArray("Settings\tKIDOU_Top\t120\nコメント\t本文\t𠮷野家で会議\n"));
}

void TestCommandLineProcess::unwritableOutputIsAFailure() {
    SettingsStore::open(paths::settingsFile())
        ->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));
    // Writes to /dev/full fail for lack of space; the program must report that as exit 1 with a
    // message rather than succeed silently.
    const Result r = zentalo({"settings", "list"}, QStringLiteral("/dev/full"));
    QCOMPARE(r.code, 1);
    QVERIFY(!r.err.isEmpty());
}

// A text command reads stdin and writes its result byte for byte, with no
// display to be had.
void TestCommandLineProcess::convertsStdinWithoutADisplay() {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    // The expected output has the ASCII letters upper-cased, while the CRLF endings and the
    // non-ASCII bytes between them stay as they were.
    process.start(QStringLiteral(ZENTALO_BINARY), {"convert", "MnuOomoji"});
    process.write("ab\r\n\xF0\x9F\x98\x80x\r\n");
    // Closing stdin gives the command its end of input; without it the wait in finished() would
    // run out.
    process.closeWriteChannel();
    const Result r = finished(process);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("AB\r\n\xF0\x9F\x98\x80X\r\n"));
}

void TestCommandLineProcess::graphIntoPng_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>(
        "barEndPx"); // the 50-hour bar of this month, from the plot's left; 0: no file
    // Level 3 is stored: 50 of 200 hours, a quarter of 7260 twips.
    QTest::newRow("stored level") << QStringList{} << 0 << 121;
    // Level 2 halves the scale: 50 of 100 hours is 3630 twips, 242 pixels at 15 twips a pixel.
    // Level 3 gives 1815 twips, 121 pixels.
    QTest::newRow("level asked for") << QStringList{"--level", "2"} << 0 << 242;
    // Invalid levels and unknown options exit 2, and no file is written.
    QTest::newRow("level out of range") << QStringList{"--level", "5"} << 2 << 0;
    QTest::newRow("level not a number") << QStringList{"--level", "x"} << 2 << 0;
    QTest::newRow("unknown option") << QStringList{"--svg"} << 2 << 0;
}

// The graph drawn as its window draws it, by a process without a display.
void TestCommandLineProcess::graphIntoPng() {
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(int, barEndPx);
    {
        auto store = SettingsStore::open(paths::settingsFile());
        const QDate today = QDate::currentDate();
        // The key is year_month without padding, e.g. "2002_6", for today's month. The value is
        // 50/24 days, i.e. 50 hours, because the store counts in days.
        store->write(QStringLiteral("Data"),
                     QStringLiteral("%1_%2").arg(today.year()).arg(today.month()),
                     QString::number(50.0 / 24, 'g', 15));
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Graph_Lebel"),
                     QStringLiteral("3"));
    }
    const QString file =
        QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("m.png"));
    const Result r = zentalo(QStringList{"graph", "monthly", "--png", file} + options);
    QCOMPARE(r.code, code);
    QCOMPARE(QFileInfo::exists(file), barEndPx != 0);
    if (!barEndPx)
        return;
    QImage image(file);
    QCOMPARE(image.size(), QSize(586, 386));
    // The bar starts at x 1470 twips, 98 pixels; the area drawn at 105.
    const int y = (1470 + 112 - 105) / 15;
    const int left = 98 - 7;
    const QRgb bar = qRgb(0, 192, 192);
    // Probes one pixel inside each end of the bar and one just past its end, so a bar too short or
    // too long fails.
    QCOMPARE(image.pixel(left + 1, y), bar);
    QCOMPARE(image.pixel(left + barEndPx - 1, y), bar);
    QVERIFY(image.pixel(left + barEndPx + 1, y) != bar);
}

void TestCommandLineProcess::everyGraph_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("size"); // empty: no file
    // 1: drawn, with the damaged value named.
    QTest::newRow("runs") << QStringList{"runs"} << 1 << QSize(556, 392);
    QTest::newRow("runs at level 5") << QStringList{"runs", "--level", "5"} << 1 << QSize(556, 392);
    // Level 6 is out of range for runs, where 5 is accepted; the result is exit 2 and no file.
    QTest::newRow("runs at level 6") << QStringList{"runs", "--level", "6"} << 2 << QSize();
    QTest::newRow("hours") << QStringList{"hours"} << 1 << QSize(584, 384);
    // The hours graph takes no --level, so passing one is a usage error.
    QTest::newRow("hours have no level") << QStringList{"hours", "--level", "1"} << 2 << QSize();
    QTest::newRow("unknown graph") << QStringList{"pie"} << 2 << QSize();
}

void TestCommandLineProcess::everyGraph() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QSize, size);
    // A damaged history entry is drawn as none and named; the picture is
    // still written, and the status says not everything could be read.
    SettingsStore::open(paths::settingsFile())
        ->write(QStringLiteral("PastDate"), QStringLiteral("Past2"), QStringLiteral("x"));
    const QString file =
        QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("g.png"));
    // --png and its path go right after the graph kind, e.g. "runs --png g.png --level 5".
    args.insert(1, QStringLiteral("--png"));
    args.insert(2, file);
    const Result r = zentalo(QStringList{"graph"} + args);
    QCOMPARE(r.code, code);
    // An empty QSize marks the rows where no file may appear.
    QCOMPARE(QFileInfo::exists(file), !size.isEmpty());
    if (!size.isEmpty()) {
        QCOMPARE(QImage(file).size(), size);
        // stderr names the damaged entry in the form [section] key = "value".
        QVERIFY2(r.err.contains("[PastDate] Past2 = \"x\""), r.err.constData());
    }
}

void TestCommandLineProcess::graphToAFolderThatIsNotThere() {
    // The exit is 1, not 2: the arguments are valid and only the write fails, with the path named
    // in stderr.
    const Result r = zentalo({"graph", "monthly", "--png", "/nonexistent/folder/m.png"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("/nonexistent/folder/m.png"));
}

// The stored texts always have "." as the point: a decimal-comma locale must
// neither fail to read them nor write them any other way.
void TestCommandLineProcess::decimalCommaLocale_data() {
    QTest::addColumn<QStringList>("locale");
    QTest::newRow("LC_ALL") << QStringList{"LC_ALL=de_DE.UTF-8"};
    QTest::newRow("LC_NUMERIC") << QStringList{"LC_NUMERIC=de_DE.UTF-8"};
    QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"};
}

void TestCommandLineProcess::decimalCommaLocale() {
    QFETCH(QStringList, locale);
    const QString s = QStringLiteral("Settings");
    // lastStart is 06-24 08:00. Start is a day and an hour later, 06-25 09:00, and the end is half
    // a day after lastStart, 20:00. That makes a 12 h run and 13 h idle, and 1.5 days over 2 gives
    // an 18 h average.
    const double lastStart = ole::fromDateTime(QDateTime(QDate(2002, 6, 24), QTime(8, 0)));
    {
        auto store = SettingsStore::open(paths::settingsFile());
        store->writeDate(s, QStringLiteral("KIDOU_Time"), lastStart + 1 + 1.0 / 24);
        store->writeDate(s, QStringLiteral("KIDOU_LastTime1"), lastStart);
        store->writeDate(s, QStringLiteral("KIDOU_EndTime"), lastStart + 0.5);
        store->writeDouble(QStringLiteral("Data"), QStringLiteral("KIDOU_Average"), 1.5);
        store->writeInt(QStringLiteral("Data"), QStringLiteral("KIDOU_AverageDivideTime"), 2);
    }
    const QByteArray stored =
        SettingsStore::open(paths::settingsFile())->read(s, QStringLiteral("KIDOU_Time")).toUtf8();
    // Checks that the stored date uses a point, so the child has to read '.' texts under every
    // locale row.
    QVERIFY2(stored.contains('.'), stored.constData());

    Result r = zentalo({"status"}, {}, locale);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    for (const char* row : {"前回稼動時間\t12時間00分00秒\n", "前回非稼動時間\t13時間00分00秒\n",
                            "平均稼動時間\t18時間00分00秒\n", "起動回数\t2回\n"})
        QVERIFY2(r.out.contains(row), r.out.constData());

    // Lower-case section and key names still find Settings/KIDOU_Time, and the text comes back
    // byte for byte as stored.
    r = zentalo({"settings", "get", "settings", "kidou_time"}, {}, locale);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, stored + '\n');

    r = zentalo({"settings", "list", "Data"}, {}, locale);
    QCOMPARE(r.code, 0);
    // Values print as stored, "1.5" and not "1,5", whatever the locale.
    QCOMPARE(r.out, QByteArray("Data\tKIDOU_Average\t1.5\nData\tKIDOU_AverageDivideTime\t2\n"));
}

// Bytes that are not UTF-8 cannot come through QProcess: the shell makes them.
void TestCommandLineProcess::argumentThatIsNotUtf8_data() {
    QTest::addColumn<QString>("printf"); // the value, as printf(1) escapes
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("Latin-1") << QStringLiteral("caf\\351") << QByteArray("caf\\xE9");
    QTest::newRow("lone byte") << QStringLiteral("\\377") << QByteArray("\\xFF");
    QTest::newRow("cut-off sequence") << QStringLiteral("\\344\\274") << QByteArray("\\xE4\\xBC");
}

void TestCommandLineProcess::argumentThatIsNotUtf8() {
    QFETCH(QString, printf);
    QFETCH(QByteArray, shown);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    // In sh -c the word after the script becomes $0, so exec runs the binary with the printf
    // output as its last argument.
    process.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" settings set Comment Text \"$(printf '%1')\"").arg(printf),
         QStringLiteral(ZENTALO_BINARY)});
    const Result r = finished(process);
    // Exit 2 with empty stdout; stderr must name UTF-8 and show each bad byte as \xHH.
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("UTF-8") && r.err.contains(shown), r.err.constData());
    // The rejected argument must leave no settings file behind.
    QVERIFY(!QFile::exists(paths::settingsFile()));
}

QTEST_GUILESS_MAIN(TestCommandLineProcess)
#include "tst_commandlineprocess.moc"
