#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace zentalo::statusartwork {

// The brushed steel of the statistics windows' plates, bevelled at its
// edges, with nothing sunk into it yet; null for an empty size.
QPixmap plate(QSize logicalPx, qreal dpr);

// The status view's plate: brushed steel with the panel and the row of
// buttons sunk into it.
QPixmap background(QSize logicalPx, qreal dpr, const QRect& panelPx, const QRect& buttonsPx);

// The status view's buttons: a steel key with its caption, lettered at
// `largestPx` or smaller where the caption would not fit.
QPixmap captionButton(const QString& caption, bool pressed, QSize logicalPx, qreal dpr,
                      int largestPx = 12);

// A colour button: a dark key holding a sample of what the colour paints.
enum class Sample {
    Strokes, // eight short strokes: caption or value text
    Line,    // one long stroke: the period line
    Box,     // the panel itself
    Bars     // a small bar chart: a graph's bars
};
QPixmap colourButton(Sample sample, const QColor& stroke, const QColor& back, bool pressed,
                     QSize logicalPx, qreal dpr);

} // namespace zentalo::statusartwork
