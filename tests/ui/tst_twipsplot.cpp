/*
 * Tests TwipsPainter and TwipsPlot, which draw in twips and show the result in pixels.
 * TwipsPainter wraps a QPainter and converts twips rectangles. TwipsPlot::render takes an area in
 * twips, a drawing callback, a device pixel ratio and a background colour, and returns the image.
 * A TwipsPlot widget placed at its area sends the pointer position back in twips through its
 * hovered and pressed signals.
 */
#include "TwipsPlot.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

namespace {

// The columns of `row` that have `colour`, as [first, last] runs.
QList<QPair<int, int>> runsOf(const QImage& image, int row, QRgb colour) {
    // A matching pixel extends the last run only if it sits right next to it. For example, matches
    // at 3, 4, 5 and 9 give [3,5] and [9,9].
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) != colour)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

} // namespace

class TestTwipsPlot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void edgesRoundAsControlsDo_data();
    void edgesRoundAsControlsDo();
    void linesAreOnePixelAtAnyScale_data();
    void linesAreOnePixelAtAnyScale();
    void textKeepsItsSize();
    void pointerInTwips();
};

void TestTwipsPlot::edgesRoundAsControlsDo_data() {
    QTest::addColumn<QRectF>("twips");
    QTest::addColumn<QRect>("px");
    // The design's bars: 225 twips is 15 pixels wherever it starts.
    QTest::newRow("bar 1") << QRectF(630, 210, 225, 5040) << QRect(42, 14, 15, 336);
    QTest::newRow("bar 2") << QRectF(840, 210, 225, 5040) << QRect(56, 14, 15, 336);
    // Half a pixel rounds away from zero, like twips::toPx.
    QTest::newRow("907.5 wide") << QRectF(1470, 0, 907.5, 15) << QRect(98, 0, 61, 1);
    QTest::newRow("nothing") << QRectF(1470, 0, 0, 15) << QRect(98, 0, 0, 1);
}

void TestTwipsPlot::edgesRoundAsControlsDo() {
    QFETCH(QRectF, twips);
    QFETCH(QRect, px);
    // The image only gives the painter a device. Only the conversion is checked here.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const TwipsPainter plot(painter);
    // The top left, width and height of the converted rectangle are compared one at a time against
    // the expected pixel rectangle.
    QCOMPARE(plot.toPx(twips).topLeft(), px.topLeft());
    QCOMPARE(plot.toPx(twips).width(), px.width());
    QCOMPARE(plot.toPx(twips).height(), px.height());
}

void TestTwipsPlot::linesAreOnePixelAtAnyScale_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << qreal(1);
    QTest::newRow("2x") << qreal(2);
}

void TestTwipsPlot::linesAreOnePixelAtAnyScale() {
    QFETCH(qreal, dpr);
    // A plot from x 1470: the red line at 3285 is pixel 121 of the plot.
    const QRect area(1470, 735, 7305, 4740);
    const QImage image = TwipsPlot::render(
        area,
        [](TwipsPainter& p) {
            p.verticalLine(3285, 735, 5475, Qt::red);
            p.fill(QRectF(1470, 1470, 907.5, 225), Qt::blue);
        },
        dpr, Qt::black);
    // The image is the area's pixel size multiplied by dpr, for example 974x632 at 2x.
    QCOMPARE(image.size(), QSize(487, 316) * dpr);
    // Logical row 100 lies inside the line's span from 735 to 5475 twips, which covers the whole
    // plot height.
    const int row = int(100 * dpr);
    const int first = int(121 * dpr);
    // Full colour across exactly one logical pixel, nothing beside it.
    QCOMPARE(runsOf(image, row, qRgb(255, 0, 0)),
             (QList<QPair<int, int>>{{first, first + int(dpr) - 1}}));
    // The fill's top, 1470 twips, is pixel 98 overall and 49 within the plot. Adding one picks a
    // row inside the 15-pixel bar. Its left edge is the plot's left, and its width of 907.5 twips
    // becomes 61 pixels.
    const int barRow = int((98 - 49 + 1) * dpr);
    QCOMPARE(runsOf(image, barRow, qRgb(0, 0, 255)),
             (QList<QPair<int, int>>{{0, int(61 * dpr) - 1}}));
}

void TestTwipsPlot::textKeepsItsSize() {
    // Coordinates shrink fifteen times; the font must not.
    QFont font;
    font.setPixelSize(20);
    const QImage image = TwipsPlot::render(
        QRect(0, 0, 3000, 600),
        [&](TwipsPainter& p) {
            // The 3000x600 twips box is 200x40 pixels, large enough for a 20-pixel glyph.
            p.text(QRectF(0, 0, 3000, 600), QStringLiteral("■"), Qt::white, font, Qt::AlignCenter);
        },
        1, Qt::black);
    // The start values are impossible, so if no bright pixel is found, bottom - top is negative
    // and the check fails.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // At least 8 rows are bright. A font scaled down with the coordinates would be about 20 / 15 ≈
    // 1.3 pixels tall.
    QVERIFY2(bottom - top >= 8, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
}

void TestTwipsPlot::pointerInTwips() {
    QWidget window;
    window.resize(600, 400);
    TwipsPlot plot(QRect(1470, 735, 7305, 4740), &window);
    // The widget sits at its twips area converted to pixels inside the parent.
    QCOMPARE(plot.geometry(), QRect(98, 49, 487, 316));
    QSignalSpy hovered(&plot, &TwipsPlot::hovered);
    QSignalSpy pressed(&plot, &TwipsPlot::pressed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&plot, QPoint(10, 20));
    QTRY_VERIFY(!hovered.isEmpty());
    // Pixel (10, 20) × 15 = (150, 300) twips, measured from the area's origin.
    QCOMPARE(hovered.last().at(0).toPointF(), QPointF(1470 + 150, 735 + 300));
    QTest::mousePress(&plot, Qt::RightButton, {}, QPoint(2, 3));
    QCOMPARE(pressed.size(), 1);
    // Pixel (2, 3) × 15 = (30, 45) twips. The signal also carries the button.
    QCOMPARE(pressed.at(0).at(0).toPointF(), QPointF(1470 + 30, 735 + 45));
    QCOMPARE(pressed.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    // Releases the button so the press does not stay open when the test ends.
    QTest::mouseRelease(&plot, Qt::RightButton, {}, QPoint(2, 3));
}

QTEST_MAIN(TestTwipsPlot)
#include "tst_twipsplot.moc"
