/*
 * Tests the clipboard history's files on disk. Each test gets a fresh temporary home in init, then
 * either writes a set through ClipStore::save or lays down files by hand with put, and checks what
 * load returns, the folder's listing, file contents and permission bits. An entry numbered n is
 * kept as three files: DATA_n.DAT for its text, DATA_n.TIM for its stamp and DATA_n.NAM for its
 * source. The helpers contents, filesOf and modeOf read the disk directly, without going through
 * the store, so each check stands apart from the code it tests.
 */
#include "ClipStore.h"
#include "DataPaths.h"
#include "TempXdg.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentalo;

namespace {

// Returns the marker "<missing>" instead of an empty array when the file cannot be opened, so a
// comparison can tell a missing file from an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the parent folders first, so a test can place files in CLIPDATA or its journal before the
// store has created them. A failing QVERIFY here returns only from put, not from the calling test.
void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Masks with 07777 so that only the permission, setuid, setgid and sticky bits are compared, not
// the file type bits. A failed stat yields 0, which matches none of the expected modes 0700 and
// 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Includes folders and hidden entries, so a leftover .saving journal shows up. Sorting makes the
// comparison independent of the order the file system returns.
QStringList filesOf(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The stamp's seconds are 10 + i, padded to two digits: i = 1 gives 14:03:11 and i = 3 gives
// 14:03:13. Each number therefore has its own stamp, and a stamp read from a neighbour shows up as
// a mismatch.
ClipEntry entry(const QString& text, int i = 0) {
    return {text, QStringLiteral("02/06/25(火) 14:03:%1").arg(10 + i, 2, 10, QLatin1Char('0')),
            QStringLiteral("不　明")};
}

} // namespace

// The clipboard history's files in CLIPDATA: what a save writes, what a load
// reads back (legacy and damaged sets included), and that the folder's other
// files are never touched.
class TestClipStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTripKeepsEveryCharacter_data();
    void roundTripKeepsEveryCharacter();
    void textIsCutAtItsFirstNul();
    void legacyCodePageSet();
    void incompleteSet_data();
    void incompleteSet();
    void missingFolderIsAnEmptyHistory();
    void saveReplacesTheOldSetAndLeavesWorkFiles();
    void namesWithoutRegardToCase();
    void filesAreThePrivateUsers();
    void unreadableOrUnwritableFolderIsNamed();
    void unfinishedSaveIsDiscardedCompleteOneFinished();
    void loadReadsUpToTheLimit();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
    QString m_dir; // CLIPDATA as the program spells it
};

// kClipFolder is UTF-16 data, hence fromUtf16. m_dir has no trailing slash, so the tests append
// "/DATA_n..." themselves.
void TestClipStore::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    QVERIFY(paths::ensureProgramDir());
    m_dir = paths::ProgramDir() + QString::fromUtf16(paths::kClipFolder);
}

void TestClipStore::cleanup() {
    // A test that took the rights away gives them back, so the folder goes.
    if (QFileInfo::exists(m_dir))
        ::chmod(QFile::encodeName(m_dir).constData(), 0700);
    m_xdg.reset();
}

// The rows cover characters outside any single code page, every line-ending form, a leading byte
// order mark, tabs and trailing spaces. All of them must come back unchanged.
void TestClipStore::roundTripKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("Japanese") << QStringLiteral("日本語のテキスト、ｶﾀｶﾅ半角と～①");
    QTest::addRow("emoji") << QStringLiteral("絵文字 😀👍🏽 👨‍👩‍👧");
    QTest::addRow("outside the Japanese code page")
        << QStringLiteral("한국어 Ελληνικά ẞ € 𠮷野家 ℃");
    QTest::addRow("multi-line") << QStringLiteral("一行目\r\n二行目\nthird\rend\r\n\r\n");
    QTest::addRow("byte order mark first") << QStringLiteral("\uFEFFBOM で始まる");
    QTest::addRow("half-width and tabs") << QStringLiteral("a\tb  c ");
}

