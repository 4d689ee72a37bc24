/*
 * Paints the pixmaps of the clipboard window: its background plate, its keys and the icon that
 * shows how big the clipboard content is. background hands straight to Artwork::wellPlate. key
 * starts from an Artwork caption button and paints a vector sign on it with drawSign only for keys
 * whose caption is empty. sizeIcon draws a board with its clip, then for every state but Empty a
 * ruled sheet and, for the larger states, a coloured band. The shapes are placed in logical
 * pixels, and the dpr is passed to Artwork.
 */
#include "ClipArtwork.h"

#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace zentalo::clipartwork {

namespace {

// The one dark colour for arrows, bars and the clip's outline.
const QColor kInk(0x1c, 0x1e, 0x22);

// The caption engraved on a key: a kanji or a sign that the desktop's
// Japanese fonts all have.
QString caption(Key which) {
    // An empty caption is what key() checks to decide that drawSign paints the face instead.
    switch (which) {
    case Key::Copy:
        return QStringLiteral("複");
    case Key::Quote:
        return QStringLiteral("引");
    case Key::Convert:
        return QStringLiteral("変");
    case Key::ToTop:
    case Key::Up:
    case Key::Down:
    case Key::PanelHide:
    case Key::PanelShow:
    case Key::DetailsShow:
    case Key::DetailsHide:
        return {}; // drawn as arrows
    case Key::Delete:
        return QStringLiteral("削");
    case Key::DeleteAll:
        return QStringLiteral("全");
    case Key::Open:
        return QStringLiteral("開");
    case Key::Close:
        return QStringLiteral("閉");
    case Key::Release:
        return QStringLiteral("解");
    case Key::Help:
        return QStringLiteral("？");
    }
    // Reached only by a value outside the enumerators listed above.
    return {};
}

// A solid arrow head pointing `angle` degrees (0: up, 90: right), centred
// on `centre`, `size` across.
void arrow(QPainter& p, QPointF centre, qreal size, int angle) {
    // save and restore keep the translation and rotation from affecting later drawing with the
    // same painter.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    QPainterPath path;
    // The apex is at -size/2 and the base at +size/4, so the centroid is at the origin. For size
    // 12 the apex is at -6, the base at +3, and the triangle is 9 tall.
    path.moveTo(0, -size / 2);
    path.lineTo(size / 2, size / 4);
    path.lineTo(-size / 2, size / 4);
    path.closeSubpath();
    p.fillPath(path, kInk);
    p.restore();
}

void drawSign(QPainter& p, Key which, QSize logicalPx, bool pressed) {
    // A pressed key moves its sign one logical pixel right and down.
    const qreal shift = pressed ? 1 : 0;
    const QPointF c(logicalPx.width() / 2.0 + shift, logicalPx.height() / 2.0 + shift);
    // The sign spans 0.42 of the shorter side. For a 24×20 key, s = 8.4 and bar = max(1.5, 1.4) =
    // 1.5.
    const qreal s = qMin(logicalPx.width(), logicalPx.height()) * 0.42;
    const qreal bar = qMax(1.5, s / 6);
    switch (which) {
    case Key::ToTop:
        // ToTop moves the arrow down by 0.12s and puts a bar across the top, just above the apex.
        p.fillRect(QRectF(c.x() - s / 2, c.y() - s * 0.55, s, bar), kInk);
        arrow(p, c + QPointF(0, s * 0.12), s, 0);
        break;
    case Key::Up:
        arrow(p, c, s, 0);
        break;
    case Key::Down:
        arrow(p, c, s, 180);
        break;
    case Key::PanelHide:
    case Key::PanelShow: {
        // A panel edge with the arrow pushing it away or pulling it out.
        p.fillRect(QRectF(c.x() + s * 0.4, c.y() - s / 2, bar, s), kInk);
        // An angle of 90 points the arrow right at the edge bar (hide), and 270 points it left,
        // away from the bar (show).
        arrow(p, c - QPointF(s * 0.05, 0), s * 0.8, which == Key::PanelHide ? 90 : 270);
        break;
    }
    case Key::DetailsShow:
    case Key::DetailsHide:
        // The bar lies below the centre. Show points the arrow down at it (180), and hide points
        // it up (0).
        p.fillRect(QRectF(c.x() - s / 2, c.y() + s * 0.4, s, bar), kInk);
        arrow(p, c - QPointF(0, s * 0.05), s * 0.8, which == Key::DetailsShow ? 180 : 0);
        break;
    // Captioned keys never get here, because key() returns before calling drawSign for them.
    default:
        break;
    }
}

// The clipboard: a board with a clip at its top edge.
void board(QPainter& p, const QRectF& r) {
    // The body is inset 14% on each side and 10% at the top. The clip is 36% wide and 16% tall,
    // centred on the top edge, and drawn after the body so it overlaps it.
    const QRectF body = r.adjusted(r.width() * 0.14, r.height() * 0.1, -r.width() * 0.14, 0);
    p.setPen(QPen(QColor(0x3a, 0x2a, 0x18), 1));
    p.setBrush(QColor(0xa8, 0x78, 0x40));
    p.drawRoundedRect(body, 2, 2);
    const QRectF clip(r.center().x() - r.width() * 0.18, r.top(), r.width() * 0.36,
                      r.height() * 0.16);
    p.setBrush(QColor(0xb8, 0xbc, 0xc4));
    p.setPen(QPen(kInk, 1));
    p.drawRoundedRect(clip, 1.5, 1.5);
}

} // namespace

