/*
 * Paints the pixmaps of the hour distribution window: the plate with the plot's screen sunk into
 * it, and the colour buttons with their samples. Both start from shared artwork and paint over it
 * with QPainter. When that base pixmap is null it is returned as it is, with nothing painted.
 */
#include "BunpuArtwork.h"

#include "Artwork.h"
#include "StatusArtwork.h"

#include <QPainter>
#include <QString>

namespace zentalo::bunpuartwork {

QPixmap background(QSize logicalPx, qreal dpr, const QRect& screenPx) {
    QPixmap pm = statusartwork::plate(logicalPx, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    // The screen sits in a recess: shadow along its top and left, light
    // along its bottom and right.
    const QRect edge = screenPx.adjusted(-2, -2, 1, 1);
    // The edge is the screen grown by 2 pixels on the top and left and by 1 on the bottom and
    // right. For a screen at (10,10) sized 100x50 it runs from (8,8) to (110,60).
    p.fillRect(edge, QColor(0x2a, 0x2c, 0x30));
    p.setPen(QColor(0x50, 0x54, 0x5a));
    p.drawLine(edge.topLeft(), edge.topRight());
    p.drawLine(edge.topLeft(), edge.bottomLeft());
    p.setPen(QColor(0xf4, 0xf6, 0xf8));
    // The light lines lie one pixel beyond the filled edge, so they frame it rather than cover its
    // last row and column.
    p.drawLine(edge.bottomLeft() + QPoint(0, 1), edge.bottomRight() + QPoint(1, 1));
    p.drawLine(edge.topRight() + QPoint(1, 0), edge.bottomRight() + QPoint(1, 1));
    return pm;
}

QPixmap colourButton(Sample sample, const SampleColours& colours, bool pressed, QSize logicalPx,
                     qreal dpr) {
    // The program's steel key, without a caption, carries the sample.
    QPixmap pm = Artwork::captionButton(QString(), pressed, logicalPx, dpr);
    if (pm.isNull())
        return pm;
    pm = pm.copy(); // the key comes from the shared cache: never paint on it
    // With the ratio set, the painter works in logical pixels, the same units as r below.
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    // A pressed key moves its sample one pixel right and down.
    const qreal shift = pressed ? 1 : 0;
    // Margins are at least 3 logical pixels. On a 40x20 key they are 5.6 across and 4 down, which
    // leaves an area 28.8 wide; the gap is then 1.728 and each box 13.536.
    const qreal mx = qMax(3.0, r.width() * 0.14);
    const qreal my = qMax(3.0, r.height() * 0.2);
    const QRectF area = r.adjusted(mx + shift, my + shift, -mx + shift, -my + shift);
    const qreal gap = qMax(1.0, area.width() * 0.06);
    const qreal w = (area.width() - gap) / 2;
    const QRectF boxes[2] = {QRectF(area.left(), area.top(), w, area.height()),
                             QRectF(area.left() + w + gap, area.top(), w, area.height())};
    const QColor backs[2] = {colours.backLeft, colours.backRight};
    const QColor outline(0x1c, 0x1e, 0x22);
    for (int i = 0; i < 2; ++i) {
        p.fillRect(boxes[i], backs[i]);
        p.setPen(QPen(outline, 1));
        // Grown by half a pixel so that the 1-pixel outline runs around the box instead of over
        // its outer pixels.
        p.drawRect(boxes[i].adjusted(-0.5, -0.5, 0.5, 0.5));
    }

    switch (sample) {
    case Sample::BackLeft:
    case Sample::BackRight: {
        // The box this button colours stands out; the other one steps back.
        const int own = sample == Sample::BackLeft ? 0 : 1;
        // A translucent dark fill (alpha 150) dims the other panel's box.
        p.fillRect(boxes[1 - own], QColor(0x30, 0x32, 0x36, 150));
        p.setPen(QPen(QColor(0xf4, 0xf6, 0xf8), 1));
        p.drawRect(boxes[own].adjusted(-1.5, -1.5, 1.5, 1.5));
        break;
    }
    case Sample::Grid:
        for (const QRectF& box : boxes) {
            p.setPen(QPen(colours.element, 1));
            for (qreal f : {1.0 / 3, 2.0 / 3}) {
                // Rounding and then adding half a pixel puts each 1-pixel line on a pixel's
                // centre.
                const qreal y = qRound(box.top() + box.height() * f) + 0.5;
                p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            }
            const qreal x = qRound(box.center().x()) + 0.5;
            p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        }
        break;
    case Sample::Points: {
        // Dots are at least 2 pixels wide and 1.4 times as tall as they are wide. Their places are
        // fractions of the room left over, and because of the extra height a dot can run past the
        // box, which intersected cuts off.
        const qreal dot = qMax(2.0, w / 5);
        const QPointF at[3] = {{0.25, 0.3}, {0.6, 0.7}, {0.75, 0.2}};
        for (const QRectF& box : boxes)
            for (const QPointF& f : at)
                p.fillRect(QRectF(box.left() + (box.width() - dot) * f.x(),
                                  box.top() + (box.height() - dot) * f.y(), dot, dot * 1.4)
                               .intersected(box),
                           colours.element);
        break;
    }
    case Sample::Line:
        // Only the slanted line is antialiased; the boxes and grids are drawn before this hint is
        // set.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colours.element, qMax(1.5, area.height() / 8), Qt::SolidLine, Qt::RoundCap));
        // From the lower part of the left box to the upper part of the right one, so the line
        // crosses the gap.
        p.drawLine(QPointF(boxes[0].left() + w * 0.4, boxes[0].bottom() - area.height() * 0.25),
                   QPointF(boxes[1].right() - w * 0.4, boxes[1].top() + area.height() * 0.25));
        break;
    }
    return pm;
}

} // namespace zentalo::bunpuartwork
