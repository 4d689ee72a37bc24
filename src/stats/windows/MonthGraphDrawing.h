#pragma once

#include "MonthTotals.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <array>
#include <optional>

namespace zentalo {

class SettingsStore;
class TwipsPainter;

// What the monthly graph shows: the thirteen months, the level, the colours
// and which month the pointer picked. Drawn the same in the window and into
// a picture file.
struct MonthGraphLook {
    std::array<MonthTotal, MonthTotals::kMonths> rows;
    int level = 1;
    QColor back = Qt::black;
    QColor bar;
    QColor labelFace; // the month labels: the desktop's button colour
    QColor labelText;
    int highlighted = -1; // the month label under the pointer last, red
    // Cut bars are red and captioned until a bar colour is chosen; then every
    // bar takes that colour until the next drawing.
    bool markCutBars = true;
    QString hoverText; // the line under the plot
};

namespace monthgraph {

// Where things are, in the window's twips.
inline constexpr QRect kArea{105, 105, 8790, 5790}; // everything drawn
inline constexpr QRect kPlot{1470, 735, 7305, 4740};
inline constexpr QRect kTextLine{1470, 5505, 7260, 330};
inline constexpr int kBarLeft = 1470;
QRect labelRect(int row);
QRectF barRect(int row, double width);

// The month row under a point, or -1.
int rowAt(QPointF twips);

void draw(TwipsPainter& painter, const MonthGraphLook& look);

// The graph as its window opens it: the months up to `today`, the stored
// level (or `level` when given) and the stored colours, the month labels in
// `palette`'s button colours. Totals that do not parse are drawn as 0 and
// added to `unreadable`.
MonthGraphLook stored(const SettingsStore& store, QDate today, const QPalette& palette,
                      std::optional<int> level = std::nullopt,
                      QList<UnreadableValue>* unreadable = nullptr);

} // namespace monthgraph

} // namespace zentalo