QPixmap background(QSize logicalPx, qreal dpr, const QList<QRect>& sunkenPx) {
    return Artwork::wellPlate(QStringLiteral("clip"), logicalPx, dpr, sunkenPx);
}

QPixmap key(Key which, bool pressed, QSize logicalPx, qreal dpr) {
    QPixmap pm = Artwork::captionButton(caption(which), pressed, logicalPx, dpr);
    // A null pixmap has nothing to paint on, and a captioned key is already complete.
    if (pm.isNull() || !caption(which).isEmpty())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawSign(p, which, logicalPx, pressed);
    return pm;
}

QPixmap sizeIcon(clipcapture::SizeIcon icon, QSize logicalPx, qreal dpr) {
    // An empty size returns a null pixmap before any painter is opened.
    if (logicalPx.isEmpty())
        return {};
    QPixmap pm = Artwork::blank(logicalPx, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts 1-pixel antialiased outlines on pixel centres, so they stay inside
    // the pixmap.
    const QRectF r(QPointF(0.5, 0.5), QSizeF(logicalPx) - QSizeF(1, 1));
    board(p, r);
    // The Empty state shows the bare board.
    if (icon == clipcapture::SizeIcon::Empty)
        return pm;
    const QRectF sheet =
        r.adjusted(r.width() * 0.24, r.height() * 0.22, -r.width() * 0.24, -r.height() * 0.08);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // Text gets 3 ruled lines, the last ending at mid-sheet. Every other state gets 6 full lines
    // and a band.
    const bool full = icon != clipcapture::SizeIcon::Text;
    const int lines = full ? 6 : 3;
    // The lines are spread evenly. For a 14-high sheet with 6 lines, step = 2, so lines fall at 2
    // to 12 with pen width max(1, 0.67) = 1.
    const qreal step = sheet.height() / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = sheet.top() + step * i;
        const qreal right = (!full && i == lines) ? sheet.center().x() : sheet.right() - 2;
        p.setPen(QPen(QColor(0x30, 0x40, 0x70), qMax(1.0, step / 3)));
        p.drawLine(QPointF(sheet.left() + 2, y), QPointF(right, y));
    }
    if (full) {
        // The band covers the lower 30% of the sheet: red with a white "!!" for VeryLarge, orange
        // for the other full states.
        const QColor band = icon == clipcapture::SizeIcon::VeryLarge ? QColor(0xe0, 0x10, 0x10)
                                                                     : QColor(0xf0, 0xa0, 0x10);
        const QRectF mark(sheet.left(), sheet.bottom() - sheet.height() * 0.3, sheet.width(),
                          sheet.height() * 0.3);
        p.fillRect(mark, band);
        if (icon == clipcapture::SizeIcon::VeryLarge) {
            // The font size follows the band height but is never below 6.
            QFont f = Artwork::captionFont(qMax(6, int(mark.height())));
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(mark, Qt::AlignCenter, QStringLiteral("!!"));
        }
    }
    return pm;
}

} // namespace zentalo::clipartwork
