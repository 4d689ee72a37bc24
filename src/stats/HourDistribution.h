#pragma once

#include "RunHistory.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

namespace zentalo {

// The start and end hours of the last 35 runs and their tabulation: runs per
// start hour, per end hour, and per whole hours of operating time. A start
// or end of 0 has no point and counts nowhere.
class HourDistribution {
public:
    static constexpr int kHours = 24;
    using Counts = std::array<int, kHours>;

    explicit HourDistribution(const RunHistory::Snapshot& history);

    // The row of run k's point in the start or end panel (0 to 23), none
    // when the time was not recorded.
    std::optional<int> startHour(int run) const { return m_startHours[std::size_t(run - 1)]; }
    std::optional<int> endHour(int run) const { return m_endHours[std::size_t(run - 1)]; }

    const Counts& starts() const { return m_starts; }
    const Counts& ends() const { return m_ends; }
    // Bin h counts the runs of h to h + 1 whole hours; a run of 24 hours or
    // more, and a slot without a duration, counts in none.
    const Counts& durations() const { return m_durations; }

    // Hour of the day as the run's stamp shows it (24-hour clock).
    static int hourOf(double oleDate);
    // Whole hours of a duration as FormatDuration shows them: 5 hours
    // stored as 0.208333333333333 days is 5, not 4.
    static qint64 wholeHours(double days);
    // The hour labels lit when a run is hovered: 0 to the returned hour;
    // none for a run of 24 hours or more, which leaves the labels as they are.
    static std::optional<int> litHours(double days);

    // Caption of hour label h: "AM 0", "1" ... "11", "PM12", "13" ... "23".
    static QString hourLabel(int hour);
    // "3回前■起動日時02/06/24(月) 08:55:10■終了日時...■稼動時間09時間07分31秒";
    // a time not recorded reads "No Data".
    static QString statusLine(int run, const RunEntry& entry, const QLocale& locale = QLocale());
    // "起動 3 回　　終了 2 回": the runs that started and ended in an hour.
    QString hourTip(int hour) const;

private:
    std::array<std::optional<int>, RunHistory::kRuns> m_startHours;
    std::array<std::optional<int>, RunHistory::kRuns> m_endHours;
    Counts m_starts{};
    Counts m_ends{};
    Counts m_durations{};
};

} // namespace zentalo
