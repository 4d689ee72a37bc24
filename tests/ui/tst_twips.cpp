/*
 * Checks, from a table of twips and expected pixels, that twips::toPx and both twips::rect
 * overloads convert each coordinate the same way.
 */
#include "Twips.h"

#include <QtTest>

using namespace zentalo;

// Twips become pixels in one place, rounding the same way on both sides of zero.
class TestTwips : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsRoundToNearest_data();
    void twipsRoundToNearest();
};

void TestTwips::twipsRoundToNearest_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("px");
    QTest::newRow("zero") << 0 << 0;
    // Fifteen twips make a pixel, so 7/15 ≈ 0.47 rounds to 0 and 8/15 ≈ 0.53 rounds to 1. The
    // negative rows mirror these, so -8 gives -1.
    QTest::newRow("just under half") << 7 << 0;
    QTest::newRow("just over half") << 8 << 1;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("frame width") << 2790 << 186;
    QTest::newRow("panel left") << 370 << 25;
    QTest::newRow("panel width") << 2050 << 137;
    QTest::newRow("negative under half") << -7 << 0;
    QTest::newRow("negative over half") << -8 << -1;
    QTest::newRow("negative position") << -1500 << -100;
    // 32767 / 15 ≈ 2184.47, which rounds down to 2184.
    QTest::newRow("16-bit limit") << 32767 << 2184;
}

void TestTwips::twipsRoundToNearest() {
    QFETCH(int, twips);
    QFETCH(int, px);
    QCOMPARE(twips::toPx(twips), px);
    // All four components go through the same conversion, so a square of equal twips gives a
    // square of equal pixels.
    QCOMPARE(twips::rect(twips, twips, twips, twips), QRect(px, px, px, px));
    // The QRect overload converts the 15-twip height to 1 pixel and leaves 0 at 0.
    QCOMPARE(twips::rect(QRect(twips, 0, twips, 15)), QRect(px, 0, px, 1));
}

QTEST_GUILESS_MAIN(TestTwips)
#include "tst_twips.moc"