void TestClipStore::roundTripKeepsEveryCharacter() {
    QFETCH(QString, text);
    const ClipStore store;
    // The same text is the first entry's text and the second entry's source, so both DAT and NAM
    // files are checked with every row.
    const QList<ClipEntry> entries = {
        entry(text, 1), {QStringLiteral("二番目"), QStringLiteral("02/06/24(月) 09:00:00"), text}};
    // save returns an empty string on success and a message otherwise, which is why every save in
    // these tests is compared with QString().
    QCOMPARE(store.save(entries), QString());

    // UTF-8 and nothing else: no byte order mark added, no terminator.
    QCOMPARE(contents(m_dir + QStringLiteral("/DATA_1.DAT")), text.toUtf8());
    QCOMPARE(contents(m_dir + QStringLiteral("/DATA_1.TIM")), entries[0].stamp.toUtf8());
    QCOMPARE(contents(m_dir + QStringLiteral("/DATA_2.NAM")), text.toUtf8());

    // A load reports an error string, the entries and which numbers were damaged; all three are
    // checked here.
    const ClipLoad loaded = store.load();
    QCOMPARE(loaded.error, QString());
    QVERIFY(!loaded.inconsistent());
    QCOMPARE(loaded.entries, entries);
}

void TestClipStore::textIsCutAtItsFirstNul() {
    const ClipStore store;
    // The NUL sits inside the QString, so the save writes it and the load must cut the text there:
    // the first text loads as 前, and the second has nothing left.
    const QString withNul = QStringLiteral("前") + QChar(0) + QStringLiteral("後");
    const QString nulFirst = QString(QChar(0)) + QStringLiteral("消える");
    // Entry 3 still loads with its own stamp, 14:03:13, after entry 2 drops out, so dropping an
    // entry does not shift stamps between numbers.
    QCOMPARE(store.save({entry(withNul, 1), entry(nulFirst, 2), entry(QStringLiteral("三"), 3)}),
             QString());
    const ClipLoad loaded = store.load();
    // The text before the NUL stays; a text that is nothing before it is no
    // entry at all, and the set is still whole.
    QCOMPARE(loaded.entries,
             (QList<ClipEntry>{entry(QStringLiteral("前"), 1), entry(QStringLiteral("三"), 3)}));
    QVERIFY(!loaded.inconsistent());
}

void TestClipStore::legacyCodePageSet() {
    // Files the Windows program wrote in code page 932.
    put(m_dir + QStringLiteral("/DATA_1.DAT"),
        QByteArray::fromHex("93fa967b8cea b6c5 0d0a 8160 8740"));
    put(m_dir + QStringLiteral("/DATA_1.TIM"),
        QByteArray::fromHex("30322f30362f3235 2889ce29 2031343a30333a3037"));
    put(m_dir + QStringLiteral("/DATA_1.NAM"), QByteArray::fromHex("9573 8140 96be"));
    // A text cut at its NUL in the old files too.
    put(m_dir + QStringLiteral("/DATA_2.DAT"), QByteArray::fromHex("82a0 00 82a2"));
    // This stamp is plain ASCII bytes and is expected back exactly as written.
    put(m_dir + QStringLiteral("/DATA_2.TIM"), "02/06/24(xx) 09:00:00");
    put(m_dir + QStringLiteral("/DATA_2.NAM"), QByteArray::fromHex("8381838292a0"));

    // Nothing marks these files as old ones; the load gets only the raw bytes and must return the
    // expected texts, stamps and sources.
    const ClipLoad loaded = ClipStore().load();
    QVERIFY(!loaded.inconsistent());
    QCOMPARE(loaded.entries,
             (QList<ClipEntry>{{QStringLiteral("日本語ｶﾅ\r\n～①"),
                                QStringLiteral("02/06/25(火) 14:03:07"), QStringLiteral("不　明")},
                               {QStringLiteral("あ"), QStringLiteral("02/06/24(xx) 09:00:00"),
                                QStringLiteral("メモ帳")}}));
}

