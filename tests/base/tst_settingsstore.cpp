/*
 * Checks the settings store kept in an SQLite file. Sections and keys are matched without regard
 * to case. Typed reads and writes go through stored texts, and errors carry a kind and a message.
 * Whole sections can be copied and deleted, transactions roll back unless committed, data persists
 * across reopening and a damaged file is refused. Each test opens its own store inside a temporary
 * XDG folder, so no state carries between tests, and all of them run with the C library set to a
 * decimal comma.
 */
#include "DecimalComma.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesIgnoreCase();
    void typedReadsAndDefaults();
    void unparsableIsAnError_data();
    void unparsableIsAnError();
    void deleteSectionAndAll();
    void copySectionReplacesTheTarget();
    void transactionRollsBack();
    void survivesReopen();
    void corruptDatabaseIsReportedAndUntouched();
};

void TestSettingsStore::initTestCase() {
    // Every test here runs with a decimal comma in the C library, as under
    // LC_NUMERIC=de_DE.UTF-8: the stored texts must not notice.
    QVERIFY2(test::useDecimalCommaNumbers(),
             "no decimal-comma locale (scripts/install-deps.sh generates de_DE.UTF-8)");
}

void TestSettingsStore::namesIgnoreCase() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), QStringLiteral("120"));
    QCOMPARE(store->read(QStringLiteral("settings"), QStringLiteral("kidou_top")),
             QStringLiteral("120"));
    // Writing under a third spelling updates the one row rather than adding another.
    store->write(QStringLiteral("SETTINGS"), QStringLiteral("Kidou_TOP"), QStringLiteral("240"));
    const auto all = store->list();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().value, QStringLiteral("240"));
    // The first spelling stays the one shown.
    QCOMPARE(all.first().key, QStringLiteral("KIDOU_Top"));
    // Japanese and other non-ASCII values keep every character.
    store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                 QStringLiteral("𠮷野家で会議"));
    // The first character lies outside the Basic Multilingual Plane, so QString holds it as a
    // surrogate pair.
    QCOMPARE(store->read(QStringLiteral("comment"), QStringLiteral("KIDOU_COMMENT_TEXT")),
             QStringLiteral("𠮷野家で会議"));
}

void TestSettingsStore::typedReadsAndDefaults() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    const QString s = QStringLiteral("Settings");
    // An absent key reads as the given default, or 0 when none is given.
    QCOMPARE(store->readInt(s, QStringLiteral("Never")), qint16(0));
    QCOMPARE(store->readInt(s, QStringLiteral("Never"), 7), qint16(7));
    QVERIFY(!store->readColor(s, QStringLiteral("KIDOU_ForeColor")));
    QCOMPARE(store->read(s, QStringLiteral("Never"), QStringLiteral("x")), QStringLiteral("x"));

    store->writeColor(s, QStringLiteral("KIDOU_ForeColor"), 49344);
    QCOMPARE(store->read(s, QStringLiteral("KIDOU_ForeColor")), QStringLiteral("49344"));
    QCOMPARE(store->readColor(s, QStringLiteral("KIDOU_ForeColor")), std::optional<qint32>(49344));
    // A negative value near the bottom of the 32-bit range must come back too, sign included.
    store->writeColor(s, QStringLiteral("KIDOU_BackColor"), -2147483633);
    QCOMPARE(store->readColor(s, QStringLiteral("KIDOU_BackColor")),
             std::optional<qint32>(-2147483633));
    // Clearing a colour stores an empty value rather than removing the key: read returns the empty
    // text, not its default, and readColor treats it as unset.
    store->writeColor(s, QStringLiteral("KIDOU_BackColor"), std::nullopt);
    QCOMPARE(store->read(s, QStringLiteral("KIDOU_BackColor"), QStringLiteral("x")), QString());
    QVERIFY(!store->readColor(s, QStringLiteral("KIDOU_BackColor")));

    // 25 June 2002 09:05:00 comes back to the same second.
    const double t = 37432.0 + (9 * 3600 + 5 * 60) / 86400.0;
    store->writeDate(s, QStringLiteral("KIDOU_Time"), t);
    // Stored with 15 significant digits and a point, whatever the C library locale says.
    QCOMPARE(store->read(s, QStringLiteral("KIDOU_Time")), QStringLiteral("37432.3784722222"));
    // Compared within a millisecond, since 15 digits do not hold the double exactly.
    QVERIFY(qAbs(store->readDate(s, QStringLiteral("KIDOU_Time")) - t) * 86400 < 0.001);
    store->writeInt(s, QStringLiteral("KIDOU_Top"), -300);
    // -300 reads back through the 16-bit type without losing its sign.
    QCOMPARE(store->readInt(s, QStringLiteral("KIDOU_Top")), qint16(-300));
}

void TestSettingsStore::unparsableIsAnError_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    // For ints, empty text, letters and values outside -32768..32767 each fail.
    QTest::newRow("empty flag") << ""
                                << "int";
    QTest::newRow("letters flag") << "abc"
                                  << "int";
    QTest::newRow("out of 16 bits") << "40000"
                                    << "int";
    QTest::newRow("below 16 bits") << "-32769"
                                   << "int";
    // A comma is not accepted as the decimal point, even though the C library is set to use one.
    QTest::newRow("letters double") << "1,5"
                                    << "double";
    QTest::newRow("empty double") << ""
                                  << "double";
    QTest::newRow("letters colour") << "red"
                                    << "colour";
}

