/*
 * Turns OLE dates and day fractions into the records' Japanese text forms, and steps year-month
 * pairs backward. Every number field is zero-padded to at least two digits.
 */
#include "Formats.h"

#include "OleDate.h"

#include <cmath>

namespace zentalo {

namespace {
QString twoDigits(qint64 v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
} // namespace

QString FormatDuration(double days) {
    // Rounds to whole seconds first: 0.392534722222222 × 86400 = 33915 s, giving 9 h, 25 min and
    // 15 s. Hours are not wrapped at 24.
    const qint64 s = std::llround(days * 86400.0);
    return twoDigits(s / 3600) + QStringLiteral("時間") + twoDigits((s % 3600) / 60) +
           QStringLiteral("分") + twoDigits(s % 60) + QStringLiteral("秒");
}

QString FormatStamp(double oleDate, const QLocale& locale) {
    QDateTime t = ole::toDateTime(oleDate);
    // A half second or more rounds up, so 09:04:59.6 shows as 09:05:00. The carry can move the
    // date.
    if (t.time().msec() >= 500)
        t = t.addSecs(1);
    const QDate d = t.date();
    const QTime time = t.time();
    return twoDigits(d.year() % 100) + QLatin1Char('/') + twoDigits(d.month()) + QLatin1Char('/') +
           twoDigits(d.day()) + QLatin1Char('(') +
           locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) + QStringLiteral(") ") +
           twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second());
}

QString MonthKey(int year, int month) {
    return QString::number(year) + QLatin1Char('_') + QString::number(month);
}

YearMonth previousMonth(YearMonth ym) {
    // January steps back to December of the year before, so 2002_1 becomes 2001_12.
    return ym.month == 1 ? YearMonth{ym.year - 1, 12} : YearMonth{ym.year, ym.month - 1};
}

YearMonth monthBeforePrevious(YearMonth ym) {
    return previousMonth(previousMonth(ym));
}

} // namespace zentalo
