#pragma once

#include "RunHistory.h"

#include <QLocale>
#include <QString>

// The graph of the last 35 runs as numbers and texts: its five scales, the
// bar of a run at a scale, and the three detail lines shown for a run.
namespace zentalo::rungraph {

inline constexpr int kLevels = 5;
// Height of the full scale in twips; the value axis ends at y 210 and
// starts at y 5250.
inline constexpr double kFullHeight = 5040;
inline constexpr double kAxisTop = 210;

// The saved level as drawn: 1 to 5, anything else (0 while never saved) is 1.
int levelOf(int stored);
// 2, 4, 6, 12 or 24 hours.
int fullScaleHours(int level);
// The value labels at the full-scale and the half-scale line: "2" and "1".
QString topLabel(int level);
QString middleLabel(int level);
// Levels 3 to 5 divide the scale into sixths, levels 1 and 2 into quarters.
bool sixthLines(int level);

struct Bar {
    double height = 0; // twips
    double top = 0;    // twips; the foot stays at y 5250
    bool cut = false;  // longer than the full scale: drawn full height, red
};
Bar bar(double days, int level);

// "稼動時間:09時間25分15秒"; "起動日時:02/06/25(火) 09:05:00" or
// "起動時間:No Data"; "終了日時:..." or "終了時間:No Data".
QString durationText(const RunEntry& run);
QString startText(const RunEntry& run, const QLocale& locale = QLocale());
QString endText(const RunEntry& run, const QLocale& locale = QLocale());

// Left edge of the detail lines of run k (twips): right of the number up to
// run 18, ending at the number's left edge from run 19, so they stay inside
// the window.
int detailLeft(int run);

} // namespace zentalo::rungraph
