#include "RecorderArtwork.h"

#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace zentalo::recorderartwork {

namespace {

// A lamp along the foot of a key: amber for the tab shown, red for a switch
// that is on, dark glass for one that is off.
void lamp(QPainter& p, QSize logicalPx, const QColor& top, const QColor& bottom) {
    Artwork::keyLamp(p, logicalPx, top, bottom, 0.56);
}

// The sample of a colour key: a box inset in the key, moving with it when
// it is held down.
QRectF sampleBox(QSize logicalPx, bool pressed) {
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    const qreal m = qMax(4.0, r.height() * 0.22);
    const qreal shift = pressed ? 1 : 0;
    return r.adjusted(m + shift, m + shift, -m + shift, -m + shift);
}

} // namespace

QPixmap background(QSize logicalPx, qreal dpr, const QList<QRect>& sunkenPx) {
    return Artwork::wellPlate(QStringLiteral("recorder"), logicalPx, dpr, sunkenPx);
}

QPixmap tab(const QString& caption, bool selected, bool pressed, QSize logicalPx, qreal dpr) {
    QPixmap pm = Artwork::captionButton(caption, selected || pressed, logicalPx, dpr);
    if (pm.isNull() || !selected)
        return pm;
    QPainter p(&pm);
    lamp(p, logicalPx, QColor(0xff, 0xe6, 0x90), QColor(0xe0, 0x98, 0x10));
    return pm;
}

QPixmap command(const QString& caption, bool pressed, QSize logicalPx, qreal dpr) {
    return Artwork::captionButton(caption, pressed, logicalPx, dpr);
}

QPixmap switchKey(const QString& caption, bool on, bool pressed, QSize logicalPx, qreal dpr) {
    QPixmap pm = Artwork::captionButton(caption, pressed, logicalPx, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    if (on)
        lamp(p, logicalPx, QColor(0xff, 0x70, 0x60), QColor(0xc0, 0x10, 0x10));
    else
        lamp(p, logicalPx, QColor(0x50, 0x52, 0x56), QColor(0x20, 0x20, 0x24));
    return pm;
}

QPixmap backColourKey(const QColor& back, bool pressed, QSize logicalPx, qreal dpr) {
    QPixmap pm = Artwork::captionButton(QString(), pressed, logicalPx, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    const QRectF box = sampleBox(logicalPx, pressed);
    p.fillRect(box, back);
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), 1));
    p.drawRect(box.adjusted(-0.5, -0.5, 0.5, 0.5));
    return pm;
}

QPixmap foreColourKey(const QColor& fore, const QColor& back, bool pressed, QSize logicalPx,
                      qreal dpr) {
    QPixmap pm = backColourKey(back, pressed, logicalPx, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    // Two lines of words, as the lists show their items.
    const QRectF box = sampleBox(logicalPx, pressed);
    const qreal w = qMax(1.0, box.height() / 7);
    for (int line = 0; line < 2; ++line) {
        const qreal y = box.top() + box.height() * (line ? 0.68 : 0.32);
        const int words = line ? 2 : 3;
        const qreal step = box.width() / 3;
        for (int i = 0; i < words; ++i)
            p.fillRect(QRectF(box.left() + step * i + step * 0.15, y - w / 2, step * 0.7, w), fore);
    }
    return pm;
}

} // namespace zentalo::recorderartwork
