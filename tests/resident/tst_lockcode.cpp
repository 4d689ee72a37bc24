/*
 * Checks the lockcode functions and AppLock. pbkdf2Sha256 is held to fixed answers, hash to fresh
 * salted values that match only their own number, and matches to rejecting every malformed stored
 * value. AppLock is checked through the LockApp, LockNum and LockMasterNum keys of the Settings
 * section. The stored form, as the rows build it, is the scheme name, the iteration count, a
 * base64 salt and a base64 key, joined by '$'.
 */
#include "LockCode.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

class TestLockCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pbkdf2KnownAnswers_data();
    void pbkdf2KnownAnswers();
    void hashMatchesOnlyItsNumber();
    void malformedStoredValuesMatchNothing_data();
    void malformedStoredValuesMatchNothing();
    void lockAndUnlock();
    void masterNumberUnlocksAndIsAStoredHash();
    void changedMasterNumberReplacesTheDefault();

private:
    // Reads a key of the Settings section, where AppLock keeps its state.
    QString get(const QString& key) const { return m_store->read(QStringLiteral("Settings"), key); }

    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
};

// Each test gets its own temporary XDG tree and settings file, so no lock state carries over.
void TestLockCode::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/settings.sqlite3"));
}

// The store is released before the folder that holds its file.
void TestLockCode::cleanup() {
    m_store.reset();
    m_xdg.reset();
}

void TestLockCode::pbkdf2KnownAnswers_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("1 iteration")
        << QByteArray("password") << QByteArray("salt") << 1
        << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 iterations")
        << QByteArray("password") << QByteArray("salt") << 2
        << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 iterations")
        << QByteArray("password") << QByteArray("salt") << 4096
        << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // Longer than one block of the hash: the second block's counter counts.
    QTest::newRow("two blocks")
        << QByteArray("passwordPASSWORDpassword")
        << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray(
               "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
}

void TestLockCode::pbkdf2KnownAnswers() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, key);
    // Half the hex length is the key length in bytes: the "two blocks" answer has 80 hex digits,
    // so it asks for 40 bytes, more than one 32-byte SHA-256 output.
    QCOMPARE(lockcode::pbkdf2Sha256(password, salt, iterations, int(key.size() / 2)).toHex(), key);
}

void TestLockCode::hashMatchesOnlyItsNumber() {
    // The second argument sets the iteration count, which shows up as the 10 in these stored
    // values.
    const QString a = lockcode::hash(QStringLiteral("0427"), 10);
    const QString b = lockcode::hash(QStringLiteral("0427"), 10);
    QVERIFY2(!a.contains(QStringLiteral("0427")), qPrintable(a));
    // Two hashes of one number differ, yet both match it, so each call draws its own salt.
    QVERIFY2(a != b, "the same number must get a fresh salt");
    QVERIFY(lockcode::matches(QStringLiteral("0427"), a));
    QVERIFY(lockcode::matches(QStringLiteral("0427"), b));
    // A dropped leading zero, an extra digit and the empty string all fail, so the number is
    // compared as exact text, not by its value.
    for (const char* other : {"0428", "427", "04270", ""})
        QVERIFY2(!lockcode::matches(QString::fromLatin1(other), a), other);
}

