#include "Artwork.h"

#include "Fonts.h"
#include "Twips.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <cmath>

namespace zentalo {

namespace {

// Everything is painted in device pixels and the ratio is set afterwards, so
// that lines land on whole pixels at 1x and 2x alike.
struct Canvas {
    QPixmap pixmap;
    QSize logical;
    qreal dpr = 1;
    int unit = 1; // one logical pixel, in whole device pixels, for crisp lines
    QRect rect() const { return pixmap.rect(); }
};

Canvas makeCanvas(QSize logicalPx, qreal dpr) {
    Canvas c;
    c.logical = logicalPx;
    c.dpr = dpr > 0 ? dpr : 1;
    c.unit = qMax(1, qRound(c.dpr));
    c.pixmap = QPixmap((QSizeF(logicalPx) * c.dpr).toSize());
    c.pixmap.fill(Qt::transparent);
    return c;
}

QPixmap finish(Canvas& c) {
    c.pixmap.setDevicePixelRatio(c.dpr);
    return c.pixmap;
}

QString cacheKey(const char* what, int variant, QSize size, qreal dpr) {
    return QStringLiteral("zentalo/%1/%2/%3x%4@%5")
        .arg(QLatin1String(what))
        .arg(variant)
        .arg(size.width())
        .arg(size.height())
        .arg(dpr);
}

template <typename Draw>
QPixmap cached(const char* what, int variant, QSize size, qreal dpr, Draw draw) {
    if (size.isEmpty())
        return {};
    const QString key = cacheKey(what, variant, size, dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    Canvas canvas = makeCanvas(size, dpr);
    if (canvas.pixmap.isNull())
        return {};
    {
        QPainter p(&canvas.pixmap);
        draw(p, canvas);
    }
    pm = finish(canvas);
    QPixmapCache::insert(key, pm);
    return pm;
}

// A part given in twips of a design, on a canvas of another size. The part
// is first rounded to whole pixels exactly as a window places a widget there
// (twips::rect), so the widget the window puts over it covers it exactly;
// then it is stretched with the canvas, edges rounded so that neighbouring
// parts neither overlap nor gap.
QRect place(const QRect& twipsRect, QSize designTwips, const Canvas& c) {
    const QRect px = twips::rect(twipsRect);
    const QSize designPx = twips::size(designTwips);
    const qreal sx = c.dpr * c.logical.width() / designPx.width();
    const qreal sy = c.dpr * c.logical.height() / designPx.height();
    const int l = qRound(px.x() * sx);
    const int t = qRound(px.y() * sy);
    const int r = qRound((px.x() + px.width()) * sx);
    const int b = qRound((px.y() + px.height()) * sy);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QColor baseOf(FrameColour colour) {
    switch (colour) {
    case FrameColour::Silver:
        return QColor(0xb4, 0xb9, 0xbf);
    case FrameColour::Black:
        return QColor(0x3a, 0x3d, 0x42);
    case FrameColour::Red:
        return QColor(0xa0, 0x2a, 0x2e);
    case FrameColour::Green:
        return QColor(0x2c, 0x78, 0x44);
    case FrameColour::Blue:
        return QColor(0x2c, 0x58, 0x9c);
    case FrameColour::Yellow:
        return QColor(0xc4, 0xa0, 0x36);
    }
    return QColor(0xb4, 0xb9, 0xbf);
}

const QColor kSteel(0xa8, 0xad, 0xb3);   // buttons: the same in every frame
const QColor kOutline(0x1c, 0x1e, 0x22); // the dark edge round every part
const QColor kTimeText(192, 192, 0);     // the colour of the running time, 49344

// A vertical sheen: a bright upper edge, a darker waist, a soft lower
// reflection; read as a rounded metal bar.
QLinearGradient metal(const QRectF& r, const QColor& base) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.00, base.lighter(165));
    g.setColorAt(0.12, base.lighter(132));
    g.setColorAt(0.48, base);
    g.setColorAt(0.56, base.darker(118));
    g.setColorAt(0.82, base.lighter(106));
    g.setColorAt(1.00, base.darker(135));
    return g;
}

// Faint horizontal streaks of brushed metal. A fixed seed: the same frame
// every time it is drawn.
void brushed(QPainter& p, const QRect& r, int unit) {
    quint32 seed = 0x2545F491u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(r);
    for (int y = r.top(); y <= r.bottom(); y += unit) {
        int x = r.left() - int(next() % 40);
        while (x < r.right()) {
            const int len = 10 * unit + int(next() % (60 * unit));
            const bool light = next() & 1;
            const int alpha = 6 + int(next() % 12);
            p.fillRect(QRect(x, y, len, unit),
                       light ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha));
            x += len + int(next() % (8 * unit));
        }
    }
    p.restore();
}

// Lines of width `w` inside the top and left edges in `topLeft`, inside the
// bottom and right edges in `bottomRight`: raised with light first, sunken
// with dark first.
void bevel(QPainter& p, const QRect& r, int w, const QColor& topLeft, const QColor& bottomRight) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), topLeft);
    p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - w), topLeft);
    p.fillRect(QRect(r.left() + w, r.bottom() - w + 1, r.width() - w, w), bottomRight);
    p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), bottomRight);
}