// A number that has lost its DAT file loses its entry but is still reported as incomplete. A
// number that has lost only its TIM or NAM file keeps its text.
void TestClipStore::incompleteSet_data() {
    QTest::addColumn<QStringList>("removed"); // from a saved set of three
    QTest::addColumn<QList<int>>("incomplete");
    QTest::addColumn<QStringList>("texts");
    QTest::addRow("text without its stamp")
        << QStringList{QStringLiteral("DATA_2.TIM")} << QList<int>{2}
        << QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    QTest::addRow("stamp and source without the text")
        << QStringList{QStringLiteral("DATA_2.DAT")} << QList<int>{2}
        << QStringList{QStringLiteral("一"), QStringLiteral("三")};
    QTest::addRow("sources missing at both ends")
        << QStringList{QStringLiteral("DATA_1.NAM"), QStringLiteral("DATA_3.NAM")}
        << QList<int>{1, 3}
        << QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    // A number missing whole is a gap, not a damaged entry: the rest follow.
    QTest::addRow("whole number missing")
        << QStringList{QStringLiteral("DATA_2.DAT"), QStringLiteral("DATA_2.TIM"),
                       QStringLiteral("DATA_2.NAM")}
        << QList<int>{} << QStringList{QStringLiteral("一"), QStringLiteral("三")};
}

void TestClipStore::incompleteSet() {
    QFETCH(QStringList, removed);
    QFETCH(QList<int>, incomplete);
    QFETCH(QStringList, texts);
    const ClipStore store;
    QCOMPARE(store.save({entry(QStringLiteral("一"), 1), entry(QStringLiteral("二"), 2),
                         entry(QStringLiteral("三"), 3)}),
             QString());
    for (const QString& name : removed)
        QVERIFY(QFile::remove(m_dir + u'/' + name));

    const ClipLoad loaded = store.load();
    QCOMPARE(loaded.error, QString());
    QCOMPARE(loaded.incomplete, incomplete);
    QStringList got;
    for (const ClipEntry& e : loaded.entries)
        got << e.text;
    QCOMPARE(got, texts);
    // Each entry keeps the stamp of its own number, never a neighbour's.
    for (const ClipEntry& e : loaded.entries) {
        // An entry loaded without its TIM file has an empty stamp, so there is nothing to check
        // against its number.
        if (e.stamp.isEmpty())
            continue;
        // Maps the text back to its saved number: 二 is at index 1, so n = 2, and the expected
        // stamp ends in 14:03:12.
        const int n =
            QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}.indexOf(
                e.text) +
            1;
        QCOMPARE(e.stamp, entry(e.text, n).stamp);
    }

    // Yes to the question: the store is empty afterwards.
    QCOMPARE(store.clear(), QString());
    QVERIFY(store.load().entries.isEmpty());
    // clear removes the damaged files too, leaving the folder with no entries at all rather than
    // with files that cannot be read.
    QCOMPARE(filesOf(m_dir), QStringList());
}

void TestClipStore::missingFolderIsAnEmptyHistory() {
    // A missing folder is not an error, so a first start loads an empty history.
    const ClipLoad loaded = ClipStore().load();
    QCOMPARE(loaded.error, QString());
    QVERIFY(loaded.entries.isEmpty());
    QVERIFY(!loaded.inconsistent());
    QVERIFY(!QFileInfo::exists(m_dir)); // reading makes nothing
}

