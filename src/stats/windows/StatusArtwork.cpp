/*
 * Paints the steel pictures of the status views: a bevelled plate, that plate with sunken wells
 * for a panel and a row of buttons, and keys carrying a caption or a colour sample. Plates and
 * backgrounds are cached under keys built from size, device pixel ratio and well rectangles; keys
 * are drawn anew on each call. Each public function returns a null pixmap for an empty size, and
 * both kinds of key share keyBody.
 */
#include "StatusArtwork.h"

#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <functional>

namespace zentalo::statusartwork {

namespace {

// The steel of the program's other buttons, lit from the top left; held down
// it darkens and its face moves a pixel, as the other keys do.
void keyBody(QPainter& p, const QRectF& r, bool pressed) {
    // A vertical gradient, light to dark from top to bottom; pressed swaps in a darker pair.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(0x70, 0x74, 0x7a) : QColor(0xc8, 0xcc, 0xd2));
    g.setColorAt(1, pressed ? QColor(0x50, 0x54, 0x5a) : QColor(0x80, 0x85, 0x8c));
    p.fillRect(r, g);
    p.setPen(QPen(pressed ? QColor(0x30, 0x32, 0x36) : QColor(0xf0, 0xf2, 0xf4), 1));
    // The half-pixel offsets put these one-pixel highlight lines on pixel centres along the top
    // and left edges, with antialiasing off in captionButton.
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.topRight() + QPointF(-0.5, 0.5));
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.bottomLeft() + QPointF(0.5, -0.5));
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The plates are the largest pictures of the program and the same for every
// window of a size: drawn once, and kept while the program runs (the
// windows are made anew on every opening).
QPixmap cached(const QString& key, const std::function<QPixmap()>& draw) {
    QPixmap pm;
    // On a miss the picture is drawn and stored, so later windows of the same size reuse it.
    if (!QPixmapCache::find(key, &pm)) {
        pm = draw();
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

// Brushed steel with bevelled edges.
QPixmap drawPlate(QSize logicalPx, qreal dpr) {
    QPixmap pm = Artwork::blank(logicalPx, dpr);
    QPainter p(&pm);
    Artwork::steelPlate(p, QRect(QPoint(0, 0), logicalPx));
    return pm;
}

QString sizeKey(QSize logicalPx, qreal dpr) {
    // The device pixel ratio is part of the key, so the same logical size on another scale gets
    // its own picture.
    return QStringLiteral("%1x%2@%3").arg(logicalPx.width()).arg(logicalPx.height()).arg(dpr);
}

QString rectKey(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QPixmap plate(QSize logicalPx, qreal dpr) {
    if (logicalPx.isEmpty())
        return {};
    return cached(QStringLiteral("zentalo/plate/") + sizeKey(logicalPx, dpr),
                  [&] { return drawPlate(logicalPx, dpr); });
}

QPixmap background(QSize logicalPx, qreal dpr, const QRect& panelPx, const QRect& buttonsPx) {
    if (logicalPx.isEmpty())
        return {};
    const QString key = QStringLiteral("zentalo/background/") + sizeKey(logicalPx, dpr) +
                        QLatin1Char('/') + rectKey(panelPx) + QLatin1Char('/') + rectKey(buttonsPx);
    return cached(key, [&] {
        QPixmap pm = plate(logicalPx, dpr);
        // Painting on this copy detaches it from the cached plate (QPixmap is implicitly shared),
        // so the plate in the cache stays bare.
        QPainter p(&pm);
        Artwork::sunkenWell(p, panelPx);
        Artwork::sunkenWell(p, buttonsPx);
        return pm;
    });
}

QPixmap captionButton(const QString& caption, bool pressed, QSize logicalPx, qreal dpr,
                      int largestPx) {
    if (logicalPx.isEmpty())
        return {};
    QPixmap pm = Artwork::blank(logicalPx, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    keyBody(p, r, pressed);
    const int lines = int(caption.count(QLatin1Char('\n'))) + 1;
    // The caption is sized to 78% of the height, shared among its lines and bounded by 1 and
    // largestPx: at 30 px high one line asks for 23 px and two lines for 11.
    p.setFont(Artwork::captionFont(caption, logicalPx,
                                   qBound(1, int(logicalPx.height() * 0.78 / lines), largestPx),
                                   Artwork::kCaptionMarginPx));
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal shift = pressed ? 1 : 0;
    p.setPen(pressed ? QColor(0xe8, 0xea, 0xee) : QColor(0x18, 0x1a, 0x1e));
    // Pressed text turns light and moves with the face, one pixel right and down.
    p.drawText(r.translated(shift, shift), Qt::AlignCenter, caption);
    return pm;
}

QPixmap colourButton(Sample sample, const QColor& stroke, const QColor& back, bool pressed,
                     QSize logicalPx, qreal dpr) {
    if (logicalPx.isEmpty())
        return {};
    QPixmap pm = Artwork::blank(logicalPx, dpr);
    QPainter p(&pm);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    keyBody(p, r, pressed);
    // At 30 px high the margin is 6, leaving an 18 px box whose strokes are max(1, 18/8) = 2.25 px
    // thick.
    const qreal m = qMax(3.0, r.height() * 0.2);
    const qreal shift = pressed ? 1 : 0;
    const QRectF box = r.adjusted(m + shift, m + shift, -m + shift, -m + shift);
    p.fillRect(box, back);
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), 1));
    // The outline sits half a pixel outside the box, so it frames the fill without covering it.
    p.drawRect(box.adjusted(-0.5, -0.5, 0.5, 0.5));
    const qreal w = qMax(1.0, box.height() / 8);
    switch (sample) {
    case Sample::Strokes:
        // Two lines of four words.
        for (int line = 0; line < 2; ++line) {
            const qreal y = box.top() + box.height() * (line ? 0.68 : 0.32);
            for (int i = 0; i < 4; ++i) {
                const qreal step = box.width() / 4;
                p.fillRect(QRectF(box.left() + step * i + step * 0.18, y - w / 2, step * 0.64, w),
                           stroke);
            }
        }
        break;
    case Sample::Line:
        p.fillRect(QRectF(box.left() + box.width() * 0.12, box.center().y() - w / 2,
                          box.width() * 0.76, w),
                   stroke);
        break;
    case Sample::Box:
        break;
    case Sample::Bars:
        // Three bars of a horizontal chart, long, short and middling.
        for (int i = 0; i < 3; ++i) {
            const qreal h = box.height() / 5;
            const qreal lengths[3] = {0.8, 0.45, 0.65};
            p.fillRect(QRectF(box.left() + box.width() * 0.1, box.top() + h * (0.6 + 1.4 * i),
                              box.width() * lengths[i], h),
                       stroke);
        }
        break;
    }
    return pm;
}

} // namespace zentalo::statusartwork