void outline(QPainter& p, const QRect& r, int w, const QColor& colour) {
    bevel(p, r, w, colour, colour);
}

// The brushed metal plate every frame and panel is cut from: outlined, with a
// raised edge.
void plate(QPainter& p, const QRect& all, const QColor& base, int u) {
    p.fillRect(all, metal(all, base));
    brushed(p, all, u);
    outline(p, all, u, kOutline);
    bevel(p, all.adjusted(u, u, -u, -u), u, QColor(255, 255, 255, 150), QColor(0, 0, 0, 110));
}

// A small slotted screw head, only where there is room to show one.
void screw(QPainter& p, QPointF centre, qreal radius, qreal slotDegrees, int unit) {
    if (radius < 2.2 * unit)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(centre - QPointF(radius, radius) * 0.35, radius * 1.6);
    g.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
    g.setColorAt(0.6, QColor(0x9a, 0x9f, 0xa6));
    g.setColorAt(1, QColor(0x5a, 0x5e, 0x64));
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 150), unit * 0.8));
    p.drawEllipse(centre, radius, radius);
    p.translate(centre);
    p.rotate(slotDegrees);
    p.setPen(QPen(QColor(0, 0, 0, 170), qMax(1.0, radius * 0.32), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-radius * 0.72, 0), QPointF(radius * 0.72, 0));
    p.restore();
}

// A black panel let into the metal: a groove round it, sunken edges, and a
// faint glow at the top as if behind glass; a border when `border` is valid.
void darkPanel(QPainter& p, const QRect& panel, int unit, const QColor& border) {
    const QRect groove = panel.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit);
    bevel(p, groove, unit, QColor(0, 0, 0, 120), QColor(255, 255, 255, 140));
    bevel(p, groove.adjusted(unit, unit, -unit, -unit), unit, QColor(0, 0, 0, 60),
          QColor(255, 255, 255, 60));
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(0x1c, 0x1d, 0x20));
    g.setColorAt(0.35, QColor(0x08, 0x08, 0x0a));
    g.setColorAt(1, QColor(0x02, 0x02, 0x03));
    p.fillRect(panel, g);
    if (border.isValid())
        outline(p, panel, unit, border);
}

// A pocket for a button: darker metal, shaded from the top.
void recess(QPainter& p, const QRect& r, const QColor& base, int unit) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.darker(230));
    g.setColorAt(0.3, base.darker(170));
    g.setColorAt(1, base.darker(140));
    p.fillRect(r, g);
    bevel(p, r, unit, QColor(0, 0, 0, 150), QColor(255, 255, 255, 130));
}