void TestClipStore::saveReplacesTheOldSetAndLeavesWorkFiles() {
    const ClipStore store;
    QList<ClipEntry> longer;
    for (int i = 1; i <= 5; ++i)
        longer << entry(QStringLiteral("古い%1").arg(i), i);
    QCOMPARE(store.save(longer), QString());
    // The text tools' work files, and an old file of another spelling.
    const QMap<QString, QByteArray> work = {{QStringLiteral("DATA.TMP"), "tmp"},
                                            {QStringLiteral("SORT.TXT"), "sort"},
                                            {QStringLiteral("SORTORG.TXT"), "org"},
                                            {QStringLiteral("履歴3.TXT"), "slot"},
                                            {QStringLiteral("DATA_1.DAT.bak"), "not ours"}};
    for (auto it = work.cbegin(); it != work.cend(); ++it)
        put(m_dir + u'/' + it.key(), it.value());
    // A lower-case file for a number beyond the new set belongs to the store and is expected to
    // go, unlike DATA_1.DAT.bak.
    put(m_dir + QStringLiteral("/data_7.dat"), "older still");

    const QList<ClipEntry> shorter = {entry(QStringLiteral("新1"), 1),
                                      entry(QStringLiteral("新2"), 2)};
    // The shorter save must remove numbers 3 to 5 of the old set; the expected listing holds only
    // DATA_1, DATA_2 and the work files.
    QCOMPARE(store.save(shorter), QString());
    QStringList expected = work.keys();
    for (int n = 1; n <= 2; ++n)
        expected << QStringLiteral("DATA_%1.DAT").arg(n) << QStringLiteral("DATA_%1.TIM").arg(n)
                 << QStringLiteral("DATA_%1.NAM").arg(n);
    expected.sort();
    QCOMPARE(filesOf(m_dir), expected);
    for (auto it = work.cbegin(); it != work.cend(); ++it)
        QCOMPARE(contents(m_dir + u'/' + it.key()), it.value());
    QCOMPARE(store.load().entries, shorter);

    // An empty history leaves the work files only.
    QCOMPARE(store.save({}), QString());
    QCOMPARE(filesOf(m_dir), QStringList(work.keys()));
}

void TestClipStore::namesWithoutRegardToCase() {
    const QString lower = paths::ProgramDir() + QStringLiteral("ClipData");
    put(lower + QStringLiteral("/data_1.dat"), "小文字");
    put(lower + QStringLiteral("/Data_1.Tim"), "02/06/25(火) 14:03:07");
    put(lower + QStringLiteral("/DATA_1.nam"), "不　明");
    const ClipStore store;
    // folder() names the spelling that exists on disk, not the one in m_dir.
    QCOMPARE(QFileInfo(store.folder()).fileName(), QStringLiteral("ClipData"));
    const ClipLoad loaded = store.load();
    QVERIFY(!loaded.inconsistent());
    QCOMPARE(loaded.entries,
             (QList<ClipEntry>{{QStringLiteral("小文字"), QStringLiteral("02/06/25(火) 14:03:07"),
                                QStringLiteral("不　明")}}));

    // The save goes into the folder that is there, in the program's spelling,
    // and no old spelling of a name is left to be read twice.
    QCOMPARE(store.save({entry(QStringLiteral("新"), 1)}), QString());
    QVERIFY(!QFileInfo::exists(m_dir));
    QCOMPARE(filesOf(lower),
             (QStringList{QStringLiteral("DATA_1.DAT"), QStringLiteral("DATA_1.NAM"),
                          QStringLiteral("DATA_1.TIM")}));
}

void TestClipStore::filesAreThePrivateUsers() {
    // A umask of 0 makes the checked modes come from the store itself, not from the process mask.
    // The mask is restored before any QCOMPARE can return early and leave it changed.
    const mode_t old = ::umask(0);
    const QString error = ClipStore().save({entry(QStringLiteral("秘密"), 1)});
    ::umask(old);
    QCOMPARE(error, QString());
    QCOMPARE(modeOf(m_dir), mode_t(0700));
    for (const char* name : {"DATA_1.DAT", "DATA_1.TIM", "DATA_1.NAM"})
        QCOMPARE(modeOf(m_dir + u'/' + QLatin1StringView(name)), mode_t(0600));
}

