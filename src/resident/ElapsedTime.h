#pragma once

#include <QDateTime>
#include <QString>

namespace zentalo {

// The time since the machine started, as the resident window shows it.
struct ElapsedTime {
    qint64 hours = 0;
    int minutes = 0;
    int seconds = 0;

    static ElapsedTime fromTick(quint64 tickMs);
    // "02時間05分09秒": each part at least two digits, hours unbounded.
    QString text() const;
    qint64 totalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
};

// The start of the run: the wall clock, cut to the second, less the elapsed
// time. A restart of the program within one run gives the same start.
double runStartFor(const QDateTime& now, const ElapsedTime& elapsed);

} // namespace zentalo
