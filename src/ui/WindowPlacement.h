#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace zentalo {

class SettingsStore;

// Where a window goes when no position has been saved for it yet.
enum class DefaultPlace {
    TopLeft, // the top-left corner of the screen
    Centre   // centred on the screen
};

// The top-left corner, in pixels, of a window of `windowPx` whose saved
// position is (leftTwips, topTwips). Both 0 means nothing was saved yet and
// gives the default place on `screenPx`; any other position is used as it
// stands, even with one coordinate 0 (a window kept at the left edge).
QPoint placementFor(int leftTwips, int topTwips, QSize windowPx, const QRect& screenPx,
                    DefaultPlace place);

// Where a window that would stand at `wanted` goes so that it leaves `avoid`
// (a window that stays on top of it) uncovered: into the largest free band of
// `area` beside `avoid` (below, right, above or left), shrunk to that band
// where it is too big. `wanted` itself when it does not meet `avoid`.
QRect placementClearOf(const QRect& wanted, const QRect& avoid, const QRect& area);

// Moves `w` to the position saved under `section` / `topKey`, `leftKey`. The
// window should already have its size, so that centring and the screen check
// see the right rectangle. A stored text that is not a 16-bit integer throws
// SettingsError, which the window's error handler deals with. A saved
// position that lies on no screen at all any more (a monitor was unplugged)
// gives the default place, since a borderless window without a taskbar
// button could not be brought back from there.
void restorePlacement(QWidget& w, const SettingsStore& store, const QString& section,
                      const QString& topKey, const QString& leftKey, DefaultPlace place);

// Writes the window's position in whole twips, kept within the 16-bit range
// the keys have always held.
void savePlacement(const QWidget& w, SettingsStore& store, const QString& section,
                   const QString& topKey, const QString& leftKey);

} // namespace zentalo
