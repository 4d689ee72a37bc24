/*
 * Tests XbelRecentDocuments on recently-used.xbel files written into temporary directories. It
 * checks the documents and times taken from a fixture, the state reported for missing, empty,
 * cut-off and foreign files, and that reading again parses again only after the file was
 * rewritten, replaced or touched. It also checks that the default path follows XDG_DATA_HOME.
 * Helpers write bytes and set whole-second modification times, so a test controls the file
 * metadata the service sees between reads. Each test builds its own service on a file of its own,
 * and parses() counts how often that service parsed.
 */
#include "XbelRecentDocuments.h"

#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using namespace zentalo;
using Document = RecentDocuments::Document;
using State = RecentDocuments::State;

// Lets QTest::addColumn<State> and QFETCH carry the enum in data rows.
Q_DECLARE_METATYPE(State)

namespace {

// Builds the UTC times expected of the fixture; ms stays 0 for times given without fractions.
QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// QFINDTESTDATA looks beside the test's source; a missing fixture ends the whole run with qFatal
// instead of letting every test fail on empty input.
QByteArray fixture() {
    QFile file(QFINDTESTDATA("data/recently-used.xbel"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the recently-used fixture is missing");
    return file.readAll();
}

// True only when the file opened truncated and every byte went out; a short write counts as
// failure.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Sets the modification time to `seconds` since 1970, whole.
bool setModified(const QString& path, qint64 seconds) {
    // utime takes whole seconds and sets access and modification time together, so both get the
    // same value.
    const utimbuf times{time_t(seconds), time_t(seconds)};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

} // namespace

// Each slot makes its own temporary directory and service; a _data slot feeds rows to the slot of
// the same name.
class TestXbelRecentDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsLocalDocuments();
    void states_data();
    void states();
    void parsesOnlyWhenChanged_data();
    void parsesOnlyWhenChanged();
    void followsDataHome();
};

void TestXbelRecentDocuments::readsLocalDocuments() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
    QVERIFY(write(path, fixture()));

    XbelRecentDocuments recent(path);
    // Compared in the fixture's order; an entry without times is kept with null QDateTimes rather
    // than dropped.
    const QList<Document> expected{
        {QStringLiteral("/home/taro/ドキュメント/報告書.odt"), utc(2026, 12, 13, 0, 12, 56, 200),
         utc(2026, 12, 13, 0, 12, 56, 200)},
        // Every character kept, also those no Japanese code page has.
        {QStringLiteral("/home/taro/100% #1 Grüße 한국어 😀.txt"), utc(2026, 12, 12, 23, 0, 0),
         utc(2026, 12, 12, 23, 5, 7)},
        {QStringLiteral("/tmp/no-times.pdf"), QDateTime(), QDateTime()},
    };
    QCOMPARE(recent.documents(), expected);
    QCOMPARE(recent.state(), State::Read);
}

void TestXbelRecentDocuments::states_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("count");

    const QByteArray good = fixture();
    QTest::newRow("read") << good << State::Read << 3;
    // A null array means states() writes no file at all, which gives Missing.
    QTest::newRow("missing") << QByteArray() << State::Missing << 0;
    // A valid xbel root without bookmarks is Read with zero documents, not Unreadable.
    QTest::newRow("empty list") << QByteArray(
                                       "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"></xbel>\n")
                                << State::Read << 0;
    // Cut off while a program wrote it: what was read before the cut is not
    // taken either.
    QTest::newRow("cut off") << good.left(good.indexOf("trash:///")) << State::Unreadable << 0;
    // Empty but not null, so states() still writes the file: a present empty file is Unreadable,
    // not Missing.
    QTest::newRow("empty file") << QByteArray("") << State::Unreadable << 0;
    // The explicit length keeps the embedded NULs that a C string would cut.
    QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << State::Unreadable << 0;
    // Well-formed XML with another root element is refused whole: its bookmark is not taken.
    QTest::newRow("another XML document")
        << QByteArray("<html><bookmark href=\"file:///etc/passwd\"/></html>") << State::Unreadable
        << 0;
}

void TestXbelRecentDocuments::states() {
    QFETCH(QByteArray, content);
    QFETCH(State, state);
    QFETCH(int, count);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
    // isNull, not isEmpty: the empty-file row must still create its file.
    if (!content.isNull())
        QVERIFY(write(path, content));

    XbelRecentDocuments recent(path);
    QCOMPARE(recent.documents().size(), count);
    QCOMPARE(recent.state(), state);
}

void TestXbelRecentDocuments::parsesOnlyWhenChanged_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("parsedAgain");

