/*
 * Converts between Qt local date-times and OLE Automation dates counted in days from epoch().
 * toDateTime reads back what fromDateTime gives, to the millisecond, and wholeSecond drops the
 * milliseconds from a time.
 */
#include "OleDate.h"

#include <cmath>

namespace zentalo::ole {

namespace {
constexpr qint64 kMsPerDay = 86400000;
}

QDate epoch() {
    return QDate(1899, 12, 30);
}

double fromDateTime(const QDateTime& local) {
    const QDateTime wall = local.toLocalTime();
    const qint64 days = epoch().daysTo(wall.date());
    const double time = double(wall.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the whole days count back but the time still counts
    // forward: -1.25 is 29 December 1899 06:00.
    return days >= 0 ? double(days) + time : double(days) - time;
}

double fromDate(QDate date) {
    return double(epoch().daysTo(date));
}

QDateTime toDateTime(double oleDate) {
    double whole = std::trunc(oleDate);
    // Rounding can reach a whole day: a fraction of 0.9999999999 gives 86400000 ms. That day is
    // carried into the date, away from zero for dates before the epoch, so the time stays below
    // midnight.
    qint64 ms = std::llround(std::fabs(oleDate - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += oleDate < 0 ? -1 : 1;
    }
    const QDate date = epoch().addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::LocalTime);
}

QDateTime wholeSecond(const QDateTime& dateTime) {
    QDateTime out = dateTime;
    const QTime t = dateTime.time();
    out.setTime(QTime(t.hour(), t.minute(), t.second()));
    return out;
}

} // namespace zentalo::ole