void TestLockCode::malformedStoredValuesMatchNothing_data() {
    QTest::addColumn<QString>("stored");
    const QString good = lockcode::hash(QStringLiteral("1234"), 10);
    QTest::newRow("empty") << QString();
    QTest::newRow("the digits themselves") << QStringLiteral("1234");
    // Only the scheme name changes here, so rejecting this row shows that the scheme itself is
    // checked.
    QTest::newRow("other scheme") << QString(good).replace(QStringLiteral("pbkdf2-sha256"),
                                                           QStringLiteral("md5"));
    // A count of zero must be rejected outright rather than give a key.
    QTest::newRow("zero iterations") << QStringLiteral("pbkdf2-sha256$0$c2FsdA==$AAAA");
    // An iteration count this large must be refused rather than run.
    QTest::newRow("huge iterations") << QStringLiteral("pbkdf2-sha256$999999999$c2FsdA==$AAAA");
    QTest::newRow("bad base64") << QStringLiteral("pbkdf2-sha256$10$!!$AAAA");
    QTest::newRow("no key") << QStringLiteral("pbkdf2-sha256$10$c2FsdA==$");
    // Cutting at the last '$' drops the key and its separator.
    QTest::newRow("truncated") << good.left(good.lastIndexOf(QLatin1Char('$')));
    // The right number's hash with one byte of the key changed: every byte
    // counts, the first as much as the last.
    const auto withKeyByte = [&good](int index) {
        // The key starts one character past the last '$'.
        const qsizetype keyAt = good.lastIndexOf(QLatin1Char('$')) + 1;
        QByteArray key = QByteArray::fromBase64(good.mid(keyAt).toLatin1());
        // A negative index counts from the end, so -1 picks the last byte.
        const qsizetype at = index < 0 ? key.size() + index : index;
        // XOR with 0x01 flips only the lowest bit, and the changed key is encoded back to base64
        // so that only its bytes differ.
        key[at] = char(key[at] ^ 0x01);
        return good.left(keyAt) + QString::fromLatin1(key.toBase64());
    };
    QTest::newRow("first key byte differs") << withKeyByte(0);
    QTest::newRow("last key byte differs") << withKeyByte(-1);
}

void TestLockCode::malformedStoredValuesMatchNothing() {
    QFETCH(QString, stored);
    QVERIFY(!lockcode::matches(QStringLiteral("1234"), stored));
    // An empty entered number must fail as well, including against the empty stored value.
    QVERIFY(!lockcode::matches(QString(), stored));
}

// Locking writes LockApp "1" and a LockNum without the digits, wrong numbers leave the lock
// closed, and the right one sets LockApp to "0".
void TestLockCode::lockAndUnlock() {
    AppLock lock(*m_store);
    QVERIFY(!lock.isLocked());
    lock.lock(QStringLiteral("2580"));
    QVERIFY(lock.isLocked());
    QCOMPARE(get(QStringLiteral("LockApp")), QStringLiteral("1"));
    QVERIFY2(!get(QStringLiteral("LockNum")).contains(QStringLiteral("2580")),
             "the number is stored in the clear");

    QVERIFY(!lock.unlock(QStringLiteral("2581")));
    QVERIFY(!lock.unlock(QStringLiteral("258")));
    QVERIFY(lock.isLocked());
    const QString hashed = get(QStringLiteral("LockNum"));
    QVERIFY(lock.unlock(QStringLiteral("2580")));
    QVERIFY(!lock.isLocked());
    QCOMPARE(get(QStringLiteral("LockApp")), QStringLiteral("0"));
    QCOMPARE(get(QStringLiteral("LockNum")), hashed); // kept, as it always was
}

void TestLockCode::masterNumberUnlocksAndIsAStoredHash() {
    AppLock lock(*m_store);
    lock.lock(QStringLiteral("1111"));
    // 8461 opens a lock set with 1111 without any master being written first, and afterwards
    // LockMasterNum holds a hash in the same stored form.
    QVERIFY(lock.unlock(QStringLiteral("8461")));
    const QString master = get(QStringLiteral("LockMasterNum"));
    QVERIFY2(master.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(master));
    QVERIFY(!master.contains(QStringLiteral("8461")));
    // With nothing ever locked, the master number still opens.
    m_store->write(QStringLiteral("Settings"), QStringLiteral("LockApp"), QStringLiteral("1"));
    // With LockApp set by hand and LockNum gone, the master number still unlocks, so it does not
    // depend on a stored LockNum.
    m_store->deleteKey(QStringLiteral("Settings"), QStringLiteral("LockNum"));
    QVERIFY(lock.unlock(QStringLiteral("8461")));
}

// A LockMasterNum written before AppLock is built takes the place of 8461: only 9999 opens.
void TestLockCode::changedMasterNumberReplacesTheDefault() {
    m_store->write(QStringLiteral("Settings"), QStringLiteral("LockMasterNum"),
                   lockcode::hash(QStringLiteral("9999"), 10));
    AppLock lock(*m_store);
    lock.lock(QStringLiteral("1111"));
    QVERIFY(!lock.unlock(QStringLiteral("8461")));
    QVERIFY(lock.unlock(QStringLiteral("9999")));
}

QTEST_GUILESS_MAIN(TestLockCode)
#include "tst_lockcode.moc"
