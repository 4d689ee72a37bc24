/*
 * Checks the number-to-text and text-to-number rules used for values in the store, with the C
 * library set to a decimal comma. Doubles are written with up to 15 significant digits and a
 * point. 16-bit integers are parsed from text with rounding and range checks.
 */
#include "DecimalComma.h"
#include "VbText.h"

#include <QtTest>

using namespace zentalo;

// Numbers as texts in the store, written and read as the Windows program did.
class TestVbText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formatDouble_data();
    void formatDouble();
    void parseInt16_data();
    void parseInt16();
};

void TestVbText::initTestCase() {
    // Every test here runs with a decimal comma in the C library, as under
    // LC_NUMERIC=de_DE.UTF-8: the stored texts must not notice.
    QVERIFY2(test::useDecimalCommaNumbers(),
             "no decimal-comma locale (scripts/install-deps.sh generates de_DE.UTF-8)");
}

void TestVbText::formatDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 15 significant digits in all: five before the point and ten after, the last one rounded.
    QTest::newRow("ole date") << 37432.378472222222 << "37432.3784722222";
    QTest::newRow("day fraction") << 0.39253472222222222 << "0.392534722222222";
    QTest::newRow("whole") << 37432.0 << "37432";
    QTest::newRow("whole ending in zero") << 37430.0 << "37430";
    QTest::newRow("thirty") << 30.0 << "30";
    QTest::newRow("date ending in zero, with a time") << 37430.25 << "37430.25";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero is written without its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative") << -1.25 << "-1.25";
    // Small values stay in plain decimal form with 15 significant digits, not in exponent form.
    QTest::newRow("small") << 0.0000115740740740741 << "0.0000115740740740741";
    QTest::newRow("one second") << 1.0 / 86400 << "0.0000115740740740741";
    QTest::newRow("large") << 123456789012345.0 << "123456789012345";
    // 21 digits before the point is more than 15 can show, so the exponent form with a capital E
    // is used.
    QTest::newRow("huge gets exponent") << 1.5e20 << "1.5E+20";
}

void TestVbText::formatDouble() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(vbtext::formatDouble(value), text);
    // Whatever is written parses back to within the 15 digits kept.
    const auto back = vbtext::parseDouble(text);
    QVERIFY(back);
    QVERIFY(qAbs(*back - value) <= qAbs(value) * 1e-14);
}

void TestVbText::parseInt16_data() {
    QTest::addColumn<QString>("text");
    // -99999 lies outside the 16-bit range, so it cannot clash with a real expected value.
    QTest::addColumn<int>("value"); // -99999: not parsable
    QTest::newRow("plain") << "300" << 300;
    QTest::newRow("blanks") << " 1 " << 1;
    QTest::newRow("negative") << "-32768" << -32768;
    QTest::newRow("underflow") << "-32769" << -99999;
    QTest::newRow("max") << "32767" << 32767;
    QTest::newRow("overflow") << "32768" << -99999;
    QTest::newRow("empty") << "" << -99999;
    QTest::newRow("letters") << "abc" << -99999;
    QTest::newRow("trailing letters") << "12px" << -99999;
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("full-width digits") << "１２" << -99999;
    QTest::newRow("plus sign") << "+12" << 12;
    // -0.75 rounds to -1.
    QTest::newRow("point first") << "-.75" << -1;
    QTest::newRow("exponent") << "1.5E+2" << 150;
    // A comma is refused even with the decimal-comma locale in force.
    QTest::newRow("comma as the point") << "1,5" << -99999;
}

void TestVbText::parseInt16() {
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto v = vbtext::parseInt16(text);
    if (value == -99999)
        QVERIFY(!v);
    else
        QCOMPARE(int(v.value_or(-1)), value);
}

QTEST_GUILESS_MAIN(TestVbText)
#include "tst_vbtext.moc"
