/*
 * Tests that parseProgramArguments splits a command line into the Qt options it keeps for itself
 * (platform, display, session) and the subcommand words it passes on, and that it picks one of
 * three modes: Resident when no subcommand is left, Command when one is, and Wrong on a bad
 * option. Each row of words_data is a space-separated line that argv turns into byte words behind
 * a program name. words() parses that line and checks the mode and the fields, or for Wrong only
 * the error text. A separate test checks that subcommand bytes that are not UTF-8 come out
 * unchanged.
 */
#include "ProgramArguments.h"

#include <QtTest>

using namespace zentalo;
using Mode = ProgramArguments::Mode;

class TestProgramArguments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
    void bytesOfTheSubcommandStayAsGiven();
};

namespace {

// Builds the argv a process would get: "zentalo" first, then each space-separated word of line as
// UTF-8 bytes; runs of spaces give no empty words, so "" yields only the program name.
QList<QByteArray> argv(const QString& line) {
    QList<QByteArray> words{QByteArray("zentalo")};
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
        words << word.toUtf8();
    return words;
}

// Turns the parsed subcommand words back into one space-joined string, so a row can state them as
// they would be typed.
QString joined(const QList<QByteArray>& words) {
    QStringList texts;
    for (const QByteArray& word : words)
        texts << QString::fromUtf8(word);
    return texts.join(u' ');
}

} // namespace

void TestProgramArguments::words_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("command"); // the subcommand's words, or the error
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("session");

    // Modes go into the table as ints because the column is int; words() casts the parsed mode the
    // same way before comparing.
    const int resident = int(Mode::Resident);
    const int command = int(Mode::Command);
    const int wrong = int(Mode::Wrong);
    QTest::newRow("nothing") << "" << resident << ""
                             << ""
                             << ""
                             << "";
    // What a session manager and a user put in front of the program.
    QTest::newRow("restored session") << "-session 10d2a3f4e5_1700000000" << resident << ""
                                      << ""
                                      << ""
                                      << "10d2a3f4e5_1700000000";
    QTest::newRow("platform and display") << "-platform offscreen -display :7" << resident << ""
                                          << "offscreen"
                                          << ":7"
                                          << "";
    // The platform value is kept whole, including the settings after the colon.
    QTest::newRow("platform with its settings") << "-platform xcb:foo=1" << resident << ""
                                                << "xcb:foo=1"
                                                << ""
                                                << "";
    // "-style=fusion" and "-reverse" are accepted as Qt options but fill none of the three checked
    // fields; only the session value is recorded.
    QTest::newRow("style in one word") << "-style=fusion -reverse -session s" << resident << ""
                                       << ""
                                       << ""
                                       << "s";
    // Qt options are taken only ahead of the first subcommand word, so "settings list" goes to the
    // subcommand.
    QTest::newRow("Qt options before a subcommand")
        << "-platform offscreen -session s settings list" << command << "settings list"
        << "offscreen"
        << ""
        << "s";
    // The subcommand's own options stay its own, wherever they look like Qt's.
    QTest::newRow("subcommand options")
        << "lha a -m lh7 out.lzh -session" << command << "lha a -m lh7 out.lzh -session"
        << ""
        << ""
        << "";
    QTest::newRow("convert options")
        << "convert sort --descending" << command << "convert sort --descending"
        << ""
        << ""
        << "";
    QTest::newRow("help") << "--help" << command << "--help"
                          << ""
                          << ""
                          << "";
    // "-h" is expected to come through as "--help", the same words the long form gives.
    QTest::newRow("-h") << "-h" << command << "--help"
                        << ""
                        << ""
                        << "";
    QTest::newRow("version after a Qt option")
        << "-platform offscreen --version" << command << "--version"
        << "offscreen"
        << ""
        << "";
    // "--" ends Qt's options and is dropped itself, so "-x" becomes the subcommand even though it
    // starts with a dash.
    QTest::newRow("end of options") << "-- -x" << command << "-x"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("unknown option")
        << "-bogus" << wrong << "「-bogus」というオプションはありません。"
        << ""
        << ""
        << "";
    // The long and the single-dash unknown option expect the same message, and the following
    // "settings list" is not run: the mode is Wrong.
    QTest::newRow("unknown long option")
        << "--bogus settings list" << wrong << "「-bogus」というオプションはありません。"
        << ""
        << ""
        << "";
    // An empty error column means only that some error text must exist; its wording is not
    // checked.
    QTest::newRow("value missing") << "-session" << wrong << ""
                                   << ""
                                   << ""
                                   << "";
}

void TestProgramArguments::words() {
    QFETCH(QString, line);
    QFETCH(int, mode);
    QFETCH(QString, command);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, session);

    const ProgramArguments parsed = parseProgramArguments(argv(line));
    QCOMPARE(int(parsed.mode), mode);
    // For Wrong rows the command column holds the expected error, and platform, display and
    // session are left unchecked.
    if (parsed.mode == Mode::Wrong) {
        QVERIFY(!parsed.error.isEmpty());
        if (!command.isEmpty())
            QCOMPARE(parsed.error, command);
        return;
    }
    QCOMPARE(joined(parsed.command), command);
    QCOMPARE(parsed.platform, platform);
    QCOMPARE(parsed.display, display);
    QCOMPARE(parsed.session, session);
}

void TestProgramArguments::bytesOfTheSubcommandStayAsGiven() {
    // A file name in Shift_JIS after Qt's options: the dispatcher must get
    // the very bytes, not a decoded guess.
    const QByteArray name("\x95\x5c.lzh");
    // The words go in as raw bytes rather than through argv(), because that helper would encode
    // through UTF-8.
    const ProgramArguments parsed =
        parseProgramArguments({"zentalo", "-platform", "offscreen", "lha", "l", name});
    QCOMPARE(parsed.mode, Mode::Command);
    // The comparison is between byte lists, so any decoding and re-encoding of the name would fail
    // here.
    QCOMPARE(parsed.command, (QList<QByteArray>{"lha", "l", name}));
}

QTEST_GUILESS_MAIN(TestProgramArguments)
#include "tst_programarguments.moc"
