#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

using namespace zentalo;

class TestFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resolvesToTheInstalledStandIn_data();
    void resolvesToTheInstalledStandIn();
    void fixedSysIsMonospace();
};

void TestFonts::resolvesToTheInstalledStandIn_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("windowsFamily");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<bool>("bold");
    QTest::newRow("mincho 12 bold") << fonts::mincho(12, true) << "MS Mincho"
                                    << "IPAMincho" << true;
    QTest::newRow("mincho 14.25") << fonts::mincho(14.25) << "MS Mincho"
                                  << "IPAMincho" << false;
    QTest::newRow("gothic 9") << fonts::gothic(9) << "MS Gothic"
                              << "IPAGothic" << false;
}

void TestFonts::resolvesToTheInstalledStandIn() {
    QFETCH(QFont, font);
    QFETCH(QString, windowsFamily);
    QFETCH(QString, standIn);
    QFETCH(bool, bold);
    if (QFontDatabase::hasFamily(windowsFamily))
        QSKIP("the Windows font itself is installed");
    if (!QFontDatabase::hasFamily(standIn))
        QSKIP(qPrintable(standIn + " is not installed (fonts-ipafont)"));
    // Family names come back in the language of the session ("IPA明朝"
    // under Japanese), so compare with the stand-in asked for by name.
    QFont direct;
    direct.setFamily(standIn);
    const QFontInfo info(font);
    QCOMPARE(info.family(), QFontInfo(direct).family());
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.pointSizeF(), font.pointSizeF());
}

void TestFonts::fixedSysIsMonospace() {
    // Judged by the glyphs: fontconfig picks IPAGothic for "monospace" in a
    // Japanese session, whose Latin half is fixed but which Qt does not
    // report as fixed pitch.
    const QFont font = fonts::fixedSys(10);
    const QFontMetricsF metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
             metrics.horizontalAdvance(QLatin1Char('W')));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
