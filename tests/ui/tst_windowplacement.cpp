/*
 * Tests how a window's position is chosen, saved and restored. placementFor turns a saved left and
 * top in twips into a pixel position, or into a default place on the given screen.
 * placementClearOf moves or shrinks a rectangle so that it clears another one inside an area.
 * savePlacement and restorePlacement store a window's position in a SettingsStore and read it
 * back. A value that cannot be parsed throws SettingsError, and a position off every screen gives
 * the centre of the primary screen.
 */
#include "DataPaths.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "Twips.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <memory>

using namespace zentalo;

// Registers DefaultPlace so QTest can keep it in a data column.
Q_DECLARE_METATYPE(zentalo::DefaultPlace)

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placementFor_data();
    void placementFor();
    void placementClearOf_data();
    void placementClearOf();
    void roundTripThroughStore_data();
    void roundTripThroughStore();
    void unparsablePositionThrows_data();
    void unparsablePositionThrows();
    void positionOffEveryScreenGivesDefault();

private:
    static std::unique_ptr<QWidget> makeWindow();
};

void TestWindowPlacement::placementFor_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<DefaultPlace>("place");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1280, 800);
    const QRect second(1280, 100, 1024, 768);
    // A saved left and top that are both 0 mean nothing was saved, so the default place is used.
    // The rows that keep a 0 edge show that a single zero is not enough.
    QTest::newRow("nothing saved, top left")
        << 0 << 0 << screen << DefaultPlace::TopLeft << QPoint(0, 0);
    // Centred: (1280 - 186) / 2 = 547 and (800 - 52) / 2 = 374.
    QTest::newRow("nothing saved, centred")
        << 0 << 0 << screen << DefaultPlace::Centre << QPoint(547, 374);
    // The centre is measured from the screen's own origin: (1024 - 186) / 2 = 419 and (768 - 52) /
    // 2 = 358.
    QTest::newRow("centred on a screen off the origin")
        << 0 << 0 << second << DefaultPlace::Centre << QPoint(1280 + 419, 100 + 358);
    QTest::newRow("top left of a screen off the origin")
        << 0 << 0 << second << DefaultPlace::TopLeft << QPoint(1280, 100);
    // Saved twips become pixels: 1500 / 15 = 100 and 3000 / 15 = 200.
    QTest::newRow("saved") << 1500 << 3000 << screen << DefaultPlace::Centre << QPoint(100, 200);
    QTest::newRow("left edge kept")
        << 0 << 3000 << screen << DefaultPlace::Centre << QPoint(0, 200);
    QTest::newRow("top edge kept") << 1500 << 0 << screen << DefaultPlace::Centre << QPoint(100, 0);
    // A saved negative left stays negative (-100) instead of falling back to the top left.
    QTest::newRow("negative kept")
        << -1500 << 3000 << screen << DefaultPlace::TopLeft << QPoint(-100, 200);
}

void TestWindowPlacement::placementFor() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QRect, screen);
    QFETCH(DefaultPlace, place);
    QFETCH(QPoint, expected);
    // 186x52 is the pixel size of the window that makeWindow builds.
    QCOMPARE(zentalo::placementFor(left, top, QSize(186, 52), screen, place), expected);
}

void TestWindowPlacement::placementClearOf_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QRect>("expected");
    const QSize viewer(1164, 727); // 1/1.1 of the screen below
    const QSize clock(186, 52);
    QTest::newRow("clock at the top left: below it")
        << QRect(QPoint(0, 0), viewer) << QRect(QPoint(0, 0), clock)
        << QRect(QPoint(0, 52), viewer);
    // The clock's right edge is 40 + 186 = 226, so the viewer starts there and narrows to 1280 -
    // 226 = 1054.
    QTest::newRow("clock low at the left: right of it")
        << QRect(QPoint(0, 0), viewer) << QRect(QPoint(40, 600), clock) << QRect(226, 0, 1054, 727);
    // The viewer keeps the space from 0 up to the clock's x of 1100.
    QTest::newRow("clock at the right: left of it")
        << QRect(QPoint(0, 0), viewer) << QRect(QPoint(1100, 300), clock) << QRect(0, 0, 1100, 727);
    // The viewer's height is cut to the clock's top, 700.
    QTest::newRow("clock at the bottom: shrunk above it")
        << QRect(QPoint(0, 0), viewer) << QRect(QPoint(540, 700), clock) << QRect(0, 0, 1164, 700);
    QTest::newRow("apart already: kept")
        << QRect(QPoint(0, 0), QSize(800, 500)) << QRect(QPoint(900, 600), clock)
        << QRect(QPoint(0, 0), QSize(800, 500));
    QTest::newRow("screen off the origin")
        << QRect(QPoint(1280, 100), QSize(800, 500)) << QRect(QPoint(1280, 100), clock)
        << QRect(QPoint(1280, 152), QSize(800, 500));
}

