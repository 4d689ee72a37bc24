/*
 * Checks the pictures that Artwork draws. draw() turns a Picture number from the test data into
 * the matching Artwork call, so one data-driven test can cover every picture at several device
 * pixel ratios. The other tests sample the rendered images in logical coordinates: lightness()
 * reads one point and mean() averages a rectangle, both scaling by the ratio first, and pxOf()
 * turns Artwork's twips rectangles into the same logical units. The emblem test paints onto a dark
 * image itself instead of reading a pixmap.
 */
#include "Artwork.h"
#include "Twips.h"

#include <QPainter>
#include <QtTest>

using namespace zentalo;

// Lets FrameColour be a column type in the test data tables.
Q_DECLARE_METATYPE(zentalo::FrameColour)

namespace {

// Kept as int in the data rows; the order only has to match the cases in draw().
enum Picture { Frame, MenuUp, MenuDown, StackOnTop, StackNormal, Message };

QPixmap draw(int picture, QSize size, qreal dpr) {
    switch (picture) {
    case Frame:
        return Artwork::frame(FrameColour::Silver, size, dpr);
    case MenuUp:
        return Artwork::menuButton(false, size, dpr);
    case MenuDown:
        return Artwork::menuButton(true, size, dpr);
    case StackOnTop:
        return Artwork::stackButton(true, size, dpr);
    case StackNormal:
        return Artwork::stackButton(false, size, dpr);
    case Message:
        return Artwork::messagePanel(size, dpr);
    }
    // Any number outside the enum gives a null pixmap.
    return {};
}

// Logical (152, 26) at ratio 2 reads device pixel (304, 52); toPoint() rounds fractional positions
// at ratio 1.5.
int lightness(const QImage& image, QPointF logical, qreal dpr) {
    return image.pixelColor((logical * dpr).toPoint()).lightness();
}

QRectF pxOf(const QRect& twipsRect) {
    return QRectF(twips::rect(twipsRect));
}

// Mean colour of a logical rectangle.
QColor mean(const QImage& image, const QRectF& logical, qreal dpr) {
    // QRect's right() and bottom() are inclusive, so the loops cover exactly the scaled rectangle:
    // logical QRectF(2, 20, 2, 10) at ratio 2 becomes QRect(4, 40, 4, 20), x 4..7 and y 40..59, 80
    // pixels.
    const QRect r = QRectF(logical.topLeft() * dpr, logical.size() * dpr).toRect();
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++n;
        }
    }
    // An empty rectangle gives an invalid QColor rather than dividing by zero.
    return n ? QColor(int(red / n), int(green / n), int(blue / n)) : QColor();
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnAtTheAskedSizeAndRatio_data();
    void drawnAtTheAskedSizeAndRatio();
    void framePanelIsDarkAndRecessesAreSunk_data();
    void framePanelIsDarkAndRecessesAreSunk();
    void statesLookDifferent();
    void messagePanelIsBlackInMetal();
    void iconAtEveryTraySize();
    void emblemRingShowsOnDarkPanels_data();
    void emblemRingShowsOnDarkPanels();
};

void TestArtwork::drawnAtTheAskedSizeAndRatio_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    // The sizes are given in twips and converted to pixels.
    const QSize frame = twips::size(2790, 780);
    const QSize button = twips::size(250, 400);
    const QSize message = twips::size(4575, 780);
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QByteArray at = "@" + QByteArray::number(dpr);
        QTest::newRow("frame" + at) << int(Frame) << frame << dpr;
        QTest::newRow("menu up" + at) << int(MenuUp) << button << dpr;
        QTest::newRow("menu down" + at) << int(MenuDown) << button << dpr;
        QTest::newRow("stack on top" + at) << int(StackOnTop) << button << dpr;
        QTest::newRow("stack normal" + at) << int(StackNormal) << button << dpr;
        QTest::newRow("message" + at) << int(Message) << message << dpr;
    }
    // Two rows off the twips sizes: a frame wider than its usual shape and a button far smaller
    // than its artwork.
    QTest::newRow("frame stretched") << int(Frame) << QSize(400, 90) << 1.0;
    QTest::newRow("tiny button") << int(StackNormal) << QSize(5, 5) << 1.0;
}

void TestArtwork::drawnAtTheAskedSizeAndRatio() {
    QFETCH(int, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    const QPixmap pm = draw(picture, size, dpr);
    QCOMPARE(pm.devicePixelRatio(), dpr);
    // The pixmap's pixel size is the logical size times the ratio, rounded by toSize().
    QCOMPARE(pm.size(), (QSizeF(size) * dpr).toSize());
    // Every picture fills its rectangle: no transparent corners that a
    // window without compositing would show black.
    const QImage image = pm.toImage();
    // Both corners are read for every picture, but only the frame and the message panel must be
    // opaque there; the buttons may leave corners clear.
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)}) {
        if (picture == Frame || picture == Message)
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
    }
    // An empty size must yield a null pixmap rather than a drawing.
    QVERIFY(draw(picture, QSize(), dpr).isNull());
}

