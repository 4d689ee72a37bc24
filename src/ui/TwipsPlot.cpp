/*
 * Turns designs laid out in window twips into pixels for drawing, and pointer positions back into
 * twips. TwipsPainter pairs a QPainter with an origin and sends every shape through x() and y().
 * TwipsPlot keeps an area and a draw function. On each paint event it builds a TwipsPainter whose
 * origin is the area's top-left, and it reports pointer moves, presses and leaving as signals in
 * twips. render runs the same draw function into a QImage without a widget.
 */
#include "TwipsPlot.h"

#include "BorderlessDrag.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zentalo {

namespace {

// Twips to whole pixels, halves away from zero, as twips::toPx does for
// whole twips; designs such as 907.5 twips wide bars need the fraction.
int roundPx(double twips) {
    // For example, 907.5 twips is 60.5 px and gives 61, and -7.5 twips is -0.5 px and gives -1,
    // the mirror of the positive case.
    const double px = twips / twips::kPerPixel;
    return int(px >= 0 ? std::floor(px + 0.5) : -std::floor(-px + 0.5));
}

} // namespace

TwipsPainter::TwipsPainter(QPainter& painter, QPointF originTwips)
    : m_painter(painter)
    , m_origin(originTwips) {}

// The point and the origin are rounded separately and then subtracted; their difference is not
// rounded. The widget stands at twips::rect of its area, so an edge lands on the pixel it would
// have in the window. With origin 7.5 and a point at 15 twips this gives 1 - 1 = 0, where rounding
// the 7.5 difference would give 1.
int TwipsPainter::x(double twips) const {
    return roundPx(twips) - roundPx(m_origin.x());
}

int TwipsPainter::y(double twips) const {
    return roundPx(twips) - roundPx(m_origin.y());
}

QRect TwipsPainter::toPx(const QRectF& twips) const {
    // Both edges are rounded, so that neighbouring shapes meet exactly.
    const int left = x(twips.left());
    const int top = y(twips.top());
    // QRectF::right() is left plus width, one past the shape, while a QRect corner is inclusive,
    // hence the -1. A shape from 0 to 150 twips covers pixels 0 to 9, and a neighbour starting at
    // 150 twips begins at pixel 10.
    return QRect(QPoint(left, top), QPoint(x(twips.right()) - 1, y(twips.bottom()) - 1));
}

QPoint TwipsPainter::toPx(QPointF twips) const {
    return {x(twips.x()), y(twips.y())};
}

void TwipsPainter::fill(const QRectF& twips, const QColor& colour) {
    const QRect px = toPx(twips);
    // A shape less than a pixel across can round to an empty or inverted rect, which is skipped.
    if (px.isValid())
        m_painter.fillRect(px, colour);
}

void TwipsPainter::horizontalLine(double yTwips, double x1, double x2, const QColor& colour) {
    const int row = y(yTwips);
    // Either order of x1 and x2 works, and both end pixels are filled; filling a rect rather than
    // stroking keeps the line on a whole pixel row.
    m_painter.fillRect(QRect(QPoint(x(std::min(x1, x2)), row), QPoint(x(std::max(x1, x2)), row)),
                       colour);
}

void TwipsPainter::verticalLine(double xTwips, double y1, double y2, const QColor& colour) {
    const int column = x(xTwips);
    m_painter.fillRect(
        QRect(QPoint(column, y(std::min(y1, y2))), QPoint(column, y(std::max(y1, y2)))), colour);
}

void TwipsPainter::line(QPointF from, QPointF to, const QColor& colour, qreal widthPx) {
    // Saved and restored so that antialiasing and this pen do not carry into later calls on the
    // shared painter.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(QPen(colour, widthPx, Qt::SolidLine, Qt::RoundCap));
    // Through the centres of the pixels the ends fall on.
    const QPointF half(0.5, 0.5);
    m_painter.drawLine(QPointF(toPx(from)) + half, QPointF(toPx(to)) + half);
    m_painter.restore();
}

void TwipsPainter::text(const QRectF& twips, const QString& text, const QColor& colour,
                        const QFont& font, int flags) {
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(colour);
    m_painter.drawText(toPx(twips), flags, text);
    m_painter.restore();
}

TwipsPlot::TwipsPlot(const QRect& areaTwips, QWidget* parent)
    : QWidget(parent)
    , m_area(areaTwips) {
    setGeometry(twips::rect(areaTwips));
    // Without tracking, move events, and so hovered, would only arrive while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    BorderlessDrag::install(this);
}

void TwipsPlot::setDraw(Draw draw) {
    m_draw = std::move(draw);
    update();
}

QPointF TwipsPlot::twipsAt(QPointF widgetPos) const {
    // A widget position (2, 3) on an area at (300, 450) twips gives (330, 495); fractions are
    // kept, not rounded.
    return QPointF(m_area.topLeft()) + widgetPos * twips::kPerPixel;
}

QImage TwipsPlot::render(const QRect& areaTwips, const Draw& draw, qreal dpr,
                         const QColor& background) {
    const QSize size = twips::size(areaTwips.size());
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical pixels, as it does in paintEvent.
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    TwipsPainter twipsPainter(painter, areaTwips.topLeft());
    if (draw)
        draw(twipsPainter);
    return image;
}

void TwipsPlot::paintEvent(QPaintEvent*) {
    if (!m_draw)
        return;
    QPainter painter(this);
    TwipsPainter twipsPainter(painter, m_area.topLeft());
    m_draw(twipsPainter);
}

void TwipsPlot::mouseMoveEvent(QMouseEvent* event) {
    // The base handler leaves the event ignored, so it still passes on to the parent after the
    // signal.
    emit hovered(twipsAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void TwipsPlot::mousePressEvent(QMouseEvent* event) {
    emit pressed(twipsAt(event->position()), event->button());
    QWidget::mousePressEvent(event);
}

void TwipsPlot::leaveEvent(QEvent* event) {
    emit left();
    QWidget::leaveEvent(event);
}

} // namespace zentalo