// The metal body shared by the menu and stacking buttons. A pressed body is
// lit from below and shaded at the top, as a key that has gone in.
void buttonBody(QPainter& p, const QRect& r, bool pressed, int unit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = 2.0 * unit;
    const QRectF body = QRectF(r).adjusted(unit * 0.5, unit * 0.5, -unit * 0.5, -unit * 0.5);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    if (pressed) {
        g.setColorAt(0, kSteel.darker(185));
        g.setColorAt(0.35, kSteel.darker(140));
        g.setColorAt(1, kSteel.darker(108));
    } else {
        g.setColorAt(0, kSteel.lighter(140));
        g.setColorAt(0.45, kSteel.lighter(108));
        g.setColorAt(0.55, kSteel.darker(106));
        g.setColorAt(1, kSteel.darker(130));
    }
    p.setPen(QPen(kOutline, unit));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);

    const QRectF inner = body.adjusted(unit, unit, -unit, -unit);
    p.setBrush(Qt::NoBrush);
    if (pressed) {
        QLinearGradient shade(inner.topLeft(), inner.topLeft() + QPointF(0, 4 * unit));
        shade.setColorAt(0, QColor(0, 0, 0, 110));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRoundedRect(inner, radius * 0.6, radius * 0.6);
        p.setPen(QPen(QColor(255, 255, 255, 90), unit));
        p.drawLine(QPointF(inner.left() + unit, inner.bottom() - unit * 0.5),
                   QPointF(inner.right() - unit, inner.bottom() - unit * 0.5));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 150), unit));
        p.drawLine(QPointF(inner.left() + unit, inner.top() + unit * 0.5),
                   QPointF(inner.right() - unit, inner.top() + unit * 0.5));
    }
    p.restore();
}

// A pushpin seen from the side, its point down, centred on the origin and
// sized by `u` (one logical pixel).
void pin(QPainter& p, qreal u, bool pointShown) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPen edge(QColor(0x30, 0x08, 0x0a), u * 0.8);

    if (pointShown) {
        p.setPen(QPen(QColor(0x3a, 0x3e, 0x44), u * 1.1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(0, 4.5 * u), QPointF(0, 10.5 * u));
        p.setPen(QPen(QColor(255, 255, 255, 110), u * 0.5));
        p.drawLine(QPointF(-0.3 * u, 4.5 * u), QPointF(-0.3 * u, 9.5 * u));
    }
    QLinearGradient red(QPointF(-4 * u, 0), QPointF(4 * u, 0));
    red.setColorAt(0, QColor(0xe8, 0x5a, 0x55));
    red.setColorAt(0.35, QColor(0xc0, 0x24, 0x24));
    red.setColorAt(1, QColor(0x6a, 0x0c, 0x0e));
    p.setPen(edge);
    p.setBrush(red);
    // Flange, shank and head, from the point up.
    p.drawRoundedRect(QRectF(-4.2 * u, 3.0 * u, 8.4 * u, 1.8 * u), 0.8 * u, 0.8 * u);
    p.drawRect(QRectF(-2.0 * u, -2.2 * u, 4.0 * u, 5.2 * u));
    p.drawRoundedRect(QRectF(-3.6 * u, -5.6 * u, 7.2 * u, 3.6 * u), 1.6 * u, 1.6 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(-2.8 * u, -5.0 * u, 2.0 * u, 1.2 * u), 0.6 * u, 0.6 * u);
    p.restore();
}

} // namespace

