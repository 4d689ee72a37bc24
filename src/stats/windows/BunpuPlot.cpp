/*
 * Lays out and paints the hour distribution in twips through TwipsPainter, and finds what lies
 * under a pointer. setPoints turns an HourDistribution into a row per run and panel, and stored
 * builds a whole Look from the settings store without a window. hitAt works from the same
 * rectangles that drawBunpu fills, so hovering matches the picture. Values that do not parse are
 * added to the caller's list instead of raising.
 */
#include "BunpuPlot.h"

#include "Fonts.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "VbColor.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentalo::bunpuplot {

namespace {

// Texts are sized in pixels, so that a picture rendered for the command line
// letters exactly as the window does, whatever resolution the image claims.
QFont gothicPx(int px, bool bold = false) {
    // The point size given here is replaced at once by the pixel size.
    QFont font = fonts::gothic(9, bold);
    font.setPixelSize(px);
    return font;
}

QFont minchoPx(int px, bool bold = false) {
    QFont font = fonts::mincho(9, bold);
    font.setPixelSize(px);
    return font;
}

// Half-open, so that a pointer on the edge two shapes share is in one of
// them only.
bool inside(const QRect& r, QPointF p) {
    // For a rectangle with left 630 and width 3690, x = 4320 lies outside it, because the left
    // edge counts and the right one does not.
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() &&
           p.y() < r.top() + r.height();
}

int panelLeft(Panel panel) {
    return panel == Panel::Start ? kStartPanel.left() : kEndPanel.left();
}

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// The tabulation's table: a column of captions, then twelve hours or six
// duration bins across the same width.
constexpr int kTableLeft = kTabulation.left() + 150;
// With kTableLeft at 300, the table ends at 300 + 1200 + 6480 = 7980 twips, inside the tabulation
// panel.
constexpr int kCaptionWidth = 1200;
constexpr int kCellWidth = 540;
constexpr int kTableRow = 270;
constexpr int kTableRight = kTableLeft + kCaptionWidth + 12 * kCellWidth;

struct Table {
    int top;
    QStringList captions;
    QStringList headings;
    // Only rows 1 up to the caption count minus one read a pointer, so a two-caption table never
    // reads the null second one.
    std::array<const HourDistribution::Counts*, 2> counts; // per row after the headings
    // An offset into the counts: a table showing hours 12 to 23 has first 12, and its column 3
    // shows entry 15.
    int first;                                             // the first hour or bin shown
};

void drawTable(TwipsPainter& p, const Table& table, const QColor& ink, const QColor& rule) {
    const int rows = int(table.captions.size());
    const int columns = int(table.headings.size());
    // The column width comes from the number of headings: 12 give 540 and 6 give 1080. An empty
    // heading list would divide by zero.
    const int cell = (kTableRight - kTableLeft - kCaptionWidth) / columns;
    const QFont font = gothicPx(11);
    // One rule more than there are rows, so the table is closed at its top and bottom.
    for (int r = 0; r <= rows; ++r)
        p.horizontalLine(table.top + r * kTableRow, kTableLeft, kTableRight, rule);
    p.verticalLine(kTableLeft, table.top, table.top + rows * kTableRow, rule);
    for (int c = 0; c <= columns; ++c)
        p.verticalLine(kTableLeft + kCaptionWidth + c * cell, table.top,
                       table.top + rows * kTableRow, rule);
    for (int r = 0; r < rows; ++r) {
        const int y = table.top + r * kTableRow;
        p.text(QRectF(kTableLeft + 60, y, kCaptionWidth - 90, kTableRow), table.captions[r], ink,
               font);
        for (int c = 0; c < columns; ++c) {
            // Row 0 holds the headings, and each later row holds the counts of the pointer at
            // index r - 1.
            const QString text =
                r == 0 ? table.headings[c]
                       : QString::number(
                             (*table.counts[std::size_t(r - 1)])[std::size_t(table.first + c)]);
            p.text(QRectF(kTableLeft + kCaptionWidth + c * cell, y, cell, kTableRow), text, ink,
                   font, Qt::AlignCenter);
        }
    }
}

void drawTabulation(TwipsPainter& p, const Look& look) {
    const QColor face(0x1c, 0x21, 0x2a);
    const QColor rule(0x5a, 0x62, 0x70);
    const QColor heading(0xff, 0xe0, 0x80);
    p.fill(kTabulation, face);
    p.horizontalLine(kTabulation.top(), kTabulation.left(), kTabulation.right(), rule);
    p.horizontalLine(kTabulation.bottom(), kTabulation.left(), kTabulation.right(), rule);
    p.verticalLine(kTabulation.left(), kTabulation.top(), kTabulation.bottom(), rule);
    p.verticalLine(kTabulation.right(), kTabulation.top(), kTabulation.bottom(), rule);

    const QFont headingFont = gothicPx(12, true);
    p.text(QRectF(kTableLeft, kTabulation.top() + 90, 6000, 300),
           QStringLiteral("＜起動・終了時間帯分布集計＞"), heading, headingFont);
    const QStringList hourCaptions{QStringLiteral("時間帯"), QStringLiteral("起動回数"),
                                   QStringLiteral("終了回数")};
    // Two tables of 12 hours, 900 twips apart; each has 3 rows and is 810 tall.
    for (int block = 0; block < 2; ++block) {
        QStringList headings;
        for (int h = block * 12; h < block * 12 + 12; ++h)
            headings << tabulationHourHeading(h);
        drawTable(p,
                  {kTabulation.top() + 420 + block * 900,
                   hourCaptions,
                   headings,
                   {&look.starts, &look.ends},
                   block * 12},
                  look.ink, rule);
    }
    p.text(QRectF(kTableLeft, kTabulation.top() + 2250, 6000, 300),
           QStringLiteral("＜稼動時間分布集計＞"), heading, headingFont);
    const QStringList durationCaptions{QStringLiteral("稼働時間"), QStringLiteral("回　　数")};
    // Four tables of 6 duration bins cover bins 0 to 23. They are 630 apart, and each 2-row table
    // is 540 tall.
    for (int block = 0; block < 4; ++block) {
        QStringList headings;
        for (int h = block * 6; h < block * 6 + 6; ++h)
            headings << tabulationDurationHeading(h);
        drawTable(p,
                  {kTabulation.top() + 2610 + block * 630,
                   durationCaptions,
                   headings,
                   {&look.durations, nullptr},
                   block * 6},
                  look.ink, rule);
    }
}

} // namespace

