#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

// The pictures of the two recorder windows, in the metal of the program's
// other keys.
namespace zentalo::recorderartwork {

// The window's plate: brushed steel with the lists, the information panel
// and the rows of keys sunk into it (`sunkenPx`, logical pixels).
QPixmap background(QSize logicalPx, qreal dpr, const QList<QRect>& sunkenPx);

// A tab of the lists: a key with its caption; the tab shown now stays held
// down with a lamp lit under the caption.
QPixmap tab(const QString& caption, bool selected, bool pressed, QSize logicalPx, qreal dpr);

// A command key with its caption.
QPixmap command(const QString& caption, bool pressed, QSize logicalPx, qreal dpr);

// A switch key (recording, saving): its caption over a lamp, red while the
// switch is on, dark while it is off.
QPixmap switchKey(const QString& caption, bool on, bool pressed, QSize logicalPx, qreal dpr);

// The colour keys of the lists: a sample of the lists' background, and the
// same sample with strokes of text in the text colour.
QPixmap backColourKey(const QColor& back, bool pressed, QSize logicalPx, qreal dpr);
QPixmap foreColourKey(const QColor& fore, const QColor& back, bool pressed, QSize logicalPx,
                      qreal dpr);

} // namespace zentalo::recorderartwork
