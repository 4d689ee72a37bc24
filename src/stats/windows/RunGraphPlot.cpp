/*
 * Lays out and paints the graph of the last 35 runs in twips. Small helpers give the rectangles of
 * bars, numbers and detail lines, so that hit-testing and drawing agree. readSettings and
 * RunHistory::read turn the store into settings and a snapshot, lookOf turns those into a
 * RunGraphLook, and drawRunGraph paints that look. Values that do not parse are gathered in the
 * caller's list instead of stopping the graph.
 */
#include "RunGraphPlot.h"

#include "Fonts.h"
#include "RunGraph.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "TwipsPlot.h"
#include "VbColor.h"

#include <QPainter>

namespace zentalo {

namespace rungraphplot {

namespace {

// The main lines are full scale at 210 and half scale at 2730, with zero at kZeroY 5250, so a half
// scale is 2520 twips. 1470 and 3990 then fall at three and one quarters, and 1050, 1890, 3570 and
// 4410 at five, four, two and one sixths.
constexpr int kFineQuarters[] = {1470, 3990};
constexpr int kFineSixths[] = {1050, 1890, 3570, 4410};
constexpr int kMainLines[] = {210, 2730};

// Left of the plot: the value labels level with their lines, the unit below.
constexpr QRect kLabelColumn{30, 0, 480, 0};
// Each label box is 330 twips tall and centred on its line; for the top line at 210 it runs from
// 45 to 375.
constexpr int kLabelHalfHeight = 165;
constexpr int kUnitTop = 3045;
constexpr int kUnitLine = 285;

// The plate's ink: the dark grey of the captions on the steel buttons.
const QColor kInk(0x18, 0x1a, 0x1e);
const QColor kNumberEdge(0x50, 0x54, 0x5a);

QFont pixelFont(QFont font, int px) {
    font.setPixelSize(px);
    return font;
}

// A stored value of the window's own, read leniently: a text that does not
// parse gives the default and is reported, so that one garbled setting does
// not keep the graph from opening.
template <typename Read>
auto lenient(const SettingsStore& store, QLatin1StringView key, QList<UnreadableValue>* unreadable,
             Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const SettingsError& e) {
        // Only an unparsable value is forgiven; any other settings error is rethrown unchanged.
        if (e.kind() != SettingsError::Kind::Unparsable)
            throw;
        // The report carries the section, the key and the raw stored text, or an empty text when
        // the key is absent.
        if (unreadable)
            unreadable->append(
                {sections::Settings, key, store.find(sections::Settings, key).value_or(QString())});
        return {};
    }
}

QColor colourOf(const std::optional<qint32>& stored, qint32 fallback, const QPalette& palette) {
    return vbcolor::toQColor(stored.value_or(fallback), palette);
}

} // namespace

// Compares the stored number, not the resolved colour. back == kRed gives a blue main grid and a
// white fine grid, and back == kWhite gives red and blue. Any other value, system colours
// included, gives red and white.
GridColours gridColours(qint32 back) {
    const QColor red = vbcolor::toQColor(kRed, {});
    const QColor white = vbcolor::toQColor(kWhite, {});
    const QColor blue = vbcolor::toQColor(kBlue, {});
    return {back == kRed ? blue : red, back == kWhite ? blue : white};
}

// Bar k starts at 630 + (k-1)*210 and is 225 wide, so neighbours overlap by 15 twips. Its top and
// height come from rungraph::bar at the level; a height of zero or less gives an empty rect, which
// drawRunGraph skips.
QRectF barRect(const RunEntry& run, int level, int k) {
    const rungraph::Bar bar = rungraph::bar(run.duration, level);
    if (bar.height <= 0)
        return {};
    return {double(kPanel.left() + (k - 1) * kBarPitch), bar.top, double(kBarWidth), bar.height};
}

QRect numberRect(int k) {
    return {kPanel.left() + (k - 1) * kBarPitch, kNumberTop, kBarWidth, kNumberHeight};
}

QRect numberRow() {
    return numberRect(1).united(numberRect(RunHistory::kRuns));
}

int numberAt(QPointF twips) {
    if (twips.y() < kNumberTop || twips.y() >= kNumberTop + kNumberHeight)
        return 0;
    const double x = twips.x() - kPanel.left();
    if (x < 0)
        return 0;
    // Neighbouring numbers share their edge; the newer one owns it.
    const int k = int(x / kBarPitch) + 1;
    if (k <= RunHistory::kRuns)
        return k;
    // From x = 7350 the division overshoots, yet number 35's box still reaches 15 twips further,
    // to 7995, so that strip is tested directly.
    return numberRect(RunHistory::kRuns).contains(twips.toPoint()) ? RunHistory::kRuns : 0;
}

std::array<QRect, 3> detailRects(int k) {
    const int left = rungraph::detailLeft(k);
    std::array<QRect, 3> rects;
    for (std::size_t i = 0; i < rects.size(); ++i)
        rects[i] = QRect(QPoint(left, kDetailTops[i]), kDetailSize);
    return rects;
}

Settings readSettings(const SettingsStore& store, QList<UnreadableValue>* unreadable) {
    using namespace statskeys;
    Settings settings;
    // Each value is read on its own, so one unparsable key leaves the others as stored.
    settings.level = rungraph::levelOf(lenient(store, Past35Graph.level, unreadable, [&] {
        return store.readInt(sections::Settings, Past35Graph.level);
    }));
    settings.back = lenient(store, Past35GraphBackColor.key, unreadable, [&] {
        return store.readColor(sections::Settings, Past35GraphBackColor.key);
    });
    settings.bar = lenient(store, Past35GraphBouColor.key, unreadable, [&] {
        return store.readColor(sections::Settings, Past35GraphBouColor.key);
    });
    return settings;
}

RunGraphLook lookOf(const RunHistory::Snapshot& history, const Settings& settings,
                    const QPalette& palette) {
    using namespace statskeys;
    RunGraphLook look;
    look.runs = history.entries;
    look.level = rungraph::levelOf(settings.level);
    look.back = colourOf(settings.back, Past35GraphBackColor.fallback, palette);
    look.bar = colourOf(settings.bar, Past35GraphBouColor.fallback, palette);
    // The grid goes by the stored number, so a system colour never triggers the blue swap,
    // whatever it looks like.
    const GridColours grid = gridColours(settings.back.value_or(Past35GraphBackColor.fallback));
    look.mainGrid = grid.main;
    look.fineGrid = grid.fine;
    look.numberFaces.fill(palette.color(QPalette::Active, QPalette::Button));
    return look;
}

RunGraphLook read(const SettingsStore& store, const QPalette& palette,
                  QList<UnreadableValue>* unreadable) {
    RunHistory::Snapshot history = RunHistory::read(store);
    if (unreadable)
        unreadable->append(history.unreadable);
    return lookOf(history, readSettings(store, unreadable), palette);
}

} // namespace rungraphplot

