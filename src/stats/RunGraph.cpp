#include "RunGraph.h"

#include "Formats.h"

#include <algorithm>

namespace zentalo::rungraph {

namespace {

constexpr int kFullScale[kLevels] = {2, 4, 6, 12, 24};

// A bar a rounding error past the full scale is a full bar, not a cut one.
constexpr double kSlack = 1e-6;

} // namespace

int levelOf(int stored) {
    return stored >= 1 && stored <= kLevels ? stored : 1;
}

int fullScaleHours(int level) {
    return kFullScale[levelOf(level) - 1];
}

QString topLabel(int level) {
    return QString::number(fullScaleHours(level));
}

QString middleLabel(int level) {
    return QString::number(fullScaleHours(level) / 2);
}

bool sixthLines(int level) {
    return levelOf(level) >= 3;
}

Bar bar(double days, int level) {
    // Days times the full height times 24 / full-scale hours: 12 at level 1,
    // 1 at level 5.
    const double height = days * kFullHeight * (24 / fullScaleHours(level));
    if (height > kFullHeight + kSlack)
        return {kFullHeight, kAxisTop, true};
    const double h = std::min(height, kFullHeight);
    return {h, kFullHeight - h + kAxisTop, false};
}

QString durationText(const RunEntry& run) {
    return QStringLiteral("稼動時間:") + FormatDuration(run.duration);
}

QString startText(const RunEntry& run, const QLocale& locale) {
    return run.start == 0 ? QStringLiteral("起動時間:No Data")
                          : QStringLiteral("起動日時:") + FormatStamp(run.start, locale);
}

QString endText(const RunEntry& run, const QLocale& locale) {
    return run.end == 0 ? QStringLiteral("終了時間:No Data")
                        : QStringLiteral("終了日時:") + FormatStamp(run.end, locale);
}

int detailLeft(int run) {
    return run <= 18 ? 840 + (run - 1) * 210 : 510 + (run - 19) * 210;
}

} // namespace zentalo::rungraph
