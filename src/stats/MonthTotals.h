#pragma once

#include "Formats.h"
#include "UnreadableValue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace zentalo {

class SettingsStore;

// A month number brought back into 1 to 12 after counting back from the
// current month: 0 is 12, -1 is 11, ... -11 is 1.
int MonthKeisan(int month);

// One row of the monthly graph.
struct MonthTotal {
    YearMonth month;
    QString label; // the row's caption: the month key, "2002_6"
    double days = 0;
    QString hoverText; // what the line under the plot says of the month
    double hours() const { return days * 24; }
};

// The month totals the monthly graph shows: the current month and the
// twelve before it, newest first, each read from its [Data] month key (an
// absent key is 0). And the graph's four scales, as numbers and texts.
class MonthTotals {
public:
    static constexpr int kMonths = 13;
    static constexpr int kLevels = 4;
    // Width of the full scale in twips, the same at every level.
    static constexpr double kFullWidth = 7260;

    // `today` names the current month. A total that does not parse reads as
    // 0 and is listed in unreadable().
    static MonthTotals read(const SettingsStore& store, QDate today);

    const std::array<MonthTotal, kMonths>& rows() const { return m_rows; }
    const QList<UnreadableValue>& unreadable() const { return m_unreadable; }

    // "2002_6月の累積稼動時間は12時間03分09秒です。"
    static QString RuisekiTimeHyouji(const QString& monthKey, double days);

    // The saved level as drawn: 1 to 4, anything else (0 while never
    // saved) is 1.
    static int levelOf(int stored);
    // 20, 100, 200 or 400 hours.
    static int fullScaleHours(int level);
    // The four axis labels, a quarter of the full scale apart.
    static std::array<int, 4> axisLabels(int level);
    // The caption of a bar cut at the full scale.
    static QString cutText(int level);

    struct Bar {
        double width = 0; // twips
        bool cut = false; // longer than the full scale: drawn full, red, captioned
    };
    static Bar bar(double days, int level);

private:
    std::array<MonthTotal, kMonths> m_rows;
    QList<UnreadableValue> m_unreadable;
};

} // namespace zentalo