QRect pointRect(Panel panel, int run, int hour) {
    // Runs count from 1, so run 1 sits at the panel's left edge. A point is 120 by 225 twips on a
    // 105 by 210 grid, so it overlaps its neighbours by 15 twips each way.
    return {panelLeft(panel) + kColumnTwips * (run - 1), TopPos(hour), kPointTwips.width(),
            kPointTwips.height()};
}

QRect hourLabelRect(int hour) {
    return {kHourLabelLeft, TopPos(hour), kHourLabelWidth, kRowTwips};
}

QPointF lineEnd(Panel panel, int run, int hour) {
    const QRect r = pointRect(panel, run, hour);
    return {r.left() + 60.0, r.top() + 112.0};
}

std::array<qint32, 5> storedColours(const SettingsStore& store,
                                    QList<UnreadableValue>& unreadable) {
    // Same keys in the same order as the window's kColourKeys, whose readSettings takes the result
    // by index.
    static constexpr std::array<statskeys::Colour, 5> keys{
        statskeys::BunpuBackLeftColor, statskeys::BunpuBackRightColor, statskeys::BunpuLine1Color,
        statskeys::BunpuPointColor, statskeys::BunpuLine2Color};
    const QString section = sections::Settings;
    std::array<qint32, 5> colours{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            // A key that is absent takes its fallback without any note; only a value that fails to
            // parse is recorded.
            colours[i] = store.readColor(section, keys[i].key).value_or(keys[i].fallback);
        } catch (const SettingsError&) {
            // The raw stored text is kept so the user's message can show it.
            unreadable.append({section, keys[i].key, store.read(section, keys[i].key)});
            colours[i] = keys[i].fallback;
        }
    }
    return colours;
}

