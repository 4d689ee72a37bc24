/*
 * Tests vbcolor, which converts stored 32-bit colour values to QColor and back. A plain value
 * keeps red in its low byte, green in the next and blue in the third. Values with the top bit set
 * pick a colour from the palette passed in, chosen by group and role. distinctPalette gives every
 * group and role its own colour, so looking up the wrong role gives the wrong colour.
 */
#include "VbColor.h"

#include <QtTest>

using namespace zentalo;

namespace {

// Every role of every group a colour of its own, so a wrong role shows.
QPalette distinctPalette() {
    QPalette palette;
    int n = 0;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            ++n;
            // Each group and role gets a new n, and with red = n every colour differs while n
            // stays below 256.
            palette.setColor(group, QPalette::ColorRole(role), QColor(n, 255 - n, (n * 7) % 256));
        }
    }
    return palette;
}

} // namespace

class TestVbColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedColours_data();
    void storedColours();
    void systemColours_data();
    void systemColours();
    void fromQColor_data();
    void fromQColor();
};

void TestVbColor::storedColours_data() {
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("colour");
    // 49344 is 0xC0C0, so red is 0xC0 = 192, green is 192 and blue is 0.
    QTest::newRow("time text 49344") << 49344 << QColor(192, 192, 0);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
    QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
    QTest::newRow("red is the low byte") << 0x0000FF << QColor(255, 0, 0);
    QTest::newRow("blue is the high byte") << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("grey 8421504") << 8421504 << QColor(128, 128, 128);
    // The 0x01 top byte is dropped, and the low byte 0x56 becomes red.
    QTest::newRow("top byte ignored") << 0x01123456 << QColor(0x56, 0x34, 0x12);
}

void TestVbColor::storedColours() {
    QFETCH(qint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(vbcolor::toQColor(value, distinctPalette()), colour);
    // Only values that fit in 24 bits can come back unchanged, since the top byte is lost on the
    // way in.
    if (value <= 0xFFFFFF)
        QCOMPARE(vbcolor::fromQColor(colour), value);
}

void TestVbColor::systemColours_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("5 window") << 0x80000005u << QPalette::Active << QPalette::Base;
    QTest::newRow("8 window text") << 0x80000008u << QPalette::Active << QPalette::Text;
    QTest::newRow("15 button face") << 0x8000000Fu << QPalette::Active << QPalette::Button;
    QTest::newRow("18 button text") << 0x80000012u << QPalette::Active << QPalette::ButtonText;
    QTest::newRow("13 highlight") << 0x8000000Du << QPalette::Active << QPalette::Highlight;
    QTest::newRow("14 highlight text")
        << 0x8000000Eu << QPalette::Active << QPalette::HighlightedText;
    QTest::newRow("24 info background") << 0x80000018u << QPalette::Active << QPalette::ToolTipBase;
    QTest::newRow("23 info text") << 0x80000017u << QPalette::Active << QPalette::ToolTipText;
    // "Grey text" takes its colour from the Disabled group. Every other row reads the Active
    // group.
    QTest::newRow("17 grey text") << 0x80000011u << QPalette::Disabled << QPalette::Text;
    QTest::newRow("7 menu text") << 0x80000007u << QPalette::Active << QPalette::WindowText;
    QTest::newRow("30 menu bar, the last") << 0x8000001Eu << QPalette::Active << QPalette::Window;
    QTest::newRow("0 scroll bar, the first") << 0x80000000u << QPalette::Active << QPalette::Button;
    // Index 31 is one past the last known entry and gives the Active WindowText colour. So do -1
    // and 0xC0000005, whose low byte is 5 yet does not select index 5.
    QTest::newRow("31 unknown") << 0x8000001Fu << QPalette::Active << QPalette::WindowText;
    QTest::newRow("-1") << 0xFFFFFFFFu << QPalette::Active << QPalette::WindowText;
    QTest::newRow("huge index") << 0xC0000005u << QPalette::Active << QPalette::WindowText;
}

void TestVbColor::systemColours() {
    QFETCH(quint32, value);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    const QPalette palette = distinctPalette();
    // Values with the top bit set are negative as qint32, and that is the form the conversion
    // takes.
    QCOMPARE(vbcolor::toQColor(qint32(value), palette), palette.color(group, role));
}

void TestVbColor::fromQColor_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qint32>("value");
    // Alpha is not stored, so a translucent colour gives the same value as the opaque one.
    QTest::newRow("alpha dropped") << QColor(192, 192, 0, 10) << 49344;
    // A colour given in HSV comes out by its RGB parts: pure red is 0x0000FF.
    QTest::newRow("given as HSV") << QColor::fromHsv(0, 255, 255) << 0x0000FF;
    // An invalid QColor gives 0, the same as black.
    QTest::newRow("invalid") << QColor() << 0;
}

void TestVbColor::fromQColor() {
    QFETCH(QColor, colour);
    QFETCH(qint32, value);
    QCOMPARE(vbcolor::fromQColor(colour), value);
}

QTEST_MAIN(TestVbColor)
#include "tst_vbcolor.moc"
