/*
 * Draws the keys of the 35-run graph on statusartwork's steel buttons: a level key with its
 * number, a plain background-colour box, and that box with a five-bar chart over it. A null base
 * button is returned as it is.
 */
#include "Past35Artwork.h"

#include "Artwork.h"
#include "StatusArtwork.h"

#include <QPainter>

namespace zentalo::past35artwork {

QPixmap levelButton(int level, bool selected, bool pressed, QSize logicalPx, qreal dpr) {
    // A selected key is drawn held down even when not pressed, so the current level stays sunk.
    QPixmap pm =
        statusartwork::captionButton(QString::number(level), selected || pressed, logicalPx, dpr);
    if (pm.isNull() || !selected)
        return pm;
    QPainter p(&pm);
    Artwork::keyLamp(p, logicalPx, QColor(0xff, 0xe6, 0x90), QColor(0xe0, 0x98, 0x10), 0.5);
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
    // This margin is wider than colourButton's max(3, 0.2h), so the bars sit inside the sample
    // box: at 30 px high the box starts 6 px in and the bars 9 px in.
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