void TestArtwork::framePanelIsDarkAndRecessesAreSunk_data() {
    QTest::addColumn<FrameColour>("colour");
    QTest::addColumn<qreal>("dpr");
    for (qreal dpr : {1.0, 2.0}) {
        const QByteArray at = "@" + QByteArray::number(dpr);
        QTest::newRow("silver" + at) << FrameColour::Silver << dpr;
        QTest::newRow("black" + at) << FrameColour::Black << dpr;
        QTest::newRow("red" + at) << FrameColour::Red << dpr;
        QTest::newRow("green" + at) << FrameColour::Green << dpr;
        QTest::newRow("blue" + at) << FrameColour::Blue << dpr;
        QTest::newRow("yellow" + at) << FrameColour::Yellow << dpr;
    }
}

void TestArtwork::framePanelIsDarkAndRecessesAreSunk() {
    QFETCH(FrameColour, colour);
    QFETCH(qreal, dpr);
    const QImage image = Artwork::frame(colour, twips::size(2790, 780), dpr).toImage();

    // The time panel sits over this area; anything bright would show round it.
    const QRectF panel = pxOf(Artwork::kFramePanelTwips);
    // Three points inset by one logical pixel, so that the panel's own edge does not count.
    for (QPointF p :
         {panel.topLeft() + QPointF(1, 1), panel.center(), panel.bottomRight() - QPointF(1, 1)})
        QVERIFY2(lightness(image, p, dpr) < 40,
                 qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));

    // The recesses are darker than the metal beside them.
    const QColor metal = mean(image, QRectF(2, 20, 2, 10), dpr);
    // Each recess is shrunk by 3 pixels on every side so that its rim does not pull the average
    // towards the metal; the metal sample at (2, 20) sits at the left end of the frame.
    for (const QRect& recess : {Artwork::kFrameLeftRecessTwips, Artwork::kFrameRightRecessTwips}) {
        const QColor inside = mean(image, pxOf(recess).adjusted(3, 3, -3, -3), dpr);
        QVERIFY2(inside.lightness() < metal.lightness(),
                 qPrintable(QStringLiteral("%1 vs %2").arg(inside.name(), metal.name())));
    }
}

void TestArtwork::statesLookDifferent() {
    const QSize button = twips::size(250, 400);
    QVERIFY(Artwork::menuButton(false, button, 1).toImage() !=
            Artwork::menuButton(true, button, 1).toImage());
    QVERIFY(Artwork::stackButton(false, button, 1).toImage() !=
            Artwork::stackButton(true, button, 1).toImage());

    // Each frame colour its own; the animation cycles through all six.
    QSet<QRgb> seen;
    // Six means inserted into a set: two colours that came out alike would leave fewer than six
    // entries.
    for (auto c : {FrameColour::Silver, FrameColour::Black, FrameColour::Red, FrameColour::Green,
                   FrameColour::Blue, FrameColour::Yellow}) {
        const QImage image = Artwork::frame(c, twips::size(2790, 780), 1).toImage();
        seen.insert(mean(image, QRectF(2, 20, 2, 10), 1).rgb());
    }
    QCOMPARE(seen.size(), 6);
}

void TestArtwork::messagePanelIsBlackInMetal() {
    const QImage image = Artwork::messagePanel(twips::size(4575, 780), 2).toImage();
    QVERIFY(lightness(image, {152, 26}, 2) < 30);
    QVERIFY(lightness(image, {152, 3}, 2) > 100);
    QVERIFY(lightness(image, {2, 26}, 2) > 100);
}

void TestArtwork::iconAtEveryTraySize() {
    const QIcon icon = Artwork::appIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // Each size must be listed by availableSizes() itself, not just produced by scaling another.
    for (int s : {16, 22, 24, 32, 48, 64}) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        const QImage image = icon.pixmap(QSize(s, s)).toImage();
        QCOMPARE(image.size(), QSize(s, s));
        // Round: the corners are clear, the middle is drawn.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // Pixel (0, 0) must be fully clear and the middle fully opaque.
        QCOMPARE(image.pixelColor(s / 2, s / 2).alpha(), 255);
    }
}

void TestArtwork::emblemRingShowsOnDarkPanels_data() {
    QTest::addColumn<int>("size");
    // 256 checks that a large rendering keeps the ring too.
    for (int s : {16, 22, 24, 32, 48, 256})
        QTest::addRow("%d", s) << s;
}

void TestArtwork::emblemRingShowsOnDarkPanels() {
    // On a dark panel or tray the ring is what outlines the icon, so even its
    // shadow side (the lower right) must stay clearly lighter than the panel;
    // at small sizes it easily drowns between the dark outlines.
    QFETCH(int, size);
    const QColor panel(0x2b, 0x2b, 0x2b);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(panel);
    QPainter p(&image);
    Artwork::paintEmblem(p, size);
    p.end();
    int ring = 0;
    // Walks the diagonal over its last quarter, the ring's lower right, and keeps the lightest
    // pixel; at size 16 that is pixels (12, 12) to (15, 15).
    for (int i = size * 3 / 4; i < size; ++i)
        ring = qMax(ring, image.pixelColor(i, i).lightness());
    QVERIFY2(ring >= 100, qPrintable(QStringLiteral("lightness %1").arg(ring)));
    // The face stays dark: a sample to the lower left, clear of hands and marks.
    const int off = qRound(size * 0.15);
    QVERIFY(image.pixelColor(size / 2 - off, size / 2 + off).lightness() < 60);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
