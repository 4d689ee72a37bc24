#pragma once

#include <QColor>
#include <QPalette>

// The colours the settings hold are 32-bit numbers 0x00BBGGRR (49344 is
// red 192, green 192, blue 0). Negative numbers name a system colour,
// 0x80000000 | index, which takes the nearest role of the desktop's palette.
namespace zentalo::vbcolor {

// A system colour whose index is unknown gives the palette's text colour.
QColor toQColor(qint32 value, const QPalette& palette);
// Alpha is dropped; an invalid colour gives 0 (black).
qint32 fromQColor(const QColor& colour);

} // namespace zentalo::vbcolor
