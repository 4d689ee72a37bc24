#include "Past35Artwork.h"

#include "StatusArtwork.h"

#include <QPainter>

namespace zentalo::past35artwork {

QPixmap levelButton(int level, bool selected, bool pressed, QSize logicalPx, qreal dpr) {
    QPixmap pm =
        statusartwork::captionButton(QString::number(level), selected || pressed, logicalPx, dpr);
    if (pm.isNull() || !selected)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    const qreal h = qMax(2.0, r.height() * 0.12);
    const QRectF lamp(r.left() + r.width() * 0.25, r.bottom() - h - qMax(2.0, r.height() * 0.1),
                      r.width() * 0.5, h);
    QLinearGradient g(lamp.topLeft(), lamp.bottomLeft());
    g.setColorAt(0, QColor(0xff, 0xe6, 0x90));
    g.setColorAt(1, QColor(0xe0, 0x98, 0x10));
    p.setPen(QPen(QColor(0x30, 0x20, 0x08), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(lamp, h / 2, h / 2);
    return pm;
}

QPixmap backColourButton(const QColor& back, bool pressed, QSize logicalPx, qreal dpr) {
    return statusartwork::colourButton(statusartwork::Sample::Box, back, back, pressed, logicalPx,
                                       dpr);
}

QPixmap barColourButton(const QColor& bar, const QColor& back, bool pressed, QSize logicalPx,
                        qreal dpr) {
    QPixmap pm = backColourButton(back, pressed, logicalPx, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    // Five bars of a week of runs, standing on the foot of the sample box
    // and well inside it.
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    const qreal shift = pressed ? 1 : 0;
    const qreal m = qMax(5.0, r.height() * 0.3);
    const QRectF area = r.adjusted(m + shift, m + shift, -m + shift, -m + shift);
    constexpr qreal heights[] = {0.55, 0.9, 0.4, 1.0, 0.7};
    const qreal step = area.width() / 5;
    for (int i = 0; i < 5; ++i) {
        const qreal h = area.height() * heights[i];
        p.fillRect(QRectF(area.left() + step * i + step * 0.15, area.bottom() - h, step * 0.7, h),
                   bar);
    }
    return pm;
}

} // namespace zentalo::past35artwork
