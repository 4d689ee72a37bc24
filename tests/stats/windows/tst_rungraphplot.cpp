#include "DataPaths.h"
#include "RunGraphPlot.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "TwipsPlot.h"

#include <QtTest>

using namespace zentalo;

namespace {

const QColor kBar(0, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

QImage render(const RunGraphLook& look, qreal dpr = 1) {
    return TwipsPlot::render(
        rungraphplot::kArea, [&](TwipsPainter& p) { drawRunGraph(p, look); }, dpr, Qt::white);
}

// Pixels of the picture for a place in twips (the area starts at 0, 0).
int px(double twips) {
    return int(std::floor(twips / 15 + 0.5));
}

QColor at(const QImage& image, double xTwips, double yTwips) {
    return image.pixelColor(px(xTwips), px(yTwips));
}

// The middle of bar k, across.
double barMiddle(int k) {
    return 630 + (k - 1) * 210 + 112;
}

} // namespace

// The drawing of the last-35-runs graph, without a window: where each bar
// stands at each scale, which grid lines show in which colours, and where a
// pointer finds the numbers. Read through the picture it makes, as the
// command line gets it.
class TestRunGraphPlot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bars_data();
    void bars();
    void gridLines_data();
    void gridLines();
    void numberAt_data();
    void numberAt();
    void detailsStayInTheDrawing();
    void readsSettingsLeniently_data();
    void readsSettingsLeniently();
};

void TestRunGraphPlot::bars_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("top"); // twips; the foot is always at 5250
    QTest::addColumn<bool>("red");
    const double ninetyMinutes = 0.0625;
    QTest::newRow("1:30 at level 1") << ninetyMinutes << 1 << 1470 << false;
    QTest::newRow("1:30 at level 2") << ninetyMinutes << 2 << 3360 << false;
    QTest::newRow("1:30 at level 3") << ninetyMinutes << 3 << 3990 << false;
    QTest::newRow("1:30 at level 4") << ninetyMinutes << 4 << 4620 << false;
    QTest::newRow("1:30 at level 5") << ninetyMinutes << 5 << 4935 << false;
    QTest::newRow("3 hours at level 1: cut, full height, red") << 0.125 << 1 << 210 << true;
    QTest::newRow("3 hours at level 2") << 0.125 << 2 << 1470 << false;
    QTest::newRow("25 hours at level 5: cut") << 25.0 / 24 << 5 << 210 << true;
    QTest::newRow("exactly 24 hours at level 5: full, bar colour") << 1.0 << 5 << 210 << false;
}

void TestRunGraphPlot::bars() {
    QFETCH(double, days);
    QFETCH(int, level);
    QFETCH(int, top);
    QFETCH(bool, red);
    RunGraphLook look;
    look.level = level;
    // The same run in slot 1, slot 18 and slot 35: each in its own column.
    for (int k : {1, 18, 35})
        look.runs[std::size_t(k - 1)] = {days, 37432.375, 37432.375 + days};
    const QImage image = render(look);
    for (int k : {1, 18, 35}) {
        const QString where = QStringLiteral("run %1").arg(k);
        QVERIFY2(at(image, barMiddle(k), top) == (red ? kRed : kBar), qPrintable(where));
        QVERIFY2(at(image, barMiddle(k), 5240) == (red ? kRed : kBar), qPrintable(where));
        // Above the bar and under its foot: the plot or a grid line.
        if (top > 210) {
            const QColor above = at(image, barMiddle(k), top - 15);
            QVERIFY2(above != kBar && above != kRed, qPrintable(where));
        }
        QVERIFY2(at(image, barMiddle(k), 5255) == Qt::black, qPrintable(where));
    }
    // The slots between hold no run and show no bar.
    QCOMPARE(at(image, barMiddle(2), 5200), QColor(Qt::black));

    // A new bar colour paints the cut bars too, until the next drawing.
    look.cutBarsRed = false;
    look.bar = QColor(10, 20, 30);
    QCOMPARE(at(render(look), barMiddle(1), 5200), QColor(10, 20, 30));
}

void TestRunGraphPlot::gridLines_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<qint32>("back"); // as the settings hold it
    QTest::addColumn<bool>("sixths");
    QTest::addColumn<QColor>("main");
    QTest::addColumn<QColor>("fine");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level %d on black", level) << level << 0 << (level >= 3) << kRed << kWhite;
    QTest::newRow("red plot: the main lines turn blue") << 1 << 255 << false << kBlue << kWhite;
    QTest::newRow("white plot: the finer lines turn blue")
        << 4 << 16777215 << true << kRed << kBlue;
    // The desktop's window colour may well be white, but it is no white the
    // user chose: the lines stay as they are.
    QTest::newRow("system colour") << 3 << qint32(0x80000005) << true << kRed << kWhite;
}

void TestRunGraphPlot::gridLines() {
    QFETCH(int, level);
    QFETCH(qint32, back);
    QFETCH(bool, sixths);
    QFETCH(QColor, main);
    QFETCH(QColor, fine);
    const rungraphplot::GridColours colours = rungraphplot::gridColours(back);
    QCOMPARE(colours.main, main);
    QCOMPARE(colours.fine, fine);

    RunGraphLook look;
    look.level = level;
    look.back = QColor(1, 2, 3);
    look.mainGrid = colours.main;
    look.fineGrid = colours.fine;
    const QImage image = render(look);
    // Across the whole plot, from its left edge to 7980.
    for (double x : {630.0, 4000.0, 7970.0}) {
        for (int y : {210, 2730})
            QCOMPARE(at(image, x, y), main);
        for (int y : {1470, 3990})
            QCOMPARE(at(image, x, y), sixths ? look.back : fine);
        for (int y : {1050, 1890, 3570, 4410})
            QCOMPARE(at(image, x, y), sixths ? fine : look.back);
        QCOMPARE(at(image, x, 2000), look.back);
    }
    QVERIFY(at(image, 7995, 2730) != main);
}

