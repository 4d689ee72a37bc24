#pragma once

#include "HourDistribution.h"
#include "RunHistory.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace zentalo {

class SettingsStore;
class TwipsPainter;

// The hour distribution as it is drawn: the start and end panels with one
// point per run, the hour labels beside them, and what hovering and the
// tabulation put over them. Positions are the window's twips.
namespace bunpuplot {

enum class Panel { Start, End };

inline constexpr int kRuns = RunHistory::kRuns;
inline constexpr int kHours = HourDistribution::kHours;

// Everything the plot paints, the backdrop included, so that a picture of
// it stands on its own.
inline constexpr QRect kArea{120, 120, 8760, 5760};
inline constexpr QRect kStartPanel{630, 525, 3690, 5055};
inline constexpr QRect kEndPanel{4410, 525, 3690, 5055};
inline constexpr int kRowTwips = 210;
inline constexpr int kColumnTwips = 105;
inline constexpr QSize kPointTwips{120, 225};
// The hour labels stand left of the start panel, one per row.
inline constexpr int kHourLabelLeft = 210;
inline constexpr int kHourLabelWidth = 390;
// The hour tip hangs this far below its label's top.
inline constexpr int kTipBelowTwips = 225;
// Under the panels, over the column numbers.
inline constexpr QRect kStatusLine{150, 5610, 8700, 240};
// Over the plots, the hour labels and the titles.
inline constexpr QRect kTabulation{150, 150, 7980, 5430};

// Top of hour h's row; left edge of run index i's column (i from 0).
constexpr int TopPos(int hour) {
    return kStartPanel.top() + kRowTwips * hour;
}
constexpr int LeftPos(int index) {
    return kStartPanel.left() + kColumnTwips * index;
}
constexpr int LeftPos2(int index) {
    return kEndPanel.left() + kColumnTwips * index;
}

QRect pointRect(Panel panel, int run, int hour);
QRect hourLabelRect(int hour);
// Where the joining line meets a point: 60 right of its left edge, 112 below
// its top.
QPointF lineEnd(Panel panel, int run, int hour);

// What the plot shows at one moment.
struct Look {
    QColor backLeft;  // the start panel
    QColor backRight; // the end panel
    QColor grid;
    QColor point;
    QColor line; // joining a run's start to its end
    QColor backdrop{0x12, 0x14, 0x18};
    QColor ink{0xd8, 0xdc, 0xe2}; // titles, column numbers, status line
    QColor tipBack{0xff, 0xff, 0xe1};
    QColor tipInk{0, 0, 0};

    // The row of each run's point in each panel; none: no point.
    std::array<std::optional<int>, kRuns> startRows{};
    std::array<std::optional<int>, kRuns> endRows{};

    // Hovering a point: the hour labels become a scale of the run's hours
    // ("0", "12", unit "稼動時間"), the run's two points are joined and the
    // status line describes it.
    bool durationScale = false;
    std::array<bool, kHours> redLabels{}; // the others are white
    std::optional<int> joined;            // the run whose points are joined
    QString status;                       // empty: not shown
    // Hovering an hour label: how many runs started and ended in it.
    std::optional<int> tipHour;
    QString tip;

    // The tabulation panel over the plots, with the counts it shows.
    bool tabulation = false;
    HourDistribution::Counts starts{};
    HourDistribution::Counts ends{};
    HourDistribution::Counts durations{};

    friend bool operator==(const Look&, const Look&) = default;
};

// The points of a history, in a look of the given colours.
void setPoints(Look& look, const HourDistribution& hours);

// The five colours as stored, in the order of the colour buttons: the two
// panels, the grid, the points, the joining line. A value that does not
// parse is its default, and named in `unreadable`.
std::array<qint32, 5> storedColours(const SettingsStore& store, QList<UnreadableValue>& unreadable);
// The plot as the window opens it, for a picture of it without a window.
Look stored(const SettingsStore& store, const QPalette& palette,
            QList<UnreadableValue>& unreadable);

// Caption of hour label h and of the unit above them, as the look shows them.
QString hourCaption(const Look& look, int hour);
QString unitCaption(const Look& look);
// Column headings of the tabulation: "AM0", "1" ... "PM12" ... "23", and
// "0 ～ 1" ... "23 ～ 24".
QString tabulationHourHeading(int hour);
QString tabulationDurationHeading(int hours);

// What lies under a point of the window.
struct Hit {
    enum Kind { Background, Point, HourLabel, StatusLine, TabulationPanel };
    Kind kind = Background;
    Panel panel = Panel::Start; // Point
    int run = 0;                // Point: 1 to 35
    int hour = 0;               // Point, HourLabel
    friend bool operator==(const Hit&, const Hit&) = default;
};
// Points overlap their neighbours by a little; the later one lies on top.
Hit hitAt(const Look& look, QPointF twips);

void drawBunpu(TwipsPainter& painter, const Look& look);

} // namespace bunpuplot

} // namespace zentalo
