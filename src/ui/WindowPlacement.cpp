/*
 * Places windows on screen and keeps their positions as twips in the settings. restorePlacement
 * reads both saved coordinates and turns them into a point through placementFor. When that point
 * puts the window on no screen, it uses the default place instead. savePlacement writes the pixel
 * position back as twips clamped to 16 bits. placementClearOf is a separate calculation that moves
 * a window out from under another one.
 */
#include "WindowPlacement.h"

#include "SettingsStore.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <limits>

namespace zentalo {

QPoint placementFor(int leftTwips, int topTwips, QSize windowPx, const QRect& screenPx,
                    DefaultPlace place) {
    if (leftTwips != 0 || topTwips != 0)
        return twips::point(leftTwips, topTwips);
    if (place == DefaultPlace::TopLeft)
        return screenPx.topLeft();
    // Integer halving: an 800x600 window on a 1920x1080 screen at (0, 0) goes to (560, 240), and a
    // window larger than the screen gets a negative offset.
    return {screenPx.x() + (screenPx.width() - windowPx.width()) / 2,
            screenPx.y() + (screenPx.height() - windowPx.height()) / 2};
}

QRect placementClearOf(const QRect& wanted, const QRect& avoid, const QRect& area) {
    if (!wanted.intersects(avoid))
        return wanted;
    const QRect bands[] = {
        QRect(QPoint(area.left(), avoid.bottom() + 1), area.bottomRight()),
        QRect(QPoint(avoid.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), avoid.top() - 1)),
        QRect(area.topLeft(), QPoint(avoid.left() - 1, area.bottom())),
    };
    QRect best = wanted;
    qint64 bestArea = -1;
    // The bands are tried below, right, above, then left, and the strict > keeps the earlier band
    // on a tie. With area 1000x800, avoid (0,0,400,300) and wanted 300x200 at (100,100), both
    // below and right fit it whole, so the result is (0,300,300,200).
    for (const QRect& band : bands) {
        if (band.isEmpty())
            continue;
        const QSize fitted = wanted.size().boundedTo(band.size());
        const qint64 shown = qint64(fitted.width()) * fitted.height();
        if (shown > bestArea) {
            bestArea = shown;
            best = QRect(band.topLeft(), fitted);
        }
    }
    // When every band is empty, avoid covers the whole area and wanted comes back unchanged.
    return best;
}

namespace {

QRect defaultScreenArea(const QWidget& w) {
    const QScreen* screen = w.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // availableGeometry leaves out the desktop's panels; with no screen at all the result is an
    // empty QRect.
    return screen ? screen->availableGeometry() : QRect();
}

bool onSomeScreen(const QRect& windowRect) {
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true; // nothing to judge by; trust the saved position
    for (const QScreen* screen : screens) {
        // Full geometry is used here, and a single overlapping pixel is enough to count as on a
        // screen.
        if (screen->geometry().intersects(windowRect))
            return true;
    }
    return false;
}

int clampedTwips(int px) {
    // Widened to 64 bits so the product cannot overflow: 3000 px is 45000 twips, which is clamped
    // to 32767.
    const qint64 t = qint64(px) * twips::kPerPixel;
    const qint64 lowest = std::numeric_limits<qint16>::min();
    const qint64 highest = std::numeric_limits<qint16>::max();
    return int(qBound(lowest, t, highest));
}

} // namespace

void restorePlacement(QWidget& w, const SettingsStore& store, const QString& section,
                      const QString& topKey, const QString& leftKey, DefaultPlace place) {
    // Read both before moving anything, so an unparsable value leaves the
    // window where it was.
    const int top = store.readInt(section, topKey, 0);
    const int left = store.readInt(section, leftKey, 0);
    const QRect screen = defaultScreenArea(w);
    QPoint pos = placementFor(left, top, w.size(), screen, place);
    if (!onSomeScreen(QRect(pos, w.size())))
        pos = placementFor(0, 0, w.size(), screen, place);
    w.move(pos);
}

void savePlacement(const QWidget& w, SettingsStore& store, const QString& section,
                   const QString& topKey, const QString& leftKey) {
    // commit is reached only if both writes return normally.
    SettingsStore::Transaction transaction(store);
    store.writeInt(section, topKey, clampedTwips(w.y()));
    store.writeInt(section, leftKey, clampedTwips(w.x()));
    transaction.commit();
}

} // namespace zentalo
