/*
 * Tests BorderlessDrag::install on a frameless tool window that imitates the resident window:
 * Window builds the background, a time label and a picture button, and CountingLabel counts double
 * clicks so the test can see they still arrive. One test drags with the left button by the
 * background or through the label, with the filter on either widget, and follows the window step
 * by step. The other checks that right-button drags, label double clicks and button presses are
 * left alone.
 */
#include "BorderlessDrag.h"
#include "PictureButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using namespace zentalo;

namespace {

class CountingLabel : public QLabel {
public:
    using QLabel::QLabel;
    int doubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

// A resident-window look-alike: a background, a time label over it and a
// picture button at the left end.
struct Window {
    QWidget window{nullptr, Qt::FramelessWindowHint | Qt::Tool};
    // The label covers (40..139, 10..39); (60, 20) lands on it and (160, 5) on bare background.
    CountingLabel* label = new CountingLabel(QStringLiteral("12:34:56"), &window);
    PictureButton* button = new PictureButton(&window);

    Window() {
        window.resize(186, 52);
        label->setGeometry(40, 10, 100, 30);
        button->setGeometry(6, 13, 17, 27);
        QPixmap pm(17, 27);
        pm.fill(Qt::gray);
        button->setPicture(pm);
    }
};

} // namespace

class TestBorderlessDrag : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheMouseWithoutWindowManager_data();
    void followsTheMouseWithoutWindowManager();
    void otherButtonsAndChildrenKeepTheirClicks();
};

void TestBorderlessDrag::followsTheMouseWithoutWindowManager_data() {
    QTest::addColumn<bool>("handleIsLabel");
    QTest::addColumn<QPoint>("grabAt");
    QTest::newRow("by the background") << false << QPoint(160, 5);
    // The label ignores the press, so it reaches the background's filter.
    QTest::newRow("by the label, filter on the window") << false << QPoint(60, 20);
    QTest::newRow("by the label, filter on the label") << true << QPoint(60, 20);
}

void TestBorderlessDrag::followsTheMouseWithoutWindowManager() {
    QFETCH(bool, handleIsLabel);
    QFETCH(QPoint, grabAt);
    Window w;
    BorderlessDrag::install(handleIsLabel ? static_cast<QWidget*>(w.label) : &w.window);
    w.window.move(100, 100);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWindow* win = w.window.windowHandle();
    // Without a window manager startSystemMove() returns false, so the moves checked below are the
    // ones the filter makes.
    QVERIFY2(!win->startSystemMove(), "this test needs a platform without a window manager");

    const QPoint start = w.window.mapToGlobal(grabAt);
    QTest::mousePress(win, Qt::LeftButton, {}, grabAt);
    for (const QPoint step : {QPoint(10, 5), QPoint(30, 20), QPoint(-25, 40)}) {
        QTest::mouseMove(win, win->mapFromGlobal(start + step));
        // QTRY_COMPARE because the move can reach the widget's position after the mouse event
        // returns; each step moves the window by the same offset as the pointer.
        QTRY_COMPARE(w.window.pos(), QPoint(100, 100) + step);
    }
    QTest::mouseRelease(win, Qt::LeftButton, {}, win->mapFromGlobal(start + QPoint(-25, 40)));

    // Released: the pointer moves on alone.
    QTest::mouseMove(win, QPoint(5, 5));
    QTest::qWait(20);
    // The last step was (-25, 40), so the window must stay at (75, 140) after the release.
    QCOMPARE(w.window.pos(), QPoint(75, 140));
}

void TestBorderlessDrag::otherButtonsAndChildrenKeepTheirClicks() {
    Window w;
    BorderlessDrag::install(&w.window);
    // Filters on both the window and the label at once must not swallow the clicks below.
    BorderlessDrag::install(w.label);
    w.window.move(100, 100);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWindow* win = w.window.windowHandle();

    // A right-button drag is not a move.
    QTest::mousePress(win, Qt::RightButton, {}, QPoint(160, 5));
    QTest::mouseMove(win, QPoint(180, 30));
    QTest::mouseRelease(win, Qt::RightButton, {}, QPoint(180, 30));
    QCOMPARE(w.window.pos(), QPoint(100, 100));

    // The label's double click (the display-mode switch) still arrives.
    QTest::mouseDClick(win, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(w.label->doubleClicks, 1);

    // The picture button takes its own press: it clicks and the window stays.
    QSignalSpy clicked(w.button, &QAbstractButton::clicked);
    // (12, 25) lies inside the button at (6..22, 13..39), so the press must reach the button, not
    // start a drag.
    QTest::mousePress(win, Qt::LeftButton, {}, QPoint(12, 25));
    QVERIFY(w.button->isDown());
    QTest::mouseMove(win, QPoint(14, 30));
    QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(14, 30));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(w.window.pos(), QPoint(100, 100));
}

QTEST_MAIN(TestBorderlessDrag)
#include "tst_borderlessdrag.moc"
