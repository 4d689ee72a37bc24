#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace zentalo::bunpuartwork {

// The hour distribution's plate: brushed steel with the dark screen of the
// plots sunk into it.
QPixmap background(QSize logicalPx, qreal dpr, const QRect& screenPx);

// A colour button: a steel key with two small boxes in the start and end
// panel colours, and on them a sample of what the button colours.
enum class Sample {
    BackLeft,  // the start panel's own box picked out
    BackRight, // the end panel's own box picked out
    Grid,      // a small grid
    Points,    // a scatter of dots
    Line       // a short slanted line across both boxes
};
struct SampleColours {
    QColor backLeft;
    QColor backRight;
    QColor element; // the grid, the points or the line
};
QPixmap colourButton(Sample sample, const SampleColours& colours, bool pressed, QSize logicalPx,
                     qreal dpr);

} // namespace zentalo::bunpuartwork
