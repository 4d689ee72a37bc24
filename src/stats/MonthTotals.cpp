/*
 * Builds the monthly graph's thirteen rows from the stored [Data] month totals, and turns a total
 * and a display level into a bar width and its captions. read walks back from today's month. The
 * scale helpers all pass the level through levelOf, so an unsaved or out-of-range level draws as
 * level 1.
 */
#include "MonthTotals.h"

#include "SettingsStore.h"
#include "StoreKeys.h"
#include "VbText.h"

#include <algorithm>

namespace zentalo {

namespace {

constexpr int kFullScale[MonthTotals::kLevels] = {20, 100, 200, 400};

// A bar a rounding error past the full scale is a full bar, not a cut one.
constexpr double kSlack = 1e-6;

} // namespace

// Adding 12 once is enough because read counts back at most 12 months: month 1 minus 12 is -11,
// which becomes 1.
int MonthKeisan(int month) {
    return month >= 1 ? month : month + 12;
}

MonthTotals MonthTotals::read(const SettingsStore& store, QDate today) {
    MonthTotals totals;
    const int year = today.year();
    const int month = today.month();
    for (int r = 0; r < kMonths; ++r) {
        // Counting back past January lands in the year before.
        const YearMonth ym{month - r < 1 ? year - 1 : year, MonthKeisan(month - r)};
        MonthTotal& row = totals.m_rows[std::size_t(r)];
        row.month = ym;
        row.label = MonthKey(ym);
        if (const std::optional<QString> text = store.find(sections::Data, row.label)) {
            if (const std::optional<double> days = vbtext::parseDouble(*text))
                row.days = *days;
            else
                totals.m_unreadable.append({sections::Data, row.label, *text});
        }
        row.hoverText = RuisekiTimeHyouji(row.label, row.days);
    }
    return totals;
}

QString MonthTotals::RuisekiTimeHyouji(const QString& monthKey, double days) {
    return monthKey + QStringLiteral("月の累積稼動時間は") + FormatDuration(days) +
           QStringLiteral("です。");
}

int MonthTotals::levelOf(int stored) {
    return stored >= 1 && stored <= kLevels ? stored : 1;
}

int MonthTotals::fullScaleHours(int level) {
    return kFullScale[levelOf(level) - 1];
}

std::array<int, 4> MonthTotals::axisLabels(int level) {
    const int quarter = fullScaleHours(level) / 4;
    return {quarter, 2 * quarter, 3 * quarter, 4 * quarter};
}

QString MonthTotals::cutText(int level) {
    return QStringLiteral("        ｵｰﾊﾞｰ %1Houres　表示不可能").arg(fullScaleHours(level));
}

MonthTotals::Bar MonthTotals::bar(double days, int level) {
    // Twips per hour is 7260 divided by the full-scale hours, 363 at level 1. So at level 1, 0.5
    // days is 12 hours or 4356 twips, while 1 day, 8712 twips, becomes a full cut bar.
    const double width = days * 24 * (kFullWidth / fullScaleHours(level));
    if (width > kFullWidth + kSlack)
        return {kFullWidth, true};
    return {std::min(width, kFullWidth), false};
}

} // namespace zentalo
