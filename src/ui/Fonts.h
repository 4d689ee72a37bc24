#pragma once

#include <QFont>

// The fonts the windows were designed with, by the families that stand in for
// them on Linux. Each family is named: fontconfig knows no "Mincho" alias and
// would fall back to a Latin font.
namespace zentalo::fonts {

// "ＭＳ 明朝"
QFont mincho(qreal pointSize, bool bold = false);
// "ＭＳ ゴシック"
QFont gothic(qreal pointSize, bool bold = false);
// "FixedSys": the desktop's monospace font.
QFont fixedSys(qreal pointSize);

} // namespace zentalo::fonts
