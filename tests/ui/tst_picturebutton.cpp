/*
 * Checks how PictureButton draws. Pictures given directly or drawn by a source callback fill the
 * whole button, and the pressed picture shows only while the mouse is down, with the click coming
 * on release. A single picture replaces both states, and a source is asked again only when the
 * size changes or refreshPictures is called.
 */
#include "PictureButton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

namespace {

// Fills a plain pixmap, 20 by 20 unless a size is given, so a sampled pixel tells which picture
// was drawn.
QPixmap solid(QColor colour, QSize size = {20, 20}) {
    QPixmap pm(size);
    pm.fill(colour);
    return pm;
}

QColor shownAt(QWidget& w, QPoint at) {
    // grab returns device pixels, so the logical point is scaled by the device pixel ratio before
    // sampling; at ratio 2, point 20,15 reads pixel 40,30.
    return w.grab().toImage().pixelColor(at * w.devicePixelRatioF());
}

} // namespace

class TestPictureButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pressedPictureWhileDown_data();
    void pressedPictureWhileDown();
    void onePictureServesBothStates();
    void sourceDrawsForTheButtonsSizeAndScreen();
};

void TestPictureButton::pressedPictureWhileDown_data() {
    QTest::addColumn<bool>("fromSource");
    QTest::newRow("pictures") << false;
    QTest::newRow("picture source") << true;
}

void TestPictureButton::pressedPictureWhileDown() {
    QFETCH(bool, fromSource);
    QWidget window;
    auto* button = new PictureButton(&window);
    // Larger than the pictures: they must be stretched to the whole button.
    button->setGeometry(10, 10, 40, 30);
    if (fromSource) {
        button->setPictureSource(
            [](bool down, QSize size, qreal) { return solid(down ? Qt::blue : Qt::red, size); });
    } else {
        button->setPictures(solid(Qt::red), solid(Qt::blue));
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    // Probes the top-left corner, the centre and near the bottom-right of the 40 by 30 button, so
    // a 20 by 20 picture drawn unstretched would leave the last probe uncovered.
    const QList<QPoint> probes = {{1, 1}, {20, 15}, {38, 28}};
    for (const QPoint p : probes)
        QCOMPARE(shownAt(*button, p), QColor(Qt::red));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 15));
    for (const QPoint p : probes)
        QCOMPARE(shownAt(*button, p), QColor(Qt::blue));
    // The press alone must not emit clicked.
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 15));
    QCOMPARE(shownAt(*button, {20, 15}), QColor(Qt::red));
    QCOMPARE(clicked.count(), 1);
}

void TestPictureButton::onePictureServesBothStates() {
    // The stacking button swaps its one picture by mode; a press must not
    // bring back a pressed picture set earlier.
    PictureButton button;
    button.setPictures(solid(Qt::red), solid(Qt::blue));
    button.setPicture(solid(Qt::green));
    // With a single picture set, the size hint is that picture's 20 by 20.
    QCOMPARE(button.sizeHint(), QSize(20, 20));
    button.resize(button.sizeHint());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(shownAt(button, {10, 10}), QColor(Qt::green));
    QTest::mouseRelease(&button, Qt::LeftButton);
    button.setPicture(solid(Qt::yellow));
    QCOMPARE(shownAt(button, {10, 10}), QColor(Qt::yellow));
}

void TestPictureButton::sourceDrawsForTheButtonsSizeAndScreen() {
    PictureButton button;
    QList<std::tuple<bool, QSize, qreal>> asked;
    QColor colour = Qt::red;
    button.setPictureSource([&](bool down, QSize size, qreal dpr) {
        asked.append({down, size, dpr});
        return solid(colour, size);
    });
    button.resize(30, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    shownAt(button, {0, 0});
    QVERIFY(!asked.isEmpty());
    // The first request is for the unpressed picture, at the button's 30 by 40 size and its
    // screen's pixel ratio.
    QCOMPARE(asked.last(), std::make_tuple(false, QSize(30, 40), button.devicePixelRatioF()));

    // Drawn once, then kept until the size changes or a refresh is asked for.
    const qsizetype before = asked.size();
    shownAt(button, {0, 0});
    QCOMPARE(asked.size(), before);
    colour = Qt::cyan;
    button.refreshPictures();
    // After refreshPictures the source is asked again, and the new colour appears without a
    // resize.
    QCOMPARE(shownAt(button, {5, 5}), QColor(Qt::cyan));
    button.resize(50, 20);
    shownAt(button, {0, 0});
    // A resize makes the source draw again for the new 50 by 20 size.
    QCOMPARE(std::get<QSize>(asked.last()), QSize(50, 20));
}

QTEST_MAIN(TestPictureButton)
#include "tst_picturebutton.moc"
