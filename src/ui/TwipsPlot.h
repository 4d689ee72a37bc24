#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>

class QPainter;

namespace zentalo {

// Draws a design given in the window's twips. One transform turns twips into
// pixels, rounding every edge the way twips::rect rounds it, so that a bar
// drawn here lines up with a control placed in twips; lines fall on whole
// pixels and stay sharp at any device pixel ratio. Texts are drawn at their
// font's own size, not scaled with the coordinates.
class TwipsPainter {
public:
    // `originTwips` is the point of the design at the painter's (0, 0).
    explicit TwipsPainter(QPainter& painter, QPointF originTwips = {});

    QPainter& painter() { return m_painter; }

    // Pixels of the painter for a place of the design.
    QRect toPx(const QRectF& twips) const;
    QPoint toPx(QPointF twips) const;

    void fill(const QRectF& twips, const QColor& colour);
    // One pixel wide, along a whole pixel row or column.
    void horizontalLine(double y, double x1, double x2, const QColor& colour);
    void verticalLine(double x, double y1, double y2, const QColor& colour);
    // Any two points, smoothed; `widthPx` in pixels.
    void line(QPointF from, QPointF to, const QColor& colour, qreal widthPx = 1);
    void text(const QRectF& twips, const QString& text, const QColor& colour, const QFont& font,
              int flags = Qt::AlignLeft | Qt::AlignVCenter);

private:
    int x(double twips) const;
    int y(double twips) const;

    QPainter& m_painter;
    QPointF m_origin;
};

// A part of a window that shows a drawing in twips: the graphs. It covers
// `areaTwips` of its window, repaints through its draw function, reports
// where the pointer is in the design's twips, and moves the window when
// dragged, like the window's background. The same drawing renders into an
// image without any window, for the command line.
class TwipsPlot : public QWidget {
    Q_OBJECT

public:
    using Draw = std::function<void(TwipsPainter&)>;

    TwipsPlot(const QRect& areaTwips, QWidget* parent);

    void setDraw(Draw draw);
    const QRect& areaTwips() const { return m_area; }
    // The point of the design under a position of this widget.
    QPointF twipsAt(QPointF widgetPos) const;

    // Renders `areaTwips` of a design into an image of its pixel size times
    // `dpr`, on `background`.
    static QImage render(const QRect& areaTwips, const Draw& draw, qreal dpr = 1,
                         const QColor& background = Qt::transparent);

signals:
    // The pointer moved over the plot, or left it.
    void hovered(QPointF twips);
    void left();
    // A mouse button went down over the plot.
    void pressed(QPointF twips, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect m_area;
    Draw m_draw;
};

} // namespace zentalo
