/*
 * Tests TimedToolTip by sending enter and leave events by hand to a QLabel inside a window that is
 * really shown. init builds a fresh window and label for each test, and cleanup destroys them, so
 * any tip attached to the label goes with it. attach takes the control, a function that supplies
 * the text, and an optional delay in milliseconds. The tests check that the tip waits for the
 * delay, asks for its text again at each showing, closes on leave, press or hide, stays hidden for
 * empty text, and is reused when attached twice.
 */
#include "TimedToolTip.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QtTest>

using namespace zentalo;

namespace {

// Puts the pointer at local (5, 5), with the global point mapped from it, so the target gets an
// enter event without the real cursor moving.
void enter(QWidget* target) {
    const QPointF local(5, 5);
    QEnterEvent event(local, local, target->mapToGlobal(local));
    QCoreApplication::sendEvent(target, &event);
}

void leave(QWidget* target) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestTimedToolTip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsAfterTheDelayOnly();
    void hides_data();
    void hides();
    void emptyTextShowsNothing();
    void attachingAgainReplaces();

private:
    // The window owns the label, so resetting it in cleanup also deletes the label and the tip
    // parented to it, as the check on tip->parent() shows.
    std::unique_ptr<QWidget> m_window;
    QLabel* m_target = nullptr;
};

void TestTimedToolTip::init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    m_target = new QLabel(QStringLiteral("button"), m_window.get());
    m_target->setGeometry(10, 10, 40, 30);
    m_window->show();
    // Waits until the window is on screen, so the visibility checks below apply to a window that
    // can really show things.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTimedToolTip::cleanup() {
    m_window.reset();
}

void TestTimedToolTip::showsAfterTheDelayOnly() {
    int asked = 0;
    const int delay = 300;
    TimedToolTip* tip = TimedToolTip::attach(
        m_target, [&] { return QStringLiteral("左ボタン: コピー (%1)").arg(++asked); }, delay);
    QElapsedTimer clock;
    clock.start();
    enter(m_target);
    // Events are processed right after entering, and the tip is still hidden at that point.
    QCoreApplication::processEvents();
    QVERIFY(!tip->isVisible());
    // Allows up to ten times the delay (3000 ms) for the tip to appear, and then checks it did not
    // appear before 300 ms.
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), delay * 10);
    QVERIFY2(clock.elapsed() >= delay, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(tip->text(), QStringLiteral("左ボタン: コピー (1)"));
    // The tip is a top-level window but is still a QObject child of the target.
    QVERIFY(tip->isWindow());
    QCOMPARE(tip->parent(), m_target);

    // The text is asked for again at the next showing, as it may have changed.
    leave(m_target);
    // Leaving hides the tip at once, with no wait.
    QVERIFY(!tip->isVisible());
    enter(m_target);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), delay * 10);
    QCOMPARE(tip->text(), QStringLiteral("左ボタン: コピー (2)"));
}

void TestTimedToolTip::hides_data() {
    QTest::addColumn<int>("how");
    // The value in each row selects a branch of `dismiss` below: 0 leaves, 1 presses and 2 hides
    // the control.
    QTest::newRow("pointer leaves") << 0;
    QTest::newRow("button pressed") << 1;
    QTest::newRow("control hidden") << 2;
}

void TestTimedToolTip::hides() {
    QFETCH(int, how);
    TimedToolTip* tip = TimedToolTip::attach(
        m_target, [] { return QStringLiteral("tip"); }, 20);
    auto dismiss = [&] {
        if (how == 0)
            leave(m_target);
        else if (how == 1)
            QTest::mousePress(m_target, Qt::LeftButton);
        else
            m_target->hide();
    };

    // Shown, then dismissed.
    enter(m_target);
    QTRY_VERIFY(tip->isVisible());
    dismiss();
    QVERIFY(!tip->isVisible());

    // Dismissed before the delay ran out: it must not come up afterwards.
    m_target->show();
    enter(m_target);
    dismiss();
    // Waits 100 ms, five times the 20 ms delay, so a timer still running would have fired by now.
    QTest::qWait(100);
    QVERIFY(!tip->isVisible());
}

void TestTimedToolTip::emptyTextShowsNothing() {
    bool asked = false;
    TimedToolTip* tip = TimedToolTip::attach(
        m_target,
        [&] {
            asked = true;
            return QString();
        },
        20);
    enter(m_target);
    // Once the function has been asked, the delay has run out. Processing events then shows that
    // an empty string leaves the tip hidden.
    QTRY_VERIFY(asked);
    QCoreApplication::processEvents();
    QVERIFY(!tip->isVisible());
}

void TestTimedToolTip::attachingAgainReplaces() {
    TimedToolTip* first = TimedToolTip::attach(m_target, [] { return QStringLiteral("a"); });
    TimedToolTip* second = TimedToolTip::attach(
        m_target, [] { return QStringLiteral("b"); }, 20);
    // A second attach returns the same object, now with the new text function and delay. The first
    // call used the default delay.
    QCOMPARE(second, first);
    // Only one TimedToolTip child is left on the target after the second attach.
    QCOMPARE(m_target->findChildren<TimedToolTip*>().size(), 1);
    enter(m_target);
    QTRY_VERIFY(second->isVisible());
    QCOMPARE(second->text(), QStringLiteral("b"));
}

QTEST_MAIN(TestTimedToolTip)
#include "tst_timedtooltip.moc"
