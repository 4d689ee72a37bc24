#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The buttons of the graph of the last 35 runs, in the steel of the status
// view's keys.
namespace zentalo::past35artwork {

// A level key with its number; the level drawn now shows held down with a
// lamp lit under the number.
QPixmap levelButton(int level, bool selected, bool pressed, QSize logicalPx, qreal dpr);

// The colour keys: the plot background as a box, and a small bar chart in
// the bar colour on the background.
QPixmap backColourButton(const QColor& back, bool pressed, QSize logicalPx, qreal dpr);
QPixmap barColourButton(const QColor& bar, const QColor& back, bool pressed, QSize logicalPx,
                        qreal dpr);

} // namespace zentalo::past35artwork
