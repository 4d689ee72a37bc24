#include "DataPaths.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

// Where the records live, and finding them whatever the case of their names.
class TestDataPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programDir();
};

void TestDataPaths::programDir() {
    test::TempXdg xdg;
    const QString dir = paths::ProgramDir();
    QCOMPARE(dir, xdg.dataHome() + QStringLiteral("/Windows_ZENTALO/"));
    QVERIFY(paths::ensureProgramDir());
    QVERIFY(QFileInfo(dir).isDir());
    // Record names are found whatever their case.
    QFile f(dir + QStringLiteral("2002_6.log"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(paths::resolveNoCase(dir, QStringLiteral("2002_6.LOG")),
             dir + QStringLiteral("2002_6.log"));

    // A data folder that cannot be created is reported with its path.
    QFile blocker(xdg.root() + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    QString error;
    QVERIFY(!paths::ensureProgramDir(&error));
    QVERIFY2(error.contains(blocker.fileName()), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
