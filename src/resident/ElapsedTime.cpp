/*
 * Splits a millisecond tick into whole hours, minutes and seconds for display, and moves the wall
 * clock back by that span to give the run's start as an OLE date.
 */
#include "ElapsedTime.h"

#include "OleDate.h"

namespace zentalo {

ElapsedTime ElapsedTime::fromTick(quint64 tickMs) {
    // Milliseconds are dropped before splitting: for example, 3,725,999 ms becomes 3725 s, which
    // is 1 h, 2 min and 5 s.
    const quint64 t = tickMs / 1000;
    return {qint64(t / 3600), int((t % 3600) / 60), int(t % 60)};
}

QString ElapsedTime::text() const {
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(hours) + QStringLiteral("時間") + two(minutes) + QStringLiteral("分") +
           two(seconds) + QStringLiteral("秒");
}

double runStartFor(const QDateTime& now, const ElapsedTime& elapsed) {
    return ole::fromDateTime(ole::wholeSecond(now).addSecs(-elapsed.totalSeconds()));
}

} // namespace zentalo