    QTest::newRow("unchanged") << "none" << false;
    QTest::newRow("rewritten, same size and second") << "rewrite" << true;
    QTest::newRow("replaced by a rename, same size and time") << "rename" << true;
    QTest::newRow("touched only") << "touch" << true;
}

void TestXbelRecentDocuments::parsesOnlyWhenChanged() {
    QFETCH(QString, change);
    QFETCH(bool, parsedAgain);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
    const QByteArray first = fixture();
    // The same length, another document: only a new parse can tell.
    QByteArray second = first;
    // Both extensions have three characters, so the file keeps its size and only a fresh parse
    // shows the change.
    second.replace("no-times.pdf", "no-times.odt");
    QVERIFY(write(path, first));
    // A fixed whole second, so the rewrite and rename rows can give the new file the very same
    // second.
    QVERIFY(setModified(path, 1'800'000'000));

    XbelRecentDocuments recent(path);
    QCOMPARE(recent.documents().size(), 3);
    QCOMPARE(recent.parses(), 1);
    // Three more reads of the unchanged file must leave the parse count at 1.
    for (int tick = 0; tick < 3; ++tick)
        QCOMPARE(recent.documents().size(), 3);
    QCOMPARE(recent.parses(), 1);

    if (change == QLatin1String("rewrite")) {
        // Written again within the same second: the file system's
        // nanoseconds tell.
        QVERIFY(write(path, second));
        // The first entry is the access time, the second the modification time: the same second as
        // before plus 5 ns.
        const timespec times[2] = {{1'800'000'000, 5}, {1'800'000'000, 5}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    } else if (change == QLatin1String("rename")) {
        // Written under another name and renamed over the path: same path, size and time, yet
        // another file, and a new parse is expected.
        const QString next = dir.filePath(QStringLiteral("recently-used.xbel.NEW"));
        QVERIFY(write(next, second));
        QVERIFY(setModified(next, 1'800'000'000));
        QVERIFY(::rename(QFile::encodeName(next).constData(),
                         QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("touch")) {
        // One second later with unchanged content: a parse is still expected, as the content is
        // not compared.
        QVERIFY(setModified(path, 1'800'000'001));
    }

    const QList<Document> documents = recent.documents();
    QCOMPARE(recent.parses(), parsedAgain ? 2 : 1);
    QCOMPARE(documents.size(), 3);
    const bool renamedOrRewritten =
        change == QLatin1String("rewrite") || change == QLatin1String("rename");
    // The last path shows which content was parsed: the touch row parses the first content again,
    // so it stays .pdf.
    QCOMPARE(documents.last().path, renamedOrRewritten ? QStringLiteral("/tmp/no-times.odt")
                                                       : QStringLiteral("/tmp/no-times.pdf"));

    // Gone, and back again.
    QVERIFY(QFile::remove(path));
    // What was read before is not kept: once the file is gone, the list is empty and the state is
    // Missing.
    QVERIFY(recent.documents().isEmpty());
    QCOMPARE(recent.state(), State::Missing);
    QVERIFY(write(path, first));
    QCOMPARE(recent.documents().size(), 3);
    QCOMPARE(recent.state(), State::Read);
}

void TestXbelRecentDocuments::followsDataHome() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
    QVERIFY(write(dir.filePath(QStringLiteral("data/recently-used.xbel")), fixture()));
    // Saved so the variable can be put back for the later tests.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    XbelRecentDocuments recent;
    const qsizetype count = recent.documents().size();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("elsewhere"))));
    // The comma operator runs documents() first, so state() describes a read made under the new
    // data home; the path is looked up again at that read.
    const State elsewhere = (recent.documents(), recent.state());
    // Put back before the QCOMPAREs, since a failing QCOMPARE returns from the function and would
    // leave the variable changed.
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(count, 3);
    QCOMPARE(elsewhere, State::Missing);
}

// Only a QCoreApplication: these tests need no display.
QTEST_GUILESS_MAIN(TestXbelRecentDocuments)
#include "tst_xbelrecentdocuments.moc"
