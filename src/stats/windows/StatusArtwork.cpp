#include "StatusArtwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace zentalo::statusartwork {

namespace {

// The steel of the program's other buttons, lit from the top left; held down
// it darkens and its face moves a pixel, as the other keys do.
void keyBody(QPainter& p, const QRectF& r, bool pressed) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(0x70, 0x74, 0x7a) : QColor(0xc8, 0xcc, 0xd2));
    g.setColorAt(1, pressed ? QColor(0x50, 0x54, 0x5a) : QColor(0x80, 0x85, 0x8c));
    p.fillRect(r, g);
    p.setPen(QPen(pressed ? QColor(0x30, 0x32, 0x36) : QColor(0xf0, 0xf2, 0xf4), 1));
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.topRight() + QPointF(-0.5, 0.5));
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.bottomLeft() + QPointF(0.5, -0.5));
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

QPixmap canvas(QSize logicalPx, qreal dpr) {
    QPixmap pm(logicalPx * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap captionButton(const QString& caption, bool pressed, QSize logicalPx, qreal dpr) {
    if (logicalPx.isEmpty())
        return {};
    QPixmap pm = canvas(logicalPx, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    keyBody(p, r, pressed);
    QFont f = p.font();
    f.setPixelSize(qMax(1, int(logicalPx.height() * 0.42)));
    p.setFont(f);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal shift = pressed ? 1 : 0;
    p.setPen(pressed ? QColor(0xe8, 0xea, 0xee) : QColor(0x18, 0x1a, 0x1e));
    p.drawText(r.translated(shift, shift), Qt::AlignCenter, caption);
    return pm;
}

QPixmap colourButton(Sample sample, const QColor& stroke, const QColor& back, bool pressed,
                     QSize logicalPx, qreal dpr) {
    if (logicalPx.isEmpty())
        return {};
    QPixmap pm = canvas(logicalPx, dpr);
    QPainter p(&pm);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    keyBody(p, r, pressed);
    const qreal m = qMax(3.0, r.height() * 0.2);
    const qreal shift = pressed ? 1 : 0;
    const QRectF box = r.adjusted(m + shift, m + shift, -m + shift, -m + shift);
    p.fillRect(box, back);
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), 1));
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
    }
    return pm;
}

} // namespace zentalo::statusartwork
