/*
 * Lays out and paints the monthly graph in twips, and builds from the store the look it paints.
 * `stored` gathers the month totals, the level and the two colours, drawing each unreadable
 * setting as its default and collecting it in a list; `draw` then paints the titles, plot, grid,
 * axis numbers, month labels, bars and hover line from that look alone. labelRect, barRect and
 * rowAt share one row geometry, so the row a pointer picks is the row that is painted. Grid and
 * text colours switch against the plot colour so that they stay visible.
 */
#include "MonthGraphDrawing.h"

#include "Fonts.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "TwipsPlot.h"
#include "VbColor.h"

namespace zentalo::monthgraph {

namespace {

// Row r starts at 1470 + 315·r and is 225 twips high, leaving 90 twips between rows; row 12 spans
// 5250 to 5475.
constexpr int kRowTop = 1470;
constexpr int kRowStep = 315;
constexpr int kRowHeight = 225;
constexpr int kLabelLeft = 210;
constexpr int kLabelWidth = 1170;
constexpr int kAxisLabelTop = 1050;
constexpr int kAxisLabelHeight = 240;
constexpr int kGridTop = 1320;
constexpr int kGridBottom = 5430;
// 20 × 363 = 7260 twips: the bar scale runs from 1470 to 8730, as wide as kTextLine.
constexpr int kTwentieth = 363;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

// The quarter lines are red, the twentieth lines white; either turns blue
// on a plot of its own colour, where it would vanish.
QColor quarterColour(const QColor& back) {
    // Only an exact match with the plot colour switches: a pure red plot gets blue quarter lines.
    return back.rgb() == kRed.rgb() ? kBlue : kRed;
}
QColor twentiethColour(const QColor& back) {
    return back.rgb() == kWhite.rgb() ? kBlue : kWhite;
}

QColor inkOn(const QColor& back) {
    // By HSL lightness: white (255) gets black ink, and pure red (lightness 127) gets white.
    return back.lightness() > 140 ? QColor(Qt::black) : kWhite;
}

} // namespace

QRect labelRect(int row) {
    return {kLabelLeft, kRowTop + kRowStep * row, kLabelWidth, kRowHeight};
}

QRectF barRect(int row, double width) {
    return {double(kBarLeft), double(kRowTop + kRowStep * row), width, double(kRowHeight)};
}

int rowAt(QPointF twips) {
    // Only the label rectangles count: a point on a bar or in the 90-twip gap between rows gives
    // -1.
    for (int row = 0; row < MonthTotals::kMonths; ++row) {
        if (QRectF(labelRect(row)).contains(twips))
            return row;
    }
    return -1;
}

MonthGraphLook stored(const SettingsStore& store, QDate today, const QPalette& palette,
                      std::optional<int> level, QList<UnreadableValue>* unreadable) {
    const QString settings = sections::Settings;
    QList<UnreadableValue> bad;
    // A setting that does not parse is drawn as its default and named.
    const auto colour = [&](const statskeys::Colour& key) {
        try {
            return store.readColor(settings, key.key).value_or(key.fallback);
        } catch (const SettingsError&) {
            bad.append({settings, key.key, store.read(settings, key.key)});
            return key.fallback;
        }
    };
    MonthGraphLook look;
    const MonthTotals totals = MonthTotals::read(store, today);
    look.rows = totals.rows();
    // The totals' own unreadable values come first in the list.
    bad += totals.unreadable();
    // A level given by the caller skips the stored one, so a stored level that does not parse is
    // not reported then.
    if (!level) {
        try {
            level = store.readInt(settings, statskeys::MonthGraph.level);
        } catch (const SettingsError&) {
            bad.append({settings, statskeys::MonthGraph.level,
                        store.read(settings, statskeys::MonthGraph.level)});
        }
    }
    // With no readable level, 1 is passed to levelOf.
    look.level = MonthTotals::levelOf(level.value_or(1));
    look.back = vbcolor::toQColor(colour(statskeys::MonthGraphBackColor), palette);
    look.bar = vbcolor::toQColor(colour(statskeys::MonthGraphBouColor), palette);
    look.labelFace = palette.color(QPalette::Button);
    look.labelText = palette.color(QPalette::ButtonText);
    // The caller's list is replaced, not appended to, and only when a list is given.
    if (unreadable)
        *unreadable = bad;
    return look;
}

void draw(TwipsPainter& p, const MonthGraphLook& look) {
    const QFont small = fonts::gothic(9);
    const QFont text = fonts::mincho(11);
    // The titles and the line under the plot stand on the steel plate.
    const QColor ink = QColor(0x1c, 0x1e, 0x22);

    p.text(QRect(210, 150, 3200, 360), QStringLiteral("月別累積稼動状況グラフ"), ink,
           fonts::gothic(12, true));
    // Its leading blanks set it over the right half of the labels.
    p.text(QRect(kLabelLeft, kAxisLabelTop, kLabelWidth, kAxisLabelHeight),
           QStringLiteral("               年 / 月"), ink, small, Qt::AlignRight | Qt::AlignVCenter);

    p.fill(kPlot, look.back);
    const QColor plotInk = inkOn(look.back);
    p.text(QRect(kPlot.left() + 60, kPlot.top() + 30, 1800, 255), QStringLiteral("単位（時間）"),
           plotInk, small);

    // Twentieths in white, the four quarters in red over them.
    const QColor fine = twentiethColour(look.back);
    // i runs from 1 to 19, skipping 5, 10 and 15: sixteen fine lines, drawn first so that the
    // quarter lines lie over them.
    for (int i = 1; i < 20; ++i) {
        if (i % 5 != 0)
            p.verticalLine(kBarLeft + kTwentieth * i, kGridTop, kGridBottom, fine);
    }
    const QColor quarter = quarterColour(look.back);
    const std::array<int, 4> labels = MonthTotals::axisLabels(look.level);
    for (int i = 0; i < 4; ++i) {
        // The quarter lines fall at 1470 + 1815·(i + 1): 3285, 5100, 6915 and 8730.
        const int x = kBarLeft + kTwentieth * 5 * (i + 1);
        p.verticalLine(x, kGridTop, kGridBottom, quarter);
        // Centred over its line, the last one kept inside the plot.
        QRect box(x - 450, kAxisLabelTop, 900, kAxisLabelHeight);
        // The last box would end at 8280 + 899 = 9179, past 8774 − 30 = 8744, so it moves left to
        // span 7845 to 8744.
        if (box.right() > kPlot.right() - 30)
            box.moveRight(kPlot.right() - 30);
        p.text(box, QString::number(labels[i]), plotInk, small, Qt::AlignCenter);
    }

    for (int row = 0; row < MonthTotals::kMonths; ++row) {
        const MonthTotal& month = look.rows[row];
        // The highlighted row gets a red face and white text; -1 matches no row.
        const QColor face = row == look.highlighted ? kRed : look.labelFace;
        p.fill(labelRect(row), face);
        p.text(labelRect(row), month.label, row == look.highlighted ? kWhite : look.labelText,
               small, Qt::AlignCenter);

        const MonthTotals::Bar bar = MonthTotals::bar(month.days, look.level);
        // A cut bar is red only while markCutBars holds, but its cut caption is written either
        // way.
        const bool marked = bar.cut && look.markCutBars;
        const QRectF rect = barRect(row, bar.width);
        p.fill(rect, marked ? kRed : look.bar);
        if (bar.cut)
            p.text(rect.toRect(), MonthTotals::cutText(look.level), kWhite, small);
    }

    // The hover line stands on the plate, so it takes the dark title ink, not the plot ink.
    p.text(kTextLine, look.hoverText, ink, text);
}

} // namespace zentalo::monthgraph
