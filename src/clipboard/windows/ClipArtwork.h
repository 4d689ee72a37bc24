#pragma once

#include "ClipCapture.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>

// The pictures of the clipboard history window, in the metal of the
// program's other keys.
namespace zentalo::clipartwork {

// The window's plate: brushed steel with the list, the text box and the
// details sunk into it (`sunkenPx`, logical pixels).
QPixmap background(QSize logicalPx, qreal dpr, const QList<QRect>& sunkenPx);

// The keys of the toolbar, each with its sign.
enum class Key {
    Copy,
    Quote,
    Convert,
    ToTop,
    Up,
    Down,
    Delete,
    DeleteAll,
    Open,
    Close,
    Release,
    Help,
    PanelHide, // the settings panel shows; the key hides it
    PanelShow,
    DetailsShow, // the details are hidden; the key shows them
    DetailsHide,
};
QPixmap key(Key which, bool pressed, QSize logicalPx, qreal dpr);

// The clipboard-size icon: an empty board, a sheet of a few lines, a sheet
// full of lines with an amber band, a sheet full of lines with a red band.
QPixmap sizeIcon(clipcapture::SizeIcon icon, QSize logicalPx, qreal dpr);

} // namespace zentalo::clipartwork