QPixmap Artwork::frame(FrameColour colour, QSize logicalPx, qreal dpr) {
    return cached("frame", int(colour), logicalPx, dpr, [colour](QPainter& p, Canvas& c) {
        const QRect all = c.rect();
        const QColor base = baseOf(colour);
        const int u = c.unit;
        plate(p, all, base, u);

        const QSize design = kFrameTwips;
        // No border of its own: the window's panel widget draws that.
        darkPanel(p, place(kFramePanelTwips, design, c), u, QColor());
        recess(p, place(kFrameLeftRecessTwips, design, c), base, u);
        recess(p, place(kFrameRightRecessTwips, design, c), base, u);

        // Screws in the corners, between the edge and the recesses.
        const qreal sx = qreal(all.width()) / design.width();
        const qreal sy = qreal(all.height()) / design.height();
        const qreal r = qMin(sx, sy) * 38;
        const qreal top = 84 * sy;
        const qreal bottom = all.height() - 84 * sy;
        const qreal left = 215 * sx;
        const qreal right = all.width() - 215 * sx;
        screw(p, {left, top}, r, 30, u);
        screw(p, {right, top}, r, 105, u);
        screw(p, {left, bottom}, r, 150, u);
        screw(p, {right, bottom}, r, 60, u);
    });
}

QPixmap Artwork::menuButton(bool pressed, QSize logicalPx, qreal dpr) {
    return cached("menu", pressed, logicalPx, dpr, [pressed](QPainter& p, Canvas& c) {
        const int u = c.unit;
        buttonBody(p, c.rect(), pressed, u);
        // Three engraved bars: the usual sign of a menu.
        const int shift = pressed ? u : 0;
        const int w = qMax(3 * u, qRound(c.rect().width() * 0.5));
        const int x = (c.rect().width() - w) / 2 + shift;
        const int gap = qMax(3 * u, qRound(c.rect().height() * 0.13));
        const int y0 = c.rect().height() / 2 - gap - u / 2 + shift;
        for (int i = 0; i < 3; ++i) {
            const int y = y0 + i * gap;
            p.fillRect(QRect(x, y, w, u), QColor(0x22, 0x24, 0x28));
            p.fillRect(QRect(x, y + u, w, u), QColor(255, 255, 255, pressed ? 70 : 120));
        }
    });
}

QPixmap Artwork::stackButton(bool onTop, QSize logicalPx, qreal dpr) {
    return cached("stack", onTop, logicalPx, dpr, [onTop](QPainter& p, Canvas& c) {
        const int u = c.unit;
        const QRect r = c.rect();
        buttonBody(p, r, onTop, u);
        // The pin is sized by the narrower side so it fits any button.
        const qreal scale = qMin(r.width() / 17.0, r.height() / 27.0);
        const qreal pu = qMax(0.1, scale);
        p.save();
        if (onTop) {
            // Pushed in up to the flange: the window is pinned above the others.
            const qreal surface = r.height() * 0.66;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 90));
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(QPointF(r.width() / 2.0, surface + 0.6 * pu), 5.0 * pu, 1.3 * pu);
            p.translate(r.width() / 2.0, surface - 4.8 * pu);
            pin(p, pu, false);
        } else {
            // Pulled out and tilted, its point showing.
            p.translate(r.width() / 2.0, r.height() * 0.47);
            p.rotate(28);
            p.translate(0, -2.5 * pu);
            pin(p, pu, true);
        }
        p.restore();
    });
}

QPixmap Artwork::messagePanel(QSize logicalPx, qreal dpr) {
    return cached("message", 0, logicalPx, dpr, [](QPainter& p, Canvas& c) {
        const QRect all = c.rect();
        const int u = c.unit;
        const QColor base = baseOf(FrameColour::Silver);
        plate(p, all, base, u);
        const QSize design = kMessagePanelTwips;
        const int inset = kMessagePanelInsetTwips;
        // The margin follows the lesser stretch, so a message window made
        // taller for a second line does not get a thicker frame.
        const qreal scale =
            qMin(qreal(all.width()) / design.width(), qreal(all.height()) / design.height());
        const int m = qMax(4 * u, qRound(inset * scale));
        const QRect panel = all.adjusted(m, m, -m, -m);
        darkPanel(p, panel, u, QColor(0x6a, 0x6e, 0x74));
    });
}