void TestRunGraphPlot::numberAt_data() {
    QTest::addColumn<QPointF>("twips");
    QTest::addColumn<int>("number");
    QTest::newRow("left edge of 1") << QPointF(630, 5355) << 1;
    QTest::newRow("middle of 18") << QPointF(barMiddle(18), 5500) << 18;
    QTest::newRow("shared edge of 1 and 2 belongs to 2") << QPointF(845, 5400) << 2;
    QTest::newRow("right part of 35") << QPointF(7990, 5789) << 35;
    QTest::newRow("past 35") << QPointF(7995, 5500) << 0;
    QTest::newRow("left of 1") << QPointF(629, 5500) << 0;
    QTest::newRow("over the numbers, in the plot") << QPointF(barMiddle(5), 5354) << 0;
    QTest::newRow("under the numbers") << QPointF(barMiddle(5), 5790) << 0;
}

void TestRunGraphPlot::numberAt() {
    QFETCH(QPointF, twips);
    QFETCH(int, number);
    QCOMPARE(rungraphplot::numberAt(twips), number);
}

void TestRunGraphPlot::detailsStayInTheDrawing() {
    // Right of the number up to 18, ending at its left edge from 19; every
    // placement lies inside the drawing, which the window keeps clear of its
    // buttons.
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        for (const QRect& box : rungraphplot::detailRects(k))
            QVERIFY2(rungraphplot::kArea.contains(box), qPrintable(QString::number(k)));
    }
    QCOMPARE(rungraphplot::detailRects(18)[0].left(), 840 + 17 * 210);
    QCOMPARE(rungraphplot::detailRects(19)[0].right() + 1, rungraphplot::numberRect(19).left());

    // Drawn in the resident window's colours, the details cover the bars.
    RunGraphLook look;
    look.runs[9] = {0.5, 37432.375, 37432.875};
    look.level = 5;
    look.details = 19;
    look.detailBack = QColor(0, 0, 128);
    look.detailText = QColor(255, 255, 0);
    const QImage image = render(look);
    for (const QRect& box : rungraphplot::detailRects(19))
        QCOMPARE(at(image, box.right() - 20, box.center().y()), look.detailBack);
    QCOMPARE(at(image, barMiddle(10), 4000), look.detailBack);
    QCOMPARE(at(image, barMiddle(10), 3900), QColor(0, 192, 192));
}

void TestRunGraphPlot::readsSettingsLeniently_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("drawnLevel");
    QTest::addColumn<QColor>("drawnBack");
    QTest::addColumn<QStringList>("unreadable");
    QTest::newRow("never saved") << QString() << QString() << 1 << QColor(Qt::black)
                                 << QStringList();
    QTest::newRow("saved") << QStringLiteral("4") << QStringLiteral("8388608") << 4
                           << QColor(0, 0, 128) << QStringList();
    QTest::newRow("0 and an empty colour are the defaults")
        << QStringLiteral("0") << QStringLiteral("") << 1 << QColor(Qt::black) << QStringList();
    QTest::newRow("out of range") << QStringLiteral("9") << QString() << 1 << QColor(Qt::black)
                                  << QStringList();
    QTest::newRow("garbled") << QStringLiteral("ー") << QStringLiteral("blue") << 1
                             << QColor(Qt::black)
                             << QStringList{QStringLiteral("KIDOU_Past35Graph_Lebel"),
                                            QStringLiteral("KIDOU_Past35Graph_BackColor")};
}

void TestRunGraphPlot::readsSettingsLeniently() {
    QFETCH(QString, level);
    QFETCH(QString, back);
    QFETCH(int, drawnLevel);
    QFETCH(QColor, drawnBack);
    QFETCH(QStringList, unreadable);
    test::TempXdg xdg;
    auto store = SettingsStore::open(paths::settingsFile());
    const QString settings = QStringLiteral("Settings");
    if (!level.isNull())
        store->write(settings, QStringLiteral("KIDOU_Past35Graph_Lebel"), level);
    if (!back.isNull())
        store->write(settings, QStringLiteral("KIDOU_Past35Graph_BackColor"), back);
    store->write(QStringLiteral("PastDate"), QStringLiteral("Past2"), QStringLiteral("0.25"));
    store->write(QStringLiteral("PastDate"), QStringLiteral("Past3"), QStringLiteral("abc"));

    QList<UnreadableValue> bad;
    const RunGraphLook look = rungraphplot::read(*store, QPalette(), &bad);
    QCOMPARE(look.level, drawnLevel);
    QCOMPARE(look.back, drawnBack);
    QCOMPARE(look.bar, QColor(0, 192, 192));
    QCOMPARE(look.runs[1].duration, 0.25);
    QVERIFY(look.runs[2].isEmpty());
    QStringList keys;
    for (const UnreadableValue& value : bad)
        keys << value.key;
    QCOMPARE(keys, QStringList{QStringLiteral("Past3")} + unreadable);
}

QTEST_MAIN(TestRunGraphPlot)
#include "tst_rungraphplot.moc"
