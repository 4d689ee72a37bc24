#include "HourDistribution.h"

#include "Formats.h"
#include "OleDate.h"

#include <cmath>

namespace zentalo {

HourDistribution::HourDistribution(const RunHistory::Snapshot& history) {
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        const RunEntry& run = history.run(k);
        const auto i = std::size_t(k - 1);
        if (run.start != 0) {
            m_startHours[i] = hourOf(run.start);
            ++m_starts[std::size_t(*m_startHours[i])];
        }
        if (run.end != 0) {
            m_endHours[i] = hourOf(run.end);
            ++m_ends[std::size_t(*m_endHours[i])];
        }
        const qint64 hours = wholeHours(run.duration);
        if (run.duration != 0 && hours >= 0 && hours < kHours)
            ++m_durations[std::size_t(hours)];
    }
}

int HourDistribution::hourOf(double oleDate) {
    // Rounded to the second as FormatStamp rounds, so that a point never
    // sits in another hour than the stamp shown for it.
    QDateTime t = ole::toDateTime(oleDate);
    if (t.time().msec() >= 500)
        t = t.addSecs(1);
    return t.time().hour();
}

qint64 HourDistribution::wholeHours(double days) {
    // Rounded down, also below zero: a negative duration is in no bin.
    return qint64(std::floor(double(std::llround(days * 86400.0)) / 3600));
}

std::optional<int> HourDistribution::litHours(double days) {
    const qint64 hours = wholeHours(days);
    if (hours >= kHours)
        return std::nullopt;
    return int(hours);
}

QString HourDistribution::hourLabel(int hour) {
    if (hour == 0)
        return QStringLiteral("AM 0");
    if (hour == 12)
        return QStringLiteral("PM12");
    return QString::number(hour);
}

QString HourDistribution::statusLine(int run, const RunEntry& entry, const QLocale& locale) {
    // A run with one point only still shows the other time as missing, not
    // as the date 0 stands for (30 December 1899).
    auto stamp = [&locale](double date) {
        return date == 0 ? QStringLiteral("No Data") : FormatStamp(date, locale);
    };
    return QString::number(run) + QStringLiteral("回前■起動日時") + stamp(entry.start) +
           QStringLiteral("■終了日時") + stamp(entry.end) + QStringLiteral("■稼動時間") +
           FormatDuration(entry.duration);
}

QString HourDistribution::hourTip(int hour) const {
    const auto h = std::size_t(hour);
    return QStringLiteral("起動 %1 回　　終了 %2 回").arg(m_starts[h]).arg(m_ends[h]);
}

} // namespace zentalo
