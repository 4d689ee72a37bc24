/*
 * Tests the version window's title and labels, and which program its system-information button
 * starts. init builds fresh services for each test. cleanup fails the test if a message the fake
 * dialogs expected was never shown, then tears the services down. startProgram is replaced by a
 * lambda, so nothing really runs and the test sees each name it was given.
 */
#include "FakeDialogs.h"
#include "WindowTest.h"
#include "frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zentalo;

// The version window and the system information it starts.
class TestFrmAbout : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup();
    void versionWindowSystemInformation();
};

void TestFrmAbout::cleanup() {
    // Each expectMessage must have been met by a shown message; on failure the still-pending ones
    // are printed.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

void TestFrmAbout::versionWindowSystemInformation() {
    frmAbout about(*m_services);
    QCOMPARE(about.windowTitle(), QStringLiteral("Windows ZENTALOのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("Windows ZENTALO"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.5.0"));

    QStringList started;
    about.startProgram = [&](const QString& program) {
        started << program;
        return true;
    };
    // The first name does not exist, so the test expects it to be passed over and sh started once
    // only, by a path ending in /sh.
    about.systemInfoPrograms = {QStringLiteral("zentalo-no-such-program"), QStringLiteral("sh")};
    about.cmdSysInfo->click();
    QCOMPARE(started.size(), 1);
    QVERIFY(started.at(0).endsWith(QStringLiteral("/sh")));

    about.systemInfoPrograms = {QStringLiteral("zentalo-no-such-program")};
    // With no program found, the window must show this message; the fake answers Ok so the click
    // returns.
    m_dialogs->expectMessage(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"),
                             Dialogs::Answer::Ok);
    about.cmdSysInfo->click();
    // A program that is there but does not start is no better.
    about.systemInfoPrograms = {QStringLiteral("sh")};
    about.startProgram = [](const QString&) { return false; };
    m_dialogs->expectMessage(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"),
                             Dialogs::Answer::Ok);
    about.cmdSysInfo->click();
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