void Artwork::paintEmblem(QPainter& p, int s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s / 2.0, s / 2.0);
    const qreal R = s / 2.0 - 0.5;
    // Below 32 pixels the ring is only two or three pixels wide: it gets a
    // little more room and a lighter shadow side, and the face no dark edge
    // of its own, or the ring drowns between the two dark outlines and the
    // icon reads as a dark blot on a dark panel.
    const bool tiny = s < 32;
    const qreal face = R * (tiny ? 0.7 : 0.8);

    // The ring, lit from the top left.
    QLinearGradient ring(QPointF(0, 0), QPointF(s, s));
    ring.setColorAt(0, QColor(0xf2, 0xf4, 0xf6));
    ring.setColorAt(0.45, QColor(0xa8, 0xad, 0xb3));
    ring.setColorAt(1, tiny ? QColor(0x78, 0x7c, 0x82) : QColor(0x4a, 0x4e, 0x54));
    p.setPen(QPen(QColor(0x1c, 0x1e, 0x22), qMax(1.0, s / 40.0)));
    p.setBrush(ring);
    p.drawEllipse(c, R - 0.25, R - 0.25);

    QRadialGradient dark(c - QPointF(face, face) * 0.3, face * 1.4);
    dark.setColorAt(0, QColor(0x2c, 0x2e, 0x32));
    dark.setColorAt(1, QColor(0x05, 0x05, 0x06));
    if (tiny)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor(0, 0, 0, 200), qMax(0.8, s / 48.0)));
    p.setBrush(dark);
    p.drawEllipse(c, face, face);

    // Hour marks; small sizes keep only the quarters, the smallest none.
    const int marks = s >= 32 ? 12 : (s >= 22 ? 4 : 0);
    for (int i = 0; i < marks; ++i) {
        const bool quarter = i % 3 == 0 || marks == 4;
        const qreal a = i * 2 * M_PI / marks;
        const qreal outer = face * 0.88;
        const qreal inner = face * (quarter ? 0.68 : 0.76);
        p.setPen(QPen(quarter ? QColor(0xd8, 0xdc, 0xe0) : QColor(0x80, 0x84, 0x8a),
                      qMax(1.0, s / (quarter ? 24.0 : 40.0)), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * inner,
                   c + QPointF(std::sin(a), -std::cos(a)) * outer);
    }

    // Ten past ten, in the colour of the running time.
    auto hand = [&](qreal degrees, qreal length, qreal width) {
        const qreal a = qDegreesToRadians(degrees);
        p.setPen(QPen(kTimeText, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * length);
    };
    hand(305, face * 0.52, qMax(1.5, s / 11.0));
    hand(60, face * 0.78, qMax(1.2, s / 16.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kTimeText.lighter(130));
    p.drawEllipse(c, qMax(1.0, s / 18.0), qMax(1.0, s / 18.0));
    p.restore();
}

namespace {

QPixmap emblem(int s) {
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    Artwork::paintEmblem(p, s);
    return pm;
}

} // namespace

QIcon Artwork::appIcon() {
    QIcon icon;
    for (int s : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(emblem(s));
    return icon;
}

} // namespace zentalo

namespace zentalo {

namespace {

// The plate of the comment windows, with a recess for the button row given in
// twips of the design.
void commentPlate(QPainter& p, Canvas& c, QSize design, const QRect& recessTwips) {
    const QRect all = c.rect();
    const int u = c.unit;
    const QColor base = baseOf(FrameColour::Silver);
    plate(p, all, base, u);
    if (!recessTwips.isEmpty())
        recess(p, place(recessTwips, design, c), base, u);
    const qreal s =
        qMin(qreal(all.width()) / design.width(), qreal(all.height()) / design.height());
    const qreal r = s * 38;
    const qreal m = s * 70;
    screw(p, {m, m}, r, 30, u);
    screw(p, {all.width() - m, m}, r, 105, u);
    screw(p, {m, all.height() - m}, r, 150, u);
    screw(p, {all.width() - m, all.height() - m}, r, 60, u);
}

// A red bar across a sign: "not".
void strike(QPainter& p, const QRectF& r, qreal u) {
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.bottomLeft(), r.topRight());
}

void drawSign(QPainter& p, Artwork::CommentSign sign, const QRectF& box, qreal u) {
    using Sign = Artwork::CommentSign;
    const QColor ink(0x22, 0x24, 0x28);
    const QColor lit(0xff, 0xc8, 0x30);
    const QPointF c = box.center();
    const qreal h = box.height() / 2;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (sign) {
    case Sign::Write:
    case Sign::WriteNot: {
        // A pencil on a line.
        p.save();
        p.translate(c);
        p.rotate(-45);
        const qreal len = h * 1.7;
        const qreal w = h * 0.42;
        p.setBrush(sign == Sign::Write ? lit : QColor(0x8a, 0x8e, 0x94));
        QPainterPath body;
        body.moveTo(-len / 2, -w / 2);
        body.lineTo(len / 2 - w, -w / 2);
        body.lineTo(len / 2, 0);
        body.lineTo(len / 2 - w, w / 2);
        body.lineTo(-len / 2, w / 2);
        body.closeSubpath();
        p.drawPath(body);
        p.restore();
        if (sign == Sign::WriteNot)
            strike(p, box, u);
        break;
    }
    case Sign::Keep:
    case Sign::KeepNot: {
        // An arrow round a circle: carried on to the next run.
        const QRectF ring(c.x() - h * 0.7, c.y() - h * 0.7, h * 1.4, h * 1.4);
        p.setPen(QPen(sign == Sign::Keep ? QColor(0x20, 0x80, 0x30) : ink, 1.6 * u, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawArc(ring, 90 * 16, 280 * 16);
        const QPointF tip(c.x(), ring.top());
        p.setBrush(p.pen().color());
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({tip + QPointF(h * 0.45, 0), tip + QPointF(-h * 0.1, -h * 0.35),
                                 tip + QPointF(-h * 0.1, h * 0.35)}));
        if (sign == Sign::KeepNot)
            strike(p, box, u);
        break;
    }
    case Sign::Clear: {
        // An eraser.
        p.save();
        p.translate(c);
        p.rotate(-35);
        const QRectF e(-h * 0.85, -h * 0.4, h * 1.7, h * 0.8);
        p.setBrush(QColor(0xf0, 0xf0, 0xf0));
        p.drawRect(e);
        p.setBrush(QColor(0xe0, 0x70, 0x80));
        p.drawRect(QRectF(e.left(), e.top(), e.width() * 0.4, e.height()));
        p.restore();
        break;
    }
    case Sign::SavePanel:
    case Sign::SavePanelActive:
    case Sign::OpenPanel: {
        // A tray; the arrow goes into it (save) or out of it (open).
        const qreal w = h * 0.85;
        p.drawPolyline(
            QPolygonF({QPointF(c.x() - w, c.y() + h * 0.2), QPointF(c.x() - w, c.y() + h * 0.8),
                       QPointF(c.x() + w, c.y() + h * 0.8), QPointF(c.x() + w, c.y() + h * 0.2)}));
        const bool in = sign != Sign::OpenPanel;
        const qreal top = c.y() - h * 0.8;
        const qreal bottom = c.y() + h * 0.35;
        p.setPen(QPen(sign == Sign::SavePanelActive ? lit : ink, 1.6 * u, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(c.x(), top), QPointF(c.x(), bottom));
        const qreal y = in ? bottom : top;
        const qreal d = in ? -h * 0.4 : h * 0.4;
        p.drawPolyline(QPolygonF(
            {QPointF(c.x() - h * 0.4, y + d), QPointF(c.x(), y), QPointF(c.x() + h * 0.4, y + d)}));
        break;
    }
    case Sign::Help: {
        QFont f = p.font();
        f.setPixelSize(qMax(1, qRound(h * 1.6)));
        f.setBold(true);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Sign::Close: {
        const qreal d = h * 0.6;
        p.setPen(QPen(ink, 1.8 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        break;
    }
    }
}

} // namespace

QPixmap Artwork::commentWindow(QSize logicalPx, qreal dpr) {
    return cached("comment", 0, logicalPx, dpr, [](QPainter& p, Canvas& c) {
        commentPlate(p, c, {6450, 2790}, {3180, 2160, 3090, 510});
    });
}

QPixmap Artwork::commentPanel(QSize logicalPx, qreal dpr) {
    return cached("commentpanel", 0, logicalPx, dpr, [](QPainter& p, Canvas& c) {
        commentPlate(p, c, {6450, 1170}, {120, 480, 6210, 570});
    });
}

QPixmap Artwork::commentButton(CommentSign sign, bool pressed, QSize logicalPx, qreal dpr) {
    return cached("commentbutton", int(sign) * 2 + pressed, logicalPx, dpr,
                  [sign, pressed](QPainter& p, Canvas& c) {
                      const int u = c.unit;
                      buttonBody(p, c.rect(), pressed, u);
                      const qreal shift = pressed ? u : 0;
                      const qreal m = c.rect().height() * 0.24;
                      const QRectF box =
                          QRectF(c.rect()).adjusted(m + shift, m + shift, -m + shift, -m + shift);
                      drawSign(p, sign, box, u);
                  });
}

QFont Artwork::captionFont(int pixelSize) {
    QFont f = fonts::gothic(9, true);
    f.setPixelSize(qMax(1, pixelSize));
    return f;
}

QFont Artwork::captionFont(const QString& caption, QSize box, int pixelSize, int margin) {
    QFont f = captionFont(pixelSize);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    for (int size = qMax(1, pixelSize); size >= 1; --size) {
        f.setPixelSize(size);
        const QFontMetricsF metrics(f);
        qreal widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        if (widest <= box.width() - 2 * margin && metrics.height() * lines.size() <= box.height())
            break;
    }
    return f;
}

QPixmap Artwork::captionButton(const QString& caption, bool pressed, QSize logicalPx, qreal dpr) {
    const int variant = int(qHash(caption) & 0x3fffffff) * 2 + pressed;
    return cached(
        "captionbutton", variant, logicalPx, dpr, [caption, pressed](QPainter& p, Canvas& c) {
            const int u = c.unit;
            const QRect r = c.rect();
            buttonBody(p, r, pressed, u);
            p.setFont(
                captionFont(caption, r.size(), qMax(1, r.height() * 9 / 20), kCaptionMarginPx * u));
            // Dark ink on the light metal, with a faint highlight under it as if
            // engraved: light text on this face could hardly be read.
            const int shift = pressed ? u : 0;
            p.setPen(QColor(255, 255, 255, 150));
            p.drawText(r.translated(shift, shift + qMax(1, u / 2)), Qt::AlignCenter, caption);
            p.setPen(QColor(0x1c, 0x1e, 0x22));
            p.drawText(r.translated(shift, shift), Qt::AlignCenter, caption);
        });
}

QPixmap Artwork::commentSlot(int number, bool stored, bool pressed, QSize logicalPx, qreal dpr) {
    return cached("commentslot", number * 4 + stored * 2 + pressed, logicalPx, dpr,
                  [number, stored, pressed](QPainter& p, Canvas& c) {
                      const int u = c.unit;
                      const QRect r = c.rect();
                      buttonBody(p, r, pressed, u);
                      // A lamp window above the number: amber when the slot
                      // holds a comment.
                      const int m = qMax(2 * u, r.width() / 6);
                      const QRect lamp(r.left() + m, r.top() + m, r.width() - 2 * m,
                                       r.height() / 3);
                      QLinearGradient g(lamp.topLeft(), lamp.bottomLeft());
                      if (stored) {
                          g.setColorAt(0, QColor(0xff, 0xe0, 0x80));
                          g.setColorAt(1, QColor(0xd0, 0x90, 0x10));
                      } else {
                          g.setColorAt(0, QColor(0x30, 0x32, 0x36));
                          g.setColorAt(1, QColor(0x10, 0x10, 0x12));
                      }
                      p.fillRect(lamp, g);
                      outline(p, lamp, u, kOutline);
                      QFont f = p.font();
                      f.setPixelSize(qMax(1, r.height() * 2 / 5));
                      f.setBold(true);
                      p.setFont(f);
                      p.setPen(stored ? QColor(0x20, 0x22, 0x26) : QColor(0x5a, 0x5e, 0x64));
                      const int shift = pressed ? u : 0;
                      p.drawText(QRect(r.left() + shift, lamp.bottom() + shift, r.width(),
                                       r.bottom() - lamp.bottom() - m / 2),
                                 Qt::AlignCenter, QString::number(number));
                  });
}

void Artwork::steelPlate(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xd8, 0xdc, 0xe0));
    g.setColorAt(0.5, QColor(0xa8, 0xad, 0xb3));
    g.setColorAt(1, QColor(0xc4, 0xc8, 0xcd));
    p.fillRect(r, g);
    // Fine horizontal grain.
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        p.setPen(QColor(255, 255, 255, ((y - r.top()) * 37 % 11) * 3));
        p.drawLine(r.left(), y, r.right() + 1, y);
    }
    p.setPen(QColor(0xf4, 0xf6, 0xf8));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x1c, 0x1e, 0x22));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void Artwork::keyLamp(QPainter& p, QSize logicalPx, const QColor& top, const QColor& bottom,
                      qreal widthShare) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(logicalPx));
    const qreal h = qMax(2.0, r.height() * 0.12);
    const QRectF glass(r.left() + r.width() * (1 - widthShare) / 2,
                       r.bottom() - h - qMax(2.0, r.height() * 0.1), r.width() * widthShare, h);
    QLinearGradient g(glass.topLeft(), glass.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0x30, 0x20, 0x08), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(glass, h / 2, h / 2);
}

QPixmap Artwork::blank(QSize logicalPx, qreal dpr) {
    QPixmap pm(logicalPx * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

void Artwork::sunkenWell(QPainter& p, const QRect& r, int margin) {
    const QRect edge = r.adjusted(-margin, -margin, margin, margin);
    p.fillRect(edge, QColor(0x2a, 0x2c, 0x30));
    p.setPen(QColor(0x60, 0x64, 0x6a));
    p.drawLine(edge.topLeft(), edge.topRight());
    p.drawLine(edge.topLeft(), edge.bottomLeft());
    p.setPen(QColor(0xf4, 0xf6, 0xf8));
    p.drawLine(edge.bottomLeft() + QPoint(0, 1), edge.bottomRight() + QPoint(1, 1));
    p.drawLine(edge.topRight() + QPoint(1, 0), edge.bottomRight() + QPoint(1, 1));
}

} // namespace zentalo

namespace zentalo {

QPixmap Artwork::wellPlate(const QString& kind, QSize logicalPx, qreal dpr,
                           const QList<QRect>& sunkenPx) {
    if (logicalPx.isEmpty())
        return {};
    QString key = QStringLiteral("zentalo/%1/%2x%3@%4")
                      .arg(kind)
                      .arg(logicalPx.width())
                      .arg(logicalPx.height())
                      .arg(dpr);
    for (const QRect& r : sunkenPx)
        key += QStringLiteral("/%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = blank(logicalPx, dpr);
    {
        QPainter p(&pm);
        steelPlate(p, QRect(QPoint(0, 0), logicalPx));
        for (const QRect& well : sunkenPx)
            sunkenWell(p, well.adjusted(0, 0, -1, -1));
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

} // namespace zentalo
