/*
 * Checks BorderlessWindow, a frameless tool window sized in twips at 15 twips to the pixel. Its
 * background comes from a callback that is asked once per size and then kept. Pressing a passive
 * child such as a label drags the whole window, while picture buttons still get their clicks.
 */
#include "BorderlessWindow.h"
#include "Twips.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

class TestBorderlessWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizedInTwipsWithoutFrameOrTaskbarEntry();
    void backgroundDrawnForTheWindowsSizeAndRatio();
    void draggedByPassiveChildrenButtonsKeepClicks();
};

void TestBorderlessWindow::sizedInTwipsWithoutFrameOrTaskbarEntry() {
    BorderlessWindow w({4575, 780}, nullptr, Qt::WindowStaysOnTopHint);
    // 4575 by 780 twips give 305 by 52 pixels; the label's 240, 150, 4095 and 480 twips likewise
    // become 16, 10, 273 and 32 pixels.
    QCOMPARE(w.size(), QSize(305, 52));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QLabel* label = w.addLabel({240, 150, 4095, 480}, QStringLiteral("データロード中！"));
    QCOMPARE(label->geometry(), QRect(16, 10, 273, 32));
    w.setSizeTwips({2790, 780});
    QCOMPARE(w.size(), QSize(186, 52));
}

void TestBorderlessWindow::backgroundDrawnForTheWindowsSizeAndRatio() {
    BorderlessWindow w({1500, 750});
    QList<QSize> asked;
    w.setBackground([&](QSize size, qreal dpr) {
        asked << size;
        QPixmap p((QSizeF(size) * dpr).toSize());
        p.setDevicePixelRatio(dpr);
        p.fill(Qt::red);
        return p;
    });
    const QImage shot = w.grab().toImage();
    QCOMPARE(shot.pixelColor(50, 25), QColor(Qt::red));
    w.grab();
    // The second grab at the same 100 by 50 size reuses the first drawing, so the callback was
    // asked only once.
    QCOMPARE(asked, QList<QSize>{QSize(100, 50)}); // drawn once, then reused
}

void TestBorderlessWindow::draggedByPassiveChildrenButtonsKeepClicks() {
    BorderlessWindow w({3000, 1500});
    QLabel* label = w.addLabel({300, 300, 1500, 450}, QStringLiteral("時間"));
    PictureButton* button =
        w.addPictureButton({2250, 300, 450, 450}, [](bool, QSize size, qreal dpr) {
            QPixmap p((QSizeF(size) * dpr).toSize());
            p.setDevicePixelRatio(dpr);
            p.fill(Qt::gray);
            return p;
        });
    w.move(100, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWindow* win = w.windowHandle();

    // Offscreen there is no window manager: the window follows by itself.
    const QPoint grab = label->geometry().center();
    QTest::mousePress(win, Qt::LeftButton, {}, grab);
    QTest::mouseMove(win, grab + QPoint(30, 20));
    // The label, 20,20,100,30 in pixels, takes the press. Moving 30 right and 20 down carries the
    // window from 100,100 to 130,120, and QTRY_COMPARE waits until the move has arrived.
    QTRY_COMPARE(w.pos(), QPoint(130, 120));
    QTest::mouseRelease(win, Qt::LeftButton, {}, w.mapFromGlobal(w.mapToGlobal(grab)));

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(win, Qt::LeftButton, {}, button->geometry().center());
    // The button, 150,20,30,30 in pixels, is not a drag handle: the click reaches it once and the
    // window stays where the drag left it.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(w.pos(), QPoint(130, 120));
}

QTEST_MAIN(TestBorderlessWindow)
#include "tst_borderlesswindow.moc"
