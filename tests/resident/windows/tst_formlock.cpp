/*
 * Drives the lock window through the shared menu-owner fixture: each test starts the resident
 * program, opens the lock window and feeds it digits by mouse, key or digitKey. It then checks the
 * stored LockApp and LockNum values, the options menu, the tray and the resident window. The lock
 * window has two modes, setting a number while unlocked and checking one while locked, so the
 * tests lock first and then reopen the window to unlock.
 */
#include "FakeDialogs.h"
#include "FormLock.h"
#include "LockCode.h"
#include "MenuOwnerTest.h"
#include "SettingsStore.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace zentalo;
using test::visibleTree;

// The lock window: its keypad, and locking and unlocking the program with
// the number it takes.
class TestFormLock : public QObject, protected test::MenuOwnerTest {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so each starts from a fresh menu owner.
    void init() { setUpMenuOwner(); }
    void cleanup() { tearDownMenuOwner(); }
    void lockWindowKeypad();
    void lockAndUnlock_data();
    void lockAndUnlock();
};

void TestFormLock::lockWindowKeypad() {
    start();
    FormLock* lock = openLock();
    QVERIFY(lock);
    QCOMPARE(lock->windowTitle(), QStringLiteral("Windows ZENTALO　ロック"));
    QCOMPARE(lock->Label1->text(), QStringLiteral("４桁の暗証番号を設定して下さい。"));
    QVERIFY(lock->Command1->isEnabled());
    QVERIFY(!lock->Command2->isEnabled());

    // Three digits lock nothing.
    for (int d : {1, 2, 3})
        QTest::mouseClick(lock->Label2[d], Qt::LeftButton);
    QCOMPARE(lock->entered(), QStringLiteral("123"));
    // The expected message has to be queued before the click. Three digits raise this error and
    // leave LockApp unset and the program unlocked.
    m_dialogs->expectMessage(QStringLiteral("暗証番号が設定されていません!!"), Dialogs::Answer::Ok);
    lock->Command1->click();
    QCOMPARE(get(QStringLiteral("LockApp")), QString());
    QVERIFY(!m_set->locked());

    // A fifth key leaves the four digits as they are.
    QTest::mouseClick(lock->Label2[0], Qt::LeftButton);
    QTest::keyClick(lock, Qt::Key_9);
    QCOMPARE(lock->entered(), QStringLiteral("1230"));
    // Command3 clears the entry. Command5 closes the window, and the wait lasts until lockWindow()
    // reports none.
    lock->Command3->click();
    QCOMPARE(lock->entered(), QString());
    lock->Command5->click();
    QTRY_VERIFY(!m_set->lockWindow());
}

void TestFormLock::lockAndUnlock_data() {
    QTest::addColumn<QString>("unlockWith");
    QTest::addColumn<bool>("unlocks");
    // The master number unlocks as the number that was set does. A changed last digit or only
    // three digits is refused.
    QTest::newRow("own number") << QStringLiteral("4071") << true;
    QTest::newRow("master number") << QStringLiteral("8461") << true;
    QTest::newRow("wrong number") << QStringLiteral("4072") << false;
    QTest::newRow("too short") << QStringLiteral("407") << false;
}

void TestFormLock::lockAndUnlock() {
    QFETCH(QString, unlockWith);
    QFETCH(bool, unlocks);
    start();
    FormLock* lock = openLock();
    for (QChar c : QStringLiteral("4071"))
        lock->digitKey(c.digitValue());
    // In setting mode Command1 stores the number in LockNum in a form that is not compared as
    // text, so the check goes through lockcode::matches.
    lock->Command1->click();
    QTRY_VERIFY(!m_set->lockWindow());
    QVERIFY(m_set->locked());
    QCOMPARE(get(QStringLiteral("LockApp")), QStringLiteral("1"));
    QVERIFY(lockcode::matches(QStringLiteral("4071"), get(QStringLiteral("LockNum"))));
    // A locked program keeps only the unlock, help and version entries, goes to the tray and hides
    // the resident window within two seconds.
    QCOMPARE(visibleTree(m_set->MnuOption),
             QStringList({"ロックを解除", "-", "ヘルプ", "バージョン情報"}));
    QVERIFY(m_set->inTray());
    QTRY_VERIFY_WITH_TIMEOUT(!m_resident->isVisible(), 2000);

    lock = openLock();
    QCOMPARE(lock->windowTitle(), QStringLiteral("Windows ZENTALO　ロックを解除"));
    QCOMPARE(lock->Label1->text(), QStringLiteral("4桁の暗証番号を入力して下さい。"));
    // In unlock mode Command1 is disabled and Command2 checks the entry.
    QVERIFY(!lock->Command1->isEnabled());
    for (QChar c : unlockWith)
        lock->digitKey(c.digitValue());
    if (!unlocks)
        m_dialogs->expectMessage(QStringLiteral("暗証番号が違っています!!"), Dialogs::Answer::Ok);
    lock->Command2->click();
    // A refusal shows its message, clears the entry and leaves LockApp, the lock and the hidden
    // window as they were. Command5 then closes the lock window.
    if (!unlocks) {
        QCOMPARE(lock->entered(), QString());
        QVERIFY(m_set->locked());
        QCOMPARE(get(QStringLiteral("LockApp")), QStringLiteral("1"));
        QVERIFY(!m_resident->isVisible());
        lock->Command5->click();
        return;
    }
    QTRY_VERIFY(!m_set->lockWindow());
    QVERIFY(!m_set->locked());
    QCOMPARE(get(QStringLiteral("LockApp")), QStringLiteral("0"));
    QVERIFY(m_resident->isVisible());
    QVERIFY(!m_set->trayIcon().isVisible());
    QCOMPARE(m_set->MnuLock->text(), QStringLiteral("ロック"));
    // 58 is the length of the full options tree that menuTree checks entry by entry.
    QCOMPARE(visibleTree(m_set->MnuOption).size(), 58);
}

QTEST_MAIN(TestFormLock)
#include "tst_formlock.moc"