void TestSettingsStore::unparsableIsAnError() {
    QFETCH(QString, text);
    QFETCH(QString, kind);
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    store->write(QStringLiteral("Settings"), QStringLiteral("K"), text);
    try {
        if (kind == QLatin1String("int"))
            store->readInt(QStringLiteral("Settings"), QStringLiteral("K"));
        else if (kind == QLatin1String("double"))
            store->readDouble(QStringLiteral("Settings"), QStringLiteral("K"));
        else
            store->readColor(QStringLiteral("Settings"), QStringLiteral("K"));
        // Reached only if the read above did not throw.
        QFAIL("no error for an unparsable value");
    } catch (const SettingsError& e) {
        QCOMPARE(e.kind(), SettingsError::Kind::Unparsable);
        // The message names the key, here K.
        QVERIFY(e.message().contains(QLatin1Char('K')));
    }
}

void TestSettingsStore::copySectionReplacesTheTarget() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    const auto put = [&store](const char* section, const char* key, const char* value) {
        store->write(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
    };
    put("Job_1", "0", "端末");
    put("Job_1", "KidouTime", "37432.5");
    put("Job_2", "0", "old");
    put("Job_2", "7", "stale");
    // The source is named in another case, and the copy still finds Job_1.
    store->copySection(QStringLiteral("job_1"), QStringLiteral("Job_2"));
    const QList<SettingsEntry> copied = store->list(QStringLiteral("Job_2"));
    // Two rows, not three: the target's old key 7 is dropped rather than kept beside the copied
    // ones.
    QCOMPARE(copied.size(), 2);
    QCOMPARE(store->read(QStringLiteral("JOB_2"), QStringLiteral("0")), QStringLiteral("端末"));
    QCOMPARE(store->read(QStringLiteral("Job_2"), QStringLiteral("kidoutime")),
             QStringLiteral("37432.5"));
    QVERIFY(!store->find(QStringLiteral("Job_2"), QStringLiteral("7")));
    // The source is left as it was; an absent source leaves no target.
    QCOMPARE(store->list(QStringLiteral("Job_1")).size(), 2);
    // Copying from a section that does not exist removes the existing Job_2 instead of leaving it
    // as it was.
    store->copySection(QStringLiteral("Job_9"), QStringLiteral("Job_2"));
    QVERIFY(!store->hasSection(QStringLiteral("Job_2")));
}

void TestSettingsStore::deleteSectionAndAll() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    store->write(QStringLiteral("Job_0"), QStringLiteral("0"), QStringLiteral("a"));
    store->write(QStringLiteral("Job_0"), QStringLiteral("1"), QStringLiteral("b"));
    store->write(QStringLiteral("Data"), QStringLiteral("2002_6"), QStringLiteral("1.5"));
    // Deleting is case-insensitive too and leaves the Data section alone, hence one row left in
    // the whole list.
    store->deleteSection(QStringLiteral("JOB_0"));
    QCOMPARE(store->list(QStringLiteral("Job_0")).size(), 0);
    QCOMPARE(store->list().size(), 1);
    try {
        // A second delete of the same section throws with kind Absent rather than doing nothing.
        store->deleteSection(QStringLiteral("Job_0"));
        QFAIL("deleting an absent section must be an error");
    } catch (const SettingsError& e) {
        QCOMPARE(e.kind(), SettingsError::Kind::Absent);
    }
    store->deleteAll();
    QVERIFY(store->list().isEmpty());
}

void TestSettingsStore::transactionRollsBack() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
    {
        // The transaction is dropped without a commit, so its destructor undoes the write.
        SettingsStore::Transaction tx(*store, SettingsStore::Durability::Record);
        store->write(QStringLiteral("Data"), QStringLiteral("a"), QStringLiteral("1"));
        // no commit: an error in the middle of a save leaves nothing behind
    }
    QVERIFY(!store->find(QStringLiteral("Data"), QStringLiteral("a")));
    {
        // Without a Durability argument the default one is used; after the commit the write stays.
        SettingsStore::Transaction tx(*store);
        store->write(QStringLiteral("Data"), QStringLiteral("a"), QStringLiteral("1"));
        tx.commit();
    }
    QCOMPARE(store->read(QStringLiteral("Data"), QStringLiteral("a")), QStringLiteral("1"));
}

void TestSettingsStore::survivesReopen() {
    test::TempXdg xdg;
    // The two missing folders in the path are made by open.
    const QString path = xdg.configHome() + QStringLiteral("/deep/er/s.sqlite3");
    // The first store is a temporary, gone at the end of this statement, so the read below goes
    // through a second open of the same file.
    SettingsStore::open(path)->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_TorB"),
                                     QStringLiteral("1"));
    QCOMPARE(SettingsStore::open(path)->readInt(QStringLiteral("Settings"),
                                                QStringLiteral("KIDOU_TorB")),
             qint16(1));
    // Personal data: the database is the user's alone.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
}

void TestSettingsStore::corruptDatabaseIsReportedAndUntouched() {
    test::TempXdg xdg;
    const QString path = xdg.configHome() + QStringLiteral("/s.sqlite3");
    // 8192 bytes of filler after a text that is not an SQLite header.
    QByteArray junk(8192, 'x');
    junk.prepend("not a database at all");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    try {
        SettingsStore::open(path);
        QFAIL("a corrupt database must not open");
    } catch (const SettingsError& e) {
        QCOMPARE(e.kind(), SettingsError::Kind::Database);
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is byte for byte as written: open neither repairs nor replaces it.
    QCOMPARE(f.readAll(), junk);
    // No SQLite write-ahead log file is left beside it either.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