Look stored(const SettingsStore& store, const QPalette& palette,
            QList<UnreadableValue>& unreadable) {
    // The history's unreadable values are added before the colours', so the message lists them
    // first.
    const RunHistory::Snapshot history = RunHistory::read(store);
    unreadable += history.unreadable;
    Look look;
    setPoints(look, HourDistribution(history));
    const std::array<qint32, 5> colours = storedColours(store, unreadable);
    look.backLeft = vbcolor::toQColor(colours[0], palette);
    look.backRight = vbcolor::toQColor(colours[1], palette);
    look.grid = vbcolor::toQColor(colours[2], palette);
    look.point = vbcolor::toQColor(colours[3], palette);
    look.line = vbcolor::toQColor(colours[4], palette);
    // Tip colours come from the palette that is passed in.
    look.tipBack = palette.color(QPalette::ToolTipBase);
    look.tipInk = palette.color(QPalette::ToolTipText);
    return look;
}

void setPoints(Look& look, const HourDistribution& hours) {
    // Runs 1 to kRuns fill indices 0 to kRuns - 1; an empty optional from the distribution leaves
    // that run without a point.
    for (int k = 1; k <= kRuns; ++k) {
        look.startRows[std::size_t(k - 1)] = hours.startHour(k);
        look.endRows[std::size_t(k - 1)] = hours.endHour(k);
    }
}

QString hourCaption(const Look& look, int hour) {
    // On the duration scale, labels 0 and 12 become plain numbers; every other hour keeps its
    // usual label.
    if (look.durationScale && (hour == 0 || hour == 12))
        return QString::number(hour);
    return HourDistribution::hourLabel(hour);
}

QString unitCaption(const Look& look) {
    return look.durationScale ? QStringLiteral("稼動時間") : QStringLiteral("時間");
}

QString tabulationHourHeading(int hour) {
    // Other hours are plain numbers, so 13 gives "13".
    if (hour == 0)
        return QStringLiteral("AM0");
    if (hour == 12)
        return QStringLiteral("PM12");
    return QString::number(hour);
}

QString tabulationDurationHeading(int hours) {
    // Bin 5 gives "5 ～ 6".
    return QStringLiteral("%1 ～ %2").arg(hours).arg(hours + 1);
}

// The order of the checks decides overlaps: the tabulation hides everything under it, the status
// line counts only while it shows, then points, then hour labels.
Hit hitAt(const Look& look, QPointF twips) {
    if (look.tabulation && inside(kTabulation, twips))
        return {Hit::TabulationPanel};
    if (!look.status.isEmpty() && inside(kStatusLine, twips))
        return {Hit::StatusLine};
    // drawBunpu paints Start before End, and runs in rising order. Searching End first and runs
    // downward therefore finds the point painted last, the one on top.
    for (Panel panel : {Panel::End, Panel::Start}) {
        const auto& rows = panel == Panel::Start ? look.startRows : look.endRows;
        for (int k = kRuns; k >= 1; --k) {
            const std::optional<int> row = rows[std::size_t(k - 1)];
            if (row && inside(pointRect(panel, k, *row), twips))
                return {Hit::Point, panel, k, *row};
        }
    }
    for (int h = 0; h < kHours; ++h)
        if (inside(hourLabelRect(h), twips))
            return {Hit::HourLabel, Panel::Start, 0, h};
    return {};
}