void drawRunGraph(TwipsPainter& p, const RunGraphLook& look) {
    using namespace rungraphplot;
    // The level goes through levelOf here as well, since a look can be built or changed outside
    // lookOf.
    const int level = rungraph::levelOf(look.level);
    const QFont gothic = fonts::gothic(9);

    // Value labels level with the full-scale and the half-scale line, the
    // unit under them.
    const QFont valueFont = pixelFont(gothic, 13);
    const QString values[] = {rungraph::topLabel(level), rungraph::middleLabel(level)};
    for (int i = 0; i < 2; ++i)
        p.text(QRectF(kLabelColumn.left(), kMainLines[i] - kLabelHalfHeight, kLabelColumn.width(),
                      2 * kLabelHalfHeight),
               values[i], kInk, valueFont, Qt::AlignRight | Qt::AlignVCenter);
    const QFont unitFont = pixelFont(gothic, 10);
    // The unit's first line stays in the label column. The second is centred across the whole
    // margin left of the panel, 0 to 630.
    p.text(QRectF(kLabelColumn.left(), kUnitTop, kLabelColumn.width(), kUnitLine),
           QStringLiteral("単位"), kInk, unitFont, Qt::AlignHCenter | Qt::AlignVCenter);
    p.text(QRectF(0, kUnitTop + kUnitLine, kPanel.left(), kUnitLine), QStringLiteral("（時間）"),
           kInk, unitFont, Qt::AlignHCenter | Qt::AlignVCenter);

    // Background first, then the grid, then the bars, so a bar hides the lines behind it.
    p.fill(kPanel, look.back);
    for (int y : kMainLines)
        p.horizontalLine(y, kPanel.left(), kGridRight, look.mainGrid);
    if (rungraph::sixthLines(level)) {
        for (int y : kFineSixths)
            p.horizontalLine(y, kPanel.left(), kGridRight, look.fineGrid);
    } else {
        for (int y : kFineQuarters)
            p.horizontalLine(y, kPanel.left(), kGridRight, look.fineGrid);
    }

    // Bars are one pixel wider than their pitch: each one's edge is its
    // neighbour's, drawn darker so that a row of long runs still reads as
    // separate bars.
    const QColor red(255, 0, 0);
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        const RunEntry& run = look.runs[std::size_t(k - 1)];
        const QRectF rect = barRect(run, level, k);
        if (rect.isEmpty())
            continue;
        // bar() is called again only for its cut flag.
        const bool cut = rungraph::bar(run.duration, level).cut;
        const QColor colour = cut && look.cutBarsRed ? red : look.bar;
        p.fill(rect, colour);
        // The edges are drawn in device pixels on the underlying QPainter, so each stays one pixel
        // wide at any twip scale.
        const QRect px = p.toPx(rect);
        const QColor edge = colour.darker(170);
        p.painter().fillRect(QRect(px.topLeft(), QSize(1, px.height())), edge);
        p.painter().fillRect(QRect(px.topRight(), QSize(1, px.height())), edge);
    }

    const QFont numberFont = pixelFont(gothic, 10);
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        const QRect rect = numberRect(k);
        p.fill(rect, look.numberFaces[std::size_t(k - 1)]);
        const QRect px = p.toPx(rect);
        p.painter().save();
        p.painter().setPen(kNumberEdge);
        // Shrinking by one pixel keeps the outline inside the box. save/restore keeps the pen out
        // of the drawing that follows.
        p.painter().drawRect(px.adjusted(0, 0, -1, -1));
        p.painter().restore();
        p.text(rect, QString::number(k), Qt::black, numberFont, Qt::AlignCenter);
    }

    // The range check guards the runs index; the default 0 shows nothing.
    if (look.details >= 1 && look.details <= RunHistory::kRuns) {
        const RunEntry& run = look.runs[std::size_t(look.details - 1)];
        const QString texts[] = {rungraph::startText(run, look.locale),
                                 rungraph::endText(run, look.locale), rungraph::durationText(run)};
        const std::array<QRect, 3> rects = detailRects(look.details);
        const QFont detailFont = pixelFont(gothic, 13);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            p.fill(rects[i], look.detailBack);
            p.text(rects[i].adjusted(90, 0, -30, 0), texts[i], look.detailText, detailFont);
        }
    }

    // Drawn last, so the instructions cover the bars, numbers and details.
    if (look.instructions) {
        p.fill(kInstructions, look.instructionBack);
        const QRect px = p.toPx(kInstructions);
        p.painter().save();
        p.painter().setPen(look.instructionText);
        p.painter().drawRect(px.adjusted(2, 2, -3, -3));
        p.painter().restore();
        const QString lines[] = {
            QStringLiteral("黄色く点滅しているところを"),
            QStringLiteral("左クリック：データを削除"),
            QStringLiteral("右クリック：データを削除して後ろのデータを前に詰める")};
        const QFont font = pixelFont(fonts::mincho(9), 15);
        const int lineHeight = 360;
        // Three 360-twip lines starting 180 below the top end 1260 below it, within the panel's
        // 1995. The text is inset 240 twips on each side.
        const int top = kInstructions.top() + 180;
        for (int i = 0; i < 3; ++i)
            p.text(QRect(kInstructions.left() + 240, top + i * lineHeight,
                         kInstructions.width() - 480, lineHeight),
                   lines[i], look.instructionText, font);
    }
}

} // namespace zentalo