void TestClipStore::unreadableOrUnwritableFolderIsNamed() {
    const ClipStore store;
    // A file where the folder should be can be neither read nor written.
    put(m_dir, "not a folder");
    const ClipLoad notFolder = store.load();
    QVERIFY2(notFolder.error.contains(m_dir), qPrintable(notFolder.error));
    QVERIFY(notFolder.entries.isEmpty());
    // The save must fail without replacing the file, as the contents check that follows shows.
    const QString notWritten = store.save({entry(QStringLiteral("書けない"), 1)});
    QVERIFY2(notWritten.contains(m_dir), qPrintable(notWritten));
    QCOMPARE(contents(m_dir), QByteArray("not a folder"));
    QVERIFY(QFile::remove(m_dir));

    // The superuser ignores mode bits, so the chmod checks below could not fail; the skip comes
    // after the part that holds for any user.
    if (::geteuid() == 0)
        QSKIP("the superuser reads and writes every folder");
    const QList<ClipEntry> kept = {entry(QStringLiteral("残る"), 1)};
    QCOMPARE(store.save(kept), QString());

    // With 0500 the folder can be listed and read but nothing can be created in it, so the save
    // fails while the earlier set still loads.
    QVERIFY(::chmod(QFile::encodeName(m_dir).constData(), 0500) == 0);
    const QString writeError = store.save({entry(QStringLiteral("書けない"), 1)});
    QVERIFY2(writeError.contains(m_dir), qPrintable(writeError));
    QCOMPARE(store.load().entries, kept); // the old set is whole

    // Mode 0 removes read permission as well, so the load itself now fails and names the folder.
    QVERIFY(::chmod(QFile::encodeName(m_dir).constData(), 0) == 0);
    const ClipLoad loaded = store.load();
    QVERIFY2(loaded.error.contains(m_dir), qPrintable(loaded.error));
    QVERIFY(loaded.entries.isEmpty());
}

void TestClipStore::unfinishedSaveIsDiscardedCompleteOneFinished() {
    const ClipStore store;
    const QList<ClipEntry> old = {entry(QStringLiteral("旧1"), 1), entry(QStringLiteral("旧2"), 2)};
    QCOMPARE(store.save(old), QString());

    // A journal without its marker: the save was killed while writing.
    const QString journal = m_dir + QStringLiteral("/.saving");
    put(journal + QStringLiteral("/DATA_1.DAT"), "途中");
    // Without complete, the load discards the journal and returns the old set.
    QCOMPARE(store.load().entries, old);
    QVERIFY(!QFileInfo::exists(journal));

    // A complete journal killed half way through its moves: DATA_1 is in
    // place already, DATA_2 of the old set still waits to be removed.
    put(m_dir + QStringLiteral("/DATA_1.DAT"), "新");
    put(m_dir + QStringLiteral("/DATA_1.TIM"), "02/06/25(火) 14:03:11");
    put(journal + QStringLiteral("/DATA_1.NAM"), "不　明");
    put(journal + QStringLiteral("/complete"), "DATA_1.DAT\nDATA_1.TIM\nDATA_1.NAM\n");
    // The load finishes the listed moves and drops the old DATA_2, which complete does not name.
    // That leaves only DATA_1's three files and no journal.
    const ClipLoad loaded = store.load();
    QVERIFY(!loaded.inconsistent());
    QCOMPARE(loaded.entries, QList<ClipEntry>{entry(QStringLiteral("新"), 1)});
    QCOMPARE(filesOf(m_dir),
             (QStringList{QStringLiteral("DATA_1.DAT"), QStringLiteral("DATA_1.NAM"),
                          QStringLiteral("DATA_1.TIM")}));
}

void TestClipStore::loadReadsUpToTheLimit() {
    const ClipStore store;
    QList<ClipEntry> entries;
    for (int i = 1; i <= 20; ++i)
        entries << entry(QStringLiteral("項目%1").arg(i), i);
    QCOMPARE(store.save(entries), QString());
    // load(15) stops after the first 15 entries in saved order; with no argument, all 20 come
    // back.
    QCOMPARE(store.load(15).entries, entries.mid(0, 15));
    QCOMPARE(store.load().entries, entries);
}

QTEST_GUILESS_MAIN(TestClipStore)
#include "tst_clipstore.moc"
