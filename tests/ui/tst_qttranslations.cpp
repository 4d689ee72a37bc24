#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

using namespace zentalo;

// Qt's Japanese translation, installed at start as the program does.
class TestQtTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnWithoutTheTranslation();
};

void TestQtTranslations::runsOnWithoutTheTranslation() {
    // A system without Qt's translations says so once and keeps Qt's English.
    const QString nowhere = QDir::temp().filePath(QStringLiteral("no-such-folder-of-translations"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("qtbase_ja\\.qm.*English")));
    QVERIFY(!installQtTranslations(*QCoreApplication::instance(), nowhere));
    QCOMPARE(QCoreApplication::translate("QColorDialog", "&Basic colors"),
             QStringLiteral("基本カラー(&B)")); // the one installed at start stays
}

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