void drawBunpu(TwipsPainter& p, const Look& look) {
    // The backdrop fills the whole area first, so a picture needs nothing behind it.
    p.fill(kArea, look.backdrop);
    const QFont labelFont = gothicPx(11);
    const QFont titleFont = minchoPx(13, true);
    const QFont numberFont = gothicPx(10);
    // twips per pixel: grid lines stop one pixel short of the panel's far edge.
    const int px = twips::kPerPixel;

    // The panels and their grids: a line between two hours, a line between
    // two runs.
    for (Panel panel : {Panel::Start, Panel::End}) {
        const QRect r = panel == Panel::Start ? kStartPanel : kEndPanel;
        p.fill(r, panel == Panel::Start ? look.backLeft : look.backRight);
        // Rules only between rows and between columns, starting at 1, so a panel has no drawn
        // border.
        for (int h = 1; h < kHours; ++h)
            p.horizontalLine(TopPos(h), r.left(), r.left() + r.width() - px, look.grid);
        for (int i = 1; i < kRuns; ++i)
            p.verticalLine(r.left() + kColumnTwips * i, r.top(), r.top() + r.height() - px,
                           look.grid);
    }
    // Points are painted after both grids so that they cover the rules.
    for (Panel panel : {Panel::Start, Panel::End}) {
        const auto& rows = panel == Panel::Start ? look.startRows : look.endRows;
        for (int k = 1; k <= kRuns; ++k)
            if (const std::optional<int> row = rows[std::size_t(k - 1)])
                p.fill(pointRect(panel, k, *row), look.point);
    }
    // The joining line needs both of the run's points; a run missing either is not joined.
    if (look.joined) {
        const auto i = std::size_t(*look.joined - 1);
        if (look.startRows[i] && look.endRows[i])
            p.line(lineEnd(Panel::Start, *look.joined, *look.startRows[i]),
                   lineEnd(Panel::End, *look.joined, *look.endRows[i]), look.line, 2);
    }

    // Column numbers under both panels, centred on their runs' columns.
    for (Panel panel : {Panel::Start, Panel::End}) {
        // Each number sits in a 480-twip box centred on its run's column. That centre is 60 twips
        // right of the column's left edge, half the width of a point.
        for (int k : {1, 5, 10, 15, 20, 25, 30, 35}) {
            const QRect column = pointRect(panel, k, 0);
            p.text(QRectF(column.center().x() - 240, kStatusLine.top(), 480, kStatusLine.height()),
                   QString::number(k), look.ink, numberFont, Qt::AlignCenter);
        }
    }

    // The panels and points are already painted; the tabulation fills its face over them in place
    // of the titles and hour labels.
    if (look.tabulation) {
        drawTabulation(p, look);
    } else {
        p.text(QRectF(kStartPanel.left(), 180, kStartPanel.width(), 330),
               QStringLiteral("起　動　時　間"), look.ink, titleFont, Qt::AlignCenter);
        p.text(QRectF(kEndPanel.left(), 180, kEndPanel.width(), 330),
               QStringLiteral("終　了　時　間"), look.ink, titleFont, Qt::AlignCenter);
        p.text(QRectF(kEndPanel.left() + kEndPanel.width() + 30, kStatusLine.top(), 720,
                      kStatusLine.height()),
               QStringLiteral("（回前）"), look.ink, numberFont);
        p.text(QRectF(kHourLabelLeft - 60, 270, 900, 240), unitCaption(look), kWhite, labelFont,
               Qt::AlignLeft | Qt::AlignVCenter);
        for (int h = 0; h < kHours; ++h)
            p.text(hourLabelRect(h), hourCaption(look, h),
                   look.redLabels[std::size_t(h)] ? kRed : kWhite, labelFont,
                   Qt::AlignRight | Qt::AlignVCenter);
    }

    // The status line covers the column numbers while it shows.
    if (!look.status.isEmpty()) {
        p.fill(kStatusLine, look.backdrop);
        p.text(kStatusLine, look.status, kWhite, gothicPx(12), Qt::AlignCenter);
    }
    // A tip shows only with both an hour and a text.
    if (look.tipHour && !look.tip.isEmpty()) {
        const QFont tipFont = gothicPx(12);
        const QFontMetrics metrics(tipFont);
        // The box is measured in pixels from the font's metrics, with 8 pixels of padding across
        // and 4 down, and then scaled to twips by px.
        const QRect box(kHourLabelLeft, TopPos(*look.tipHour) + kTipBelowTwips,
                        (metrics.horizontalAdvance(look.tip) + 8) * px,
                        (metrics.height() + 4) * px);
        p.fill(box, look.tipInk);
        // The ink colour is filled first and the back colour one pixel inside it, which leaves a
        // one-pixel frame.
        p.fill(box.adjusted(px, px, -px, -px), look.tipBack);
        p.text(box, look.tip, look.tipInk, tipFont, Qt::AlignCenter);
    }
}

} // namespace zentalo::bunpuplot