void TestWindowPlacement::placementClearOf() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, avoid);
    QFETCH(QRect, expected);
    // Only the off-origin row starts at (1280, 100), and it gets that screen as its area.
    const QRect area = wanted.topLeft() == QPoint(1280, 100) ? QRect(1280, 100, 1024, 768)
                                                             : QRect(0, 0, 1280, 800);
    const QRect placed = zentalo::placementClearOf(wanted, avoid, area);
    QCOMPARE(placed, expected);
    // Beyond matching the expected rectangle, every result must not overlap the avoided rectangle
    // and must stay inside the area.
    QVERIFY(!placed.intersects(avoid));
    QVERIFY(area.contains(placed));
}

std::unique_ptr<QWidget> TestWindowPlacement::makeWindow() {
    auto w = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    // 2790x780 twips is 186x52 pixels.
    w->resize(twips::size(2790, 780));
    return w;
}

void TestWindowPlacement::roundTripThroughStore_data() {
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::newRow("on screen") << QPoint(100, 37) << "555"
                               << "1500";
    QTest::newRow("left edge") << QPoint(0, 200) << "3000"
                               << "0";
    // Beyond what a 16-bit key holds: kept at the limit rather than wrapped
    // round to a negative position.
    QTest::newRow("far right") << QPoint(3000, 10) << "150"
                               << "32767";
}

void TestWindowPlacement::roundTripThroughStore() {
    QFETCH(QPoint, pos);
    QFETCH(QString, top);
    QFETCH(QString, left);
    // The temporary directory is held for the whole test, and is created before
    // paths::settingsFile() is asked for.
    test::TempXdg xdg;
    auto store = SettingsStore::open(paths::settingsFile());
    const auto saved = makeWindow();
    saved->move(pos);
    // The position is stored in twips as text: top 37 × 15 = 555 and left 100 × 15 = 1500.
    savePlacement(*saved, *store, "Settings", "KIDOU_Top", "KIDOU_Left");
    QCOMPARE(store->read("Settings", "KIDOU_Top"), top);
    QCOMPARE(store->read("Settings", "KIDOU_Left"), left);

    const auto restored = makeWindow();
    restorePlacement(*restored, *store, "Settings", "KIDOU_Top", "KIDOU_Left",
                     DefaultPlace::Centre);
    // The expected position is worked back from the stored text, so the far-right row expects
    // 32767 → 2184, not 3000.
    const QPoint expected(twips::toPx(left.toInt()), twips::toPx(top.toInt()));
    // The position is only compared when it overlaps the primary screen, since a position off
    // every screen is replaced by the default.
    if (QGuiApplication::primaryScreen()->geometry().intersects(QRect(expected, restored->size())))
        QCOMPARE(restored->pos(), expected);
}

void TestWindowPlacement::unparsablePositionThrows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("letters in top") << "KIDOU_Top"
                                    << "abc";
    QTest::newRow("empty left") << "KIDOU_Left"
                                << "";
    // 40000 is beyond the 16-bit limit of a stored position, so it throws just like letters or an
    // empty value.
    QTest::newRow("beyond 16 bits") << "KIDOU_Top"
                                    << "40000";
}

void TestWindowPlacement::unparsablePositionThrows() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    test::TempXdg xdg;
    auto store = SettingsStore::open(paths::settingsFile());
    // Both keys get a valid value first, and then the row's key is overwritten, so exactly one
    // value is bad.
    store->write("Settings", "KIDOU_Top", "300");
    store->write("Settings", "KIDOU_Left", "300");
    store->write("Settings", key, value);
    const auto w = makeWindow();
    w->move(40, 50);
    QVERIFY_THROWS_EXCEPTION(SettingsError, restorePlacement(*w, *store, "Settings", "KIDOU_Top",
                                                             "KIDOU_Left", DefaultPlace::TopLeft));
    // The window has not moved, so a failed restore leaves the position as it was.
    QCOMPARE(w->pos(), QPoint(40, 50));
}

void TestWindowPlacement::positionOffEveryScreenGivesDefault() {
    test::TempXdg xdg;
    auto store = SettingsStore::open(paths::settingsFile());
    QRect everything;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* s : screens)
        everything |= s->geometry();
    // Just past the right edge of every screen, as after a monitor was unplugged.
    store->writeInt("Settings", "X_Left", twips::fromPx(everything.right() + 1));
    // The top is 10 pixels, stored as 150 twips.
    store->writeInt("Settings", "X_Top", twips::fromPx(10));
    const auto w = makeWindow();
    restorePlacement(*w, *store, "Settings", "X_Top", "X_Left", DefaultPlace::Centre);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's centre matches the centre of the primary screen's available area.
    QCOMPARE(w->geometry().center(), area.center());
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
